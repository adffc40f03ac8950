/*
 * Turns one room event's JSON into a RoomEntry that is a press, a plain text or a refusal with its
 * reason. read() checks the size, then the event's own fields, then goes one of two ways: content
 * with the facts key goes to readFacts(), other content gives its plain body. Both use a
 * FactReader, which writes the first failure straight into the caller's refusal and location and
 * hands back empty optionals. So a run of reads can be made first and checked once with failed(),
 * before values are taken out of their optionals.
 */
#include "RoomEntry.h"

#include "CharacterNames.h"
#include "PressRecord.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <cmath>

namespace roomentry {

namespace {

using Refusal = RoomEntry::Refusal;

// Reads one fact, telling the first that is wrong.
class FactReader {
public:
    // Both references must outlive the reader. A refusal already standing in the target counts as
    // a failure from the start.
    FactReader(Refusal& refusal, QString& where)
        : m_refusal(refusal)
        , m_where(where) {}

    bool failed() const { return m_refusal != Refusal::None; }

    // Keeps the first failure alone: with id missing and window of the wrong type, the caller sees
    // MissingKey at id, since the later call changes nothing. It returns false in both cases.
    bool fail(Refusal refusal, const QString& where) {
        if (!failed()) {
            m_refusal = refusal;
            m_where = where;
        }
        return false;
    }

    // An absent key and a wrong type are told apart. A key that holds JSON null is present, so it
    // gives WrongType here, not MissingKey.
    std::optional<QJsonValue> need(const QJsonObject& object, const QString& key,
                                   QJsonValue::Type type, const QString& where) {
        const auto found = object.constFind(key);
        if (found == object.constEnd()) {
            fail(Refusal::MissingKey, where);
            return std::nullopt;
        }
        if (found->type() != type) {
            fail(Refusal::WrongType, where);
            return std::nullopt;
        }
        return *found;
    }

    std::optional<qint64> integer(const QJsonValue& value, qint64 least, qint64 most,
                                  const QString& where) {
        if (!value.isDouble()) {
            fail(Refusal::WrongType, where);
            return std::nullopt;
        }
        const double d = value.toDouble();
        // Numbers are taken as doubles, so wholeness is tested by hand: 2.5 has the floor 2 and is
        // refused, 2.0 passes. The bounds are inclusive and must stay within LargestNumber, where
        // doubles hold whole numbers exactly; the cast below then loses nothing.
        if (!std::isfinite(d) || d != std::floor(d) || d < double(least) || d > double(most)) {
            fail(Refusal::OutOfRange, where);
            return std::nullopt;
        }
        return qint64(d);
    }

    std::optional<qint64> integer(const QJsonObject& object, const QString& key, qint64 least,
                                  qint64 most, const QString& where) {
        const auto value = need(object, key, QJsonValue::Double, where);
        return value ? integer(*value, least, most, where) : std::nullopt;
    }

    std::optional<QString> text(const QJsonObject& object, const QString& key, qsizetype most,
                                const QString& where) {
        const auto value = need(object, key, QJsonValue::String, where);
        if (!value) {
            return std::nullopt;
        }
        const QString cleaned = characternames::plain(value->toString(), most);
        // The raw length decides, not the cleaned one: under a limit of 64, a text of 65 UTF-16
        // units is refused even if cleaning would shorten it. Too long a text is refused here, not
        // cut.
        if (value->toString().size() > most) {
            fail(Refusal::OutOfRange, where);
            return std::nullopt;
        }
        return cleaned;
    }

    std::optional<bool> flag(const QJsonObject& object, const QString& key, const QString& where) {
        const auto value = need(object, key, QJsonValue::Bool, where);
        return value ? std::optional<bool>(value->toBool()) : std::nullopt;
    }

