#pragma once

#include "Companions.h"

class CharacterStore;
class RollLog;
class TablePosting;

// The companion windows over stores that are kept elsewhere: each window made as the program
// shows it, its presses and its posts wired to the stores.
class CompanionWindows : public Companions {
public:
    CompanionWindows(RollLog& log, CharacterStore& characters, TablePosting& table,
                     dice::UniformSource& dice);

    void record(const PressRecord& press) override;
    QWidget* createRollLogWindow() override;
    QWidget* createCharacterWindow() override;
    QWidget* createTableWindow() override;
    QWidget* createOddsWindow(RollWindow& window) override;
    QWidget* createStatisticsWindow() override;

private:
    RollLog& m_log;
    CharacterStore& m_characters;
    TablePosting& m_table;
    dice::UniformSource& m_dice;
};
