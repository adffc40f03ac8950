#pragma once

#include "Destination.h"
#include "LogReader.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QJsonObject>
#include <QString>

#include <optional>
#include <vector>

// What a press looks like at the table: who rolled, what, and what came of it, each said once,
// in the window's own words and the language of the moment; the dice with each open-ended
// die's story; and each destination's request body, within the service's limits whatever the
// dice. Nothing here holds or shows a secret.
class TableMessage {
    Q_DECLARE_TR_FUNCTIONS(TableMessage)

public:
    // Dice shown of each list in a chat message; the endpoint's JSON has them all.
    static constexpr int ShownDice = 60;

    // A chat webhook's limits, in characters.
    static constexpr int UsernameChars = 80;
    static constexpr int ContentChars = 2000;
    static constexpr int TitleChars = 256;
    static constexpr int DescriptionChars = 4096;
    static constexpr int FieldNameChars = 256;
    static constexpr int FieldValueChars = 1024;
    static constexpr int EmbedChars = 6000;
    // A Matrix event is refused past 64 KiB with its envelope; the content stays well within.
    static constexpr int MatrixContentBytes = 48 * 1024;
    // The longest dice line of a list in a Matrix message.
    static constexpr int MatrixDiceChars = 2000;
    // Where the facts of a press are in a Matrix event, for other programs.
    static constexpr auto MatrixFactsKey = "org.kestrovane.press";

    // Who rolled: the player's name, else the character's, else the program's.
    static QString speaker(const LoggedPress& press, const QString& player);
    // What was rolled: the window and its test, or a character's test, with the character's
    // name where the speaker is someone else.
    static QString heading(const LoggedPress& press, const QString& player);
    // "6 dice, target 4 → 3 successes".
    static QString outcomeLine(const LoggedPress& press);
    // "Kestrel: Basic Shadowrun Rolls — 6 dice, target 4 → 3 successes".
    static QString line(const LoggedPress& press, const QString& player);
    // "9 (6+3), 4, 2", at most ShownDice dice and chars characters, the rest counted.
    static QString diceOf(const LoggedDice& group, bool openEnded, int chars);
    // "Dice: 9 (6+3), 4, 2"; a line for each list, each within chars characters.
    static QString diceText(const std::vector<LoggedDice>& dice, const LoggedPress& press,
                            int chars = DescriptionChars);

    // A chat webhook's {"content", "username", "embeds"}.
    static QByteArray webhookBody(const LogReader::Full& press, const QString& player);
    // A Matrix m.room.message event: body, formatted_body, and the press's facts; with a
    // previous link (empty for a player's first post), the facts carry their link in the
    // player's chain (presschain::link over the facts as posted).
    static QByteArray matrixBody(const LogReader::Full& press, const QString& player,
                                 const std::optional<QString>& previousLink = std::nullopt);
    // The link a Matrix body's facts carry; empty when none.
    static QString matrixLink(const QByteArray& body);
    // Every fact of the press, for a program of the group's own.
    static QByteArray endpointBody(const LogReader::Full& press, const QString& player,
                                   const QString& txn);
    static QByteArray bodyFor(Destination::Kind kind, const LogReader::Full& press,
                              const QString& player, const QString& txn,
                              const std::optional<QString>& previousLink = std::nullopt);

    // The text within chars characters, cut with an ellipsis, never inside a character.
    static QString cut(const QString& text, int chars);
    // The sides of a list's dice, and whether they were rolled open-ended.
    static int sidesOf(const QString& label);
    static bool openEnded(const LoggedPress& press);
    // A press to show what is sent before any press was kept.
    static LogReader::Full sample();

private:
    // The line, as plain text or as HTML with every text escaped.
    static QString said(const LoggedPress& press, const QString& player, bool html);
    // The facts with the first shown[i] dice of each list i; every list's count.
    static QJsonObject matrixFacts(const LogReader::Full& press,
                                   const std::vector<std::size_t>& shown);
};