    // A window's entries or outcome: names each with a number, a flag or a short text.
    std::optional<QJsonObject> plainObject(const QJsonObject& object, const QString& key) {
        const auto value = need(object, key, QJsonValue::Object, key);
        if (!value) {
            return std::nullopt;
        }
        QJsonObject kept;
        const QJsonObject facts = value->toObject();
        // 32 facts pass; a 33rd refuses the whole object, before one of them is looked at.
        if (facts.size() > 32) {
            fail(Refusal::OutOfRange, key);
            return std::nullopt;
        }
        for (auto it = facts.constBegin(); it != facts.constEnd(); ++it) {
            // Built ahead of the checks because each refusal in this loop names the fact, giving a
            // location such as entries.bonus.
            const QString where = key + u'.' + characternames::plain(it.key(), LabelChars);
            if (it.key().size() > LabelChars) {
                fail(Refusal::OutOfRange, where);
                return std::nullopt;
            }
            const QJsonValue fact = it.value();
            if (fact.isDouble()) {
                const double d = fact.toDouble();
                // Looser than integer(): fractions and negatives pass and only the magnitude is
                // bounded, so -0.5 is kept as it came.
                if (!std::isfinite(d) || std::abs(d) > double(LargestNumber)) {
                    fail(Refusal::OutOfRange, where);
                    return std::nullopt;
                }
            } else if (fact.isString()) {
                if (fact.toString().size() > EntryChars) {
                    fail(Refusal::OutOfRange, where);
                    return std::nullopt;
                }
                // A string is stored cleaned, so it must skip the shared insert at the loop's end,
                // which would put the raw value back over it.
                kept.insert(it.key(), characternames::plain(fact.toString(), EntryChars));
                continue;
            } else if (!fact.isBool()) {
                // Null, arrays and nested objects end here. One such fact refuses the whole
                // object; it is not dropped on its own.
                fail(Refusal::WrongType, where);
                return std::nullopt;
            }
            kept.insert(it.key(), fact);
        }
        return kept;
    }

private:
    Refusal& m_refusal;
    QString& m_where;
};

// Checks the form alone: 64 lowercase hex digits, so the same digits in uppercase fail. Whether
// the link fits the chain is not tested here.
bool isChainLink(const QString& chain) {
    if (chain.size() != 64) {
        return false;
    }
    return std::all_of(chain.cbegin(), chain.cend(), [](QChar c) {
        return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f');
    });
}

// The match is exact and case-sensitive against the four names the program has for its windows.
bool isWindow(const QString& window) {
    for (const char* known :
         {presskeys::Basic, presskeys::Normal, presskeys::Special, presskeys::Character}) {
        if (window == QLatin1StringView(known)) {
            return true;
        }
    }
    return false;
}

} // namespace

std::optional<TablePress> readFacts(const QJsonObject& facts, Refusal& refusal, QString& where) {
    // Cleared before the reader is made, since it would take a refusal left from an earlier call
    // for its own failure and report nothing new.
    refusal = Refusal::None;
    where.clear();
    FactReader r(refusal, where);
    TablePress press;
    // Kept as received, not rebuilt from the checked values: a hash over the facts needs what was
    // posted, and the fields below hold cleaned text.
    press.facts = facts;
    const auto id = r.integer(facts, QStringLiteral("id"), 1, LargestNumber, QStringLiteral("id"));
    const auto window =
        r.text(facts, QStringLiteral("window"), LabelChars, QStringLiteral("window"));
    const auto test = r.text(facts, QStringLiteral("test"), LabelChars, QStringLiteral("test"));
    const auto entries = r.plainObject(facts, QStringLiteral("entries"));
    const auto outcome = r.plainObject(facts, QStringLiteral("outcome"));
    const auto ones = r.flag(facts, QStringLiteral("everyOneAOne"), QStringLiteral("everyOneAOne"));
    const auto open = r.flag(facts, QStringLiteral("openEnded"), QStringLiteral("openEnded"));
    // One check covers the seven reads above. An empty optional comes with a recorded refusal, so
    // past this point each of them holds a value.
    if (r.failed()) {
        return std::nullopt;
    }
    if (!isWindow(*window)) {
        r.fail(Refusal::UnknownWindow, QStringLiteral("window"));
        return std::nullopt;
    }
    press.id = *id;
    press.window = *window;
    press.test = *test;
    press.entries = *entries;
    press.outcome = *outcome;
    press.everyOneAOne = *ones;
    press.openEnded = *open;
    const QJsonValue reroll = facts.value(QStringLiteral("rerollOf"));
    if (!reroll.isUndefined() && !reroll.isNull()) {
        // A reroll must name an earlier press: with id 7, rerollOf may be 1 to 6. With id 1 the
        // range is empty, so any rerollOf is refused. An absent key and a null both mean that this
        // is no reroll.
        const auto of = r.integer(reroll, 1, press.id - 1, QStringLiteral("rerollOf"));
        if (!of) {
            return std::nullopt;
        }
        press.rerollOf = *of;
    }
    // The chain may be absent, but unlike rerollOf it may not be null: a null is no string and
    // gives WrongType.
    const QJsonValue chain = facts.value(QStringLiteral("chain"));
    if (!chain.isUndefined()) {
        if (!chain.isString()) {
            r.fail(Refusal::WrongType, QStringLiteral("chain"));
            return std::nullopt;
        }
        if (!isChainLink(chain.toString())) {
            r.fail(Refusal::OutOfRange, QStringLiteral("chain"));
            return std::nullopt;
        }
        press.chain = chain.toString();
    }
    // The key is required even when nothing was rolled; an empty array then passes and leaves
    // press.dice empty.
    const auto lists =
        r.need(facts, QStringLiteral("dice"), QJsonValue::Array, QStringLiteral("dice"));
    if (!lists) {
        return std::nullopt;
    }
    const QJsonArray all = lists->toArray();
    if (all.size() > DiceLists) {
        r.fail(Refusal::OutOfRange, QStringLiteral("dice"));
        return std::nullopt;
    }
    for (qsizetype i = 0; i < all.size(); ++i) {
        // The index goes into the location, so a bad second list is told as, say, dice[1].sides.
        const QString at = QStringLiteral("dice[%1]").arg(i);
        if (!all[i].isObject()) {
            r.fail(Refusal::WrongType, at);
            return std::nullopt;
        }
        const QJsonObject list = all[i].toObject();
        TablePress::Dice dice;
        const auto label =
            r.text(list, QStringLiteral("label"), LabelChars, at + QStringLiteral(".label"));
        const auto sides =
            r.integer(list, QStringLiteral("sides"), 2, Sides, at + QStringLiteral(".sides"));
        const auto count =
            r.integer(list, QStringLiteral("count"), 0, DiceCount, at + QStringLiteral(".count"));
        const auto results = r.need(list, QStringLiteral("results"), QJsonValue::Array,
                                    at + QStringLiteral(".results"));
        // Must come before count and sides are used below, as either may be empty after a failed
        // read.
        if (r.failed()) {
            return std::nullopt;
        }
        const QJsonArray rolled = results->toArray();
        // Fewer results than count are accepted, more are not: with count 3, a list of 2 passes
        // and one of 4 is refused. Checking this first also bounds the reserve below by DiceCount.
        if (rolled.size() > *count) {
            r.fail(Refusal::OutOfRange, at + QStringLiteral(".results"));
            return std::nullopt;
        }
        // An open-ended die may go past its sides; any other stays within them.
        const qint64 highest = press.openEnded ? LargestNumber : *sides;
        dice.results.reserve(std::size_t(rolled.size()));
        for (qsizetype d = 0; d < rolled.size(); ++d) {
            // With sides 6, a result of 7 is refused for an ordinary press and kept for an
            // open-ended one. One bad die refuses the whole press.
            const auto die =
                r.integer(rolled[d], 1, highest, at + QStringLiteral(".results[%1]").arg(d));
            if (!die) {
                return std::nullopt;
            }
            dice.results.push_back(*die);
        }
        dice.label = *label;
        // The range check above caps sides at Sides, so narrowing to int cannot overflow.
        dice.sides = int(*sides);
        dice.count = *count;
        press.dice.push_back(std::move(dice));
    }
    return press;
}

// Does not throw away a bad event: the caller gets an entry in each case and must look at kind
// before using text or press.
RoomEntry read(const QJsonObject& event, qsizetype bytes) {
    RoomEntry entry;
    // Refused until proven otherwise, so each early return below is a refusal; only the two
    // successful ends change it.
    entry.kind = RoomEntry::Kind::Refused;
    if (bytes == 0) {
        // Measured as compact JSON, which can differ from the size on the wire when the sender
        // used other spacing or escapes.
        bytes = QJsonDocument(event).toJson(QJsonDocument::Compact).size();
    }
    // Exactly 65536 bytes still pass. A larger event is refused before its fields are read, so its
    // entry carries no event id or sender.
    if (bytes > EventBytes) {
        entry.refusal = Refusal::TooLarge;
        return entry;
    }
    FactReader r(entry.refusal, entry.where);
    const auto id =
        r.text(event, QStringLiteral("event_id"), SenderChars, QStringLiteral("event_id"));
    const auto sender =
        r.text(event, QStringLiteral("sender"), SenderChars, QStringLiteral("sender"));
    const auto type =
        r.need(event, QStringLiteral("type"), QJsonValue::String, QStringLiteral("type"));
    const auto at = r.integer(event, QStringLiteral("origin_server_ts"), 0, LargestNumber,
                              QStringLiteral("origin_server_ts"));
    const auto content =
        r.need(event, QStringLiteral("content"), QJsonValue::Object, QStringLiteral("content"));
    // The id, sender and time are copied only once all five fields are sound. An entry refused
    // here has an empty eventId, which callers that match entries by id must allow for.
    if (r.failed()) {
        return entry;
    }
    entry.eventId = *id;
    entry.sender = *sender;
    entry.at = QDateTime::fromMSecsSinceEpoch(*at, Qt::UTC);
    if (type->toString() != QLatin1StringView("m.room.message") || sender->isEmpty()) {
        // When the type is wrong and the sender is empty as well, the type is the one named.
        r.fail(Refusal::NotAnEvent, type->toString() != QLatin1StringView("m.room.message")
                                        ? QStringLiteral("type")
                                        : QStringLiteral("sender"));
        return entry;
    }
    const QJsonObject body = content->toObject();
    const QJsonValue facts = body.value(QLatin1StringView(FactsKey));
    // The key's presence alone makes the event a press. Malformed facts refuse it; there is no
    // falling back to the plain body, which would show a broken press as ordinary text.
    if (!facts.isUndefined()) {
        if (!facts.isObject()) {
            r.fail(Refusal::WrongType, QLatin1StringView(FactsKey));
            return entry;
        }
        // A separate location, because readFacts() knows paths only from the facts down; the facts
        // key is put in front of it on failure.
        QString where;
        auto press = readFacts(facts.toObject(), entry.refusal, where);
        if (!press) {
            entry.where = QLatin1StringView(FactsKey) + u'.' + where;
            return entry;
        }
        entry.press = std::move(*press);
        entry.kind = RoomEntry::Kind::Press;
        return entry;
    }
    const auto text =
        r.need(body, QStringLiteral("body"), QJsonValue::String, QStringLiteral("body"));
    if (!text) {
        return entry;
    }
    // formatted_body is never read: the plain body says the same without markup.
    entry.text = characternames::plain(text->toString(), TextChars);
    entry.kind = RoomEntry::Kind::Text;
    return entry;
}

} // namespace roomentry
