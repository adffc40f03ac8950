#pragma once

#include "Destination.h"
#include "LogReader.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QString>

// What a press looks like at the table: a line of words in the language of the moment, the
// dice with each open-ended die's story, and each destination's request body. Nothing here
// holds or shows a secret.
class TableMessage {
    Q_DECLARE_TR_FUNCTIONS(TableMessage)

public:
    // Dice shown of each list in a chat message; the endpoint's JSON has them all.
    static constexpr int ShownDice = 60;

    // "Kestrel: Basic Shadowrun Rolls — 6 dice, target 4 → 3 successes".
    static QString line(const LoggedPress& press, const QString& player);
    // "Dice: 9 (6+3), 4, 2"; a line for each list.
    static QString diceText(const std::vector<LoggedDice>& dice, const LoggedPress& press);

    // A chat webhook's {"content", "username", "embeds"}.
    static QByteArray webhookBody(const LogReader::Full& press, const QString& player);
    // A Matrix m.room.message event.
    static QByteArray matrixBody(const LogReader::Full& press, const QString& player);
    // Every fact of the press, for a program of the group's own.
    static QByteArray endpointBody(const LogReader::Full& press, const QString& player,
                                   const QString& txn);
    static QByteArray bodyFor(Destination::Kind kind, const LogReader::Full& press,
                              const QString& player, const QString& txn);

    // The sides of a list's dice, and whether they were rolled open-ended.
    static int sidesOf(const QString& label);
    static bool openEnded(const LoggedPress& press);
    // A press to show what is sent before any press was kept.
    static LogReader::Full sample();
};
