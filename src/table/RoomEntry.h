#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QMetaType>
#include <QString>

#include <optional>
#include <vector>

// One message read from the table's Matrix room, as the program may show it. Everything in a
// room is someone else's: an event is read within limits, a press's facts strictly, and every
// text is cleaned of what could hide or turn it (characternames::plain); HTML is never read.
struct TablePress {
    struct Dice {
        QString label;
        int sides = 0;
        qint64 count = 0;
        std::vector<qint64> results;
    };
    qint64 id = 0;
    QString window;
    QString test;
    QJsonObject entries;
    QJsonObject outcome;
    bool everyOneAOne = false;
    bool openEnded = false;
    std::optional<qint64> rerollOf;
    // The hash chain's link of this post, 64 hex digits; empty when the post carries none.
    QString chain;
    std::vector<Dice> dice;
    // The facts as they came, for the chain's hash.
    QJsonObject facts;
};

struct RoomEntry {
    enum class Kind {
        Press,
        // Another program's or person's message: its plain text.
        Text,
        // Not shown: why is in refusal, the key at fault in where.
        Refused,
    };
    enum class Refusal {
        None,
        TooLarge,
        NotAnEvent,
        MissingKey,
        WrongType,
        OutOfRange,
        UnknownWindow,
    };
    Kind kind = Kind::Text;
    QString eventId;
    // The sender's Matrix id, cleaned: whose chain the post is in.
    QString sender;
    QDateTime at;
    QString text;
    TablePress press;
    Refusal refusal = Refusal::None;
    QString where;
};
Q_DECLARE_METATYPE(RoomEntry)

namespace roomentry {

// Where a press's facts are in a Matrix event's content.
inline constexpr auto FactsKey = "org.kestrovane.press";
// A Matrix server refuses events past 64 KiB; anything larger is not one.
inline constexpr qsizetype EventBytes = 64 * 1024;
inline constexpr qsizetype TextChars = 2000;
inline constexpr qsizetype SenderChars = 255;
inline constexpr qsizetype LabelChars = 64;
inline constexpr qsizetype EntryChars = 200;
inline constexpr int DiceLists = 16;
inline constexpr qint64 DiceCount = 1'000'000;
inline constexpr int Sides = 1000;
// The largest number a fact may be: JSON's exact integers.
inline constexpr qint64 LargestNumber = 9'007'199'254'740'991;

// The entry of a room event (an m.room.message from /sync or /messages); bytes is its size as
// it came, 0 to have it measured.
RoomEntry read(const QJsonObject& event, qsizetype bytes = 0);
// A press's facts, strictly: nothing but what the program posts, each of its type and range.
std::optional<TablePress> readFacts(const QJsonObject& facts, RoomEntry::Refusal& refusal,
                                    QString& where);

} // namespace roomentry
