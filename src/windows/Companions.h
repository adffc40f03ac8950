#pragma once

#include "PressRecord.h"

#include <QtPlugin>

#include <memory>

class QWidget;
class RollWindow;
namespace dice {
class UniformSource;
}

// The windows beside the roll windows and the stores behind them: the roll log, the
// characters and the table. The program reaches them through this alone, so that their
// libraries (SQL, Charts, Network, the desktop's secret store) are loaded with the first
// press or the first of those windows, never for the main menu.
class Companions {
public:
    virtual ~Companions() = default;

    // Keeps a press before it is shown (or queues it, while another program holds the log).
    virtual void record(const PressRecord& press) = 0;
    // A new window, not yet shown, that deletes itself once closed. The Roll Log, Character
    // and Table windows have no owner; the odds belong to the roll window they follow.
    virtual QWidget* createRollLogWindow() = 0;
    virtual QWidget* createCharacterWindow() = 0;
    virtual QWidget* createTableWindow() = 0;
    virtual QWidget* createOddsWindow(RollWindow& window) = 0;
    // The Statistics window, with no owner, over the roll log.
    virtual QWidget* createStatisticsWindow() = 0;
};

// What the companions' module gives the program: its companions, the characters' dice
// drawn from dice.
class CompanionsFactory {
public:
    virtual ~CompanionsFactory() = default;
    virtual std::unique_ptr<Companions> create(dice::UniformSource& dice) = 0;
};

#define KESTROVANE_COMPANIONS_IID "org.kestrovane.Kestrovane.Companions/1"
Q_DECLARE_INTERFACE(CompanionsFactory, KESTROVANE_COMPANIONS_IID)
// The module's own id, which adds its build's (CompanionsBuild.h) for the program to compare.
#define KESTROVANE_COMPANIONS_BUILD_IID KESTROVANE_COMPANIONS_IID " " KESTROVANE_COMPANIONS_BUILD
