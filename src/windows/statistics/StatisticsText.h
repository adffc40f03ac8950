#pragma once

#include "StatisticsReader.h"

#include <QCoreApplication>
#include <QString>

// The Statistics window's figures in the words and numbers of the player's language.
class StatisticsText {
    Q_DECLARE_TR_FUNCTIONS(StatisticsText)

public:
    // "63 successes where 58.2 were expected: luckier than 81.0% of evenings with these rolls."
    static QString successes(const StatisticsFigures& figures);
    // The same for the totals of plain dice.
    static QString totals(const StatisticsFigures& figures);
    // How many presses are looked at, and those left out.
    static QString picked(const StatisticsFigures& figures);
    static QString die(int sides);
    static QString faceCounts(const statistics::LuckFigures::Faces& faces);
    static QString chiSquare(const statistics::LuckFigures::Faces& faces);
    static QString p(const statistics::LuckFigures::Faces& faces);
    static QString verdict(const statistics::LuckFigures::Faces& faces);
    // Every figure above, a line each: what Copy Figures puts on the clipboard.
    static QString all(const StatisticsFigures& figures);
    // The figures as CSV for a spreadsheet: fixed English keys and C numbers, whatever the
    // language, a row per figure: what,die,face,rolled,expected,chance.
    static QByteArray csv(const StatisticsFigures& figures);
};
