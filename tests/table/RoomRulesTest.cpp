/*
 * Checks that dice presses posted to a chat room are read strictly, linked in order and turned
 * into a turn order. Helpers build good JSON facts and spoil a key or two; the result goes
 * straight to roomentry::readFacts, or inside a message event to roomentry::read, and the refusal
 * and its path are compared. For the link tests a string per player holds the last link: chained()
 * takes it and moves it on, so presses must be chained in posting order. The table tests then hand
 * the entries read to TableRolls.
 */
#include "ChainNote.h"
#include "InitiativeOrder.h"
#include "PressChain.h"
#include "RoomEntry.h"
#include "RoomFacts.h"
#include "TableRolls.h"

#include <QJsonDocument>
#include <QTemporaryDir>
#include <QTest>

using Refusal = RoomEntry::Refusal;
// QFETCH and addColumn carry values in a QVariant, which needs these types declared. The macro
// specialises a Qt template, so it has to stand at global scope, outside the unnamed namespace
// below.
Q_DECLARE_METATYPE(RoomEntry::Refusal)
Q_DECLARE_METATYPE(RoomEntry::Kind)

namespace {

// A key taken out.
const QJsonValue gone(QJsonValue::Undefined);

// Works on its own copy of facts, so one good object can serve many rows without one row's change
// leaking into the next.
QJsonObject with(QJsonObject facts, const QString& key, const QJsonValue& value) {
    // Undefined means the key is absent, which is not the same as a key holding null. This lets
    // one helper serve both the missing-key rows and the wrong-value rows.
    if (value.isUndefined()) {
        facts.remove(key);
    } else {
        facts[key] = value;
    }
    return facts;
}

// The facts with their first dice list's key set to value.
QJsonObject withDice(QJsonObject facts, const QString& key, const QJsonValue& value) {
    // toArray() and toObject() return copies, so the change must be written back at both levels:
    // the list into lists, then lists into facts. The dice array must hold at least one list,
    // since index 0 is used unchecked.
    QJsonArray lists = facts["dice"].toArray();
    QJsonObject list = lists[0].toObject();
    list[key] = value;
    lists[0] = list;
    facts["dice"] = lists;
    return facts;
}

} // namespace

// Qt Test runs the private slots in the order they are declared. A slot ending in _data fills the
// table for the slot of the same name, which then runs once per row, so the two names must be
// changed together.
class RoomRulesTest : public QObject {
    Q_OBJECT

private slots:
    void factsReadStrictly_data();
    void factsReadStrictly();
    void eventsReadAsUntrusted_data();
    void eventsReadAsUntrusted();
    void chainChecked_data();
    void chainChecked();
    void initiativeOrderOfThreePlayersAndAHandMadeEntry();
    void tableTakesInitiativeFromTheLatestPosts();
    void tableKeepsTheNewestRolls();
    void chainNoteLinksAPostSentAgainAsBefore();
};

// The rows start from one good press and spoil a key or two, so the refusal and path expected can
// come from that change alone. The path names the exact spot, with dots for nested keys and
// brackets for list positions.
void RoomRulesTest::factsReadStrictly_data() {
    QTest::addColumn<QJsonObject>("facts");
    QTest::addColumn<Refusal>("refusal");
    QTest::addColumn<QString>("where");
    // Press 7, a re-roll of press 5. The id matters to the rows below: a rerollOf of 7 is refused
    // because it names the press itself.
    const QJsonObject posted = basicFacts(7, 5);
    QTest::newRow("as posted") << posted << Refusal::None << "";
    QTest::newRow("no id") << with(posted, "id", gone) << Refusal::MissingKey << "id";
    QTest::newRow("id a text") << with(posted, "id", "7") << Refusal::WrongType << "id";
    // 7.5 is a proper JSON number, so it gets past the type check and is refused by range, unlike
    // the text "7" above.
    QTest::newRow("id a fraction") << with(posted, "id", 7.5) << Refusal::OutOfRange << "id";
    QTest::newRow("id 0") << with(posted, "id", 0) << Refusal::OutOfRange << "id";
    // A double holds whole numbers exactly only up to 2^53, and 1e300 would not fit a qint64 at
    // all, so it must be refused before it is converted.
    QTest::newRow("id past exact integers")
        << with(posted, "id", 1e300) << Refusal::OutOfRange << "id";
    QTest::newRow("unknown window")
        << with(posted, "window", "casino") << Refusal::UnknownWindow << "window";
    QTest::newRow("entries a list")
        << with(posted, "entries", QJsonArray{3}) << Refusal::WrongType << "entries";
    QTest::newRow("an entry an object")
        << with(posted, "entries", QJsonObject{{"dice", QJsonObject{}}}) << Refusal::WrongType
        << "entries.dice";
    QTest::newRow("an outcome beyond exact integers")
        << with(posted, "outcome", QJsonObject{{"successes", 1e20}}) << Refusal::OutOfRange
        << "outcome.successes";
    QTest::newRow("every one a one a number")
        << with(posted, "everyOneAOne", 1) << Refusal::WrongType << "everyOneAOne";
    QTest::newRow("no openEnded") << with(posted, "openEnded", gone) << Refusal::MissingKey
                                  << "openEnded";
    QTest::newRow("re-roll of itself")
        << with(posted, "rerollOf", 7) << Refusal::OutOfRange << "rerollOf";
    QTest::newRow("re-roll a text")
        << with(posted, "rerollOf", "5") << Refusal::WrongType << "rerollOf";
    // The length of 64 is right here and the letter is one past the hex digits; the next link row
    // has good digits but one too few. Together they test the two conditions separately.
    QTest::newRow("link not hex") << with(posted, "chain", QString(64, u'g')) << Refusal::OutOfRange
                                  << "chain";
    QTest::newRow("link too short")
        << with(posted, "chain", QString(63, u'a')) << Refusal::OutOfRange << "chain";
    QTest::newRow("link a number") << with(posted, "chain", 5) << Refusal::WrongType << "chain";
    QTest::newRow("dice an object")
        << with(posted, "dice", QJsonObject{}) << Refusal::WrongType << "dice";
    QJsonArray many;
    // The <= makes DiceLists + 1 copies, one more than the limit. Each copy is a good list, so the
    // number of lists is the one thing left to refuse.
    for (int i = 0; i <= roomentry::DiceLists; ++i) {
        many.append(posted["dice"][0]);
    }
    QTest::newRow("too many lists") << with(posted, "dice", many) << Refusal::OutOfRange << "dice";
    QTest::newRow("a list a number")
        << with(posted, "dice", QJsonArray{4}) << Refusal::WrongType << "dice[0]";
    QTest::newRow("one side") << withDice(posted, "sides", 1) << Refusal::OutOfRange
                              << "dice[0].sides";
    QTest::newRow("a die of 0") << withDice(posted, "results", QJsonArray{0}) << Refusal::OutOfRange
                                << "dice[0].results[0]";
    // openEnded is turned off first, because the limit by sides holds for dice that are not
    // open-ended. The 6 is accepted and the 7 refused, so the path ends in [1] and not [0].
    QTest::newRow("a die past its sides, not open-ended")
        << withDice(with(posted, "openEnded", false), "results", QJsonArray{6, 7})
        << Refusal::OutOfRange << "dice[0].results[1]";
    QTest::newRow("a die a text") << withDice(posted, "results", QJsonArray{"6"})
                                  << Refusal::WrongType << "dice[0].results[0]";
    // The good list holds three results, 6, 4 and 1. With count lowered to 2 there is one die too
    // many, and the path names the whole results list, not a single die.
    QTest::newRow("more dice than counted")
        << withDice(posted, "count", 2) << Refusal::OutOfRange << "dice[0].results";
    // Built from the constant, so the row still sits one past the limit if DiceCount changes.
    QTest::newRow("a count past the largest press")
        << withDice(posted, "count", double(roomentry::DiceCount + 1)) << Refusal::OutOfRange
        << "dice[0].count";
    QTest::newRow("a long label") << withDice(posted, "label", QString(65, u'x'))
                                  << Refusal::OutOfRange << "dice[0].label";
}

void RoomRulesTest::factsReadStrictly() {
    QFETCH(QJsonObject, facts);
    QFETCH(Refusal, refusal);
    QFETCH(QString, where);
    // Both outputs start with values that a good read must overwrite. If readFacts left them
    // alone, the "as posted" row would fail, and so would the missing-key rows, because "not set"
    // is no path they expect.
    Refusal found = Refusal::MissingKey;
    QString at = QStringLiteral("not set");
    const auto press = roomentry::readFacts(facts, found, at);
    QCOMPARE(found, refusal);
    QCOMPARE(at, where);
    // A press comes back exactly when nothing was refused; there is no half-read press beside a
    // refusal.
    QCOMPARE(press.has_value(), refusal == Refusal::None);
    // Reached by the "as posted" row alone, so these are the values that basicFacts(7, 5) put in.
    if (press) {
        QCOMPARE(press->id, 7);
        QCOMPARE(press->rerollOf, std::optional<qint64>(5));
        QCOMPARE(press->dice.size(), 1u);
        QCOMPARE(press->dice[0].results, (std::vector<qint64>{6, 4, 1}));
        QCOMPARE(press->entries.value("target").toInt(), 4);
    }
}

// Kind, refusal and path tell how the event was read; sender and text are what is left to show. A
// refused event has no text, and it has a sender only if reading got as far as accepting one.
void RoomRulesTest::eventsReadAsUntrusted_data() {
    QTest::addColumn<QJsonObject>("event");
    QTest::addColumn<RoomEntry::Kind>("kind");
    QTest::addColumn<Refusal>("refusal");
    QTest::addColumn<QString>("where");
    QTest::addColumn<QString>("sender");
    QTest::addColumn<QString>("text");
    using Kind = RoomEntry::Kind;
    const QJsonObject text{{"msgtype", "m.text"}, {"body", "hoi"}};
    // The text of a press stays empty: what it shows comes from its facts.
    QTest::newRow("a press") << messageEvent("$1", "@kestrel:example.org",
                                             pressContent(basicFacts(7)))
                             << Kind::Press << Refusal::None << ""
                             << "@kestrel:example.org"
                             << "";
    QTest::newRow("a person's words")
        << messageEvent("$1", "@gm:example.org", text) << Kind::Text << Refusal::None << ""
        << "@gm:example.org"
        << "hoi";
    QTest::newRow("HTML never read")
        << messageEvent("$1", "@gm:x",
                        {{"msgtype", "m.text"},
                         {"body", "plain"},
                         {"format", "org.matrix.custom.html"},
                         {"formatted_body", "<img src=x onerror=alert(1)>"}})
        << Kind::Text << Refusal::None << ""
        << "@gm:x"
        << "plain";
    // The three characters in the name set text direction and could make it display as something
    // else. They are dropped, not refused, which leaves "@gm:x".
    QTest::newRow("a name that turns the text")
        << messageEvent("$1", QString::fromUtf16(u"@\u202Egm\u2066:x\u200F"), text) << Kind::Text
        << Refusal::None << ""
        << "@gm:x"
        << "hoi";
    // Traced: the bell after "a" is dropped, the line break becomes a space, and the zero
    // character and the direction mark before "d" are dropped, giving "ab cd". The zero is joined
    // on separately because fromUtf16 without a length stops at the first zero.
    QTest::newRow("controls and lines in the words")
        << messageEvent("$1", "@gm:x",
                        {{"msgtype", "m.text"},
                         {"body", QString::fromUtf16(u"a\u0007b\nc") + QChar(0) +
                                      QString::fromUtf16(u"\u202Ed")}})
        << Kind::Text << Refusal::None << ""
        << "@gm:x"
        << "ab cd";
    // Words over TextChars are cut and still read as text. The next row is far larger and is
    // refused whole instead.
    QTest::newRow("words cut to their limit")
        << messageEvent("$1", "@gm:x", {{"msgtype", "m.text"}, {"body", QString(5000, u'w')}})
        << Kind::Text << Refusal::None << ""
        << "@gm:x" << QString(roomentry::TextChars, u'w');
    // The path and the sender are both empty: an event this large is turned down as a whole, with
    // no single key to blame.
    QTest::newRow("huge") << messageEvent("$1", "@gm:x",
                                          {{"msgtype", "m.text"}, {"body", QString(70'000, u'w')}})
                          << Kind::Refused << Refusal::TooLarge << ""
                          << ""
                          << "";
    QTest::newRow("content a list")
        << with(messageEvent("$1", "@gm:x", {}), "content", QJsonArray{}) << Kind::Refused
        << Refusal::WrongType << "content"
        << ""
        << "";
    QTest::newRow("time a text") << with(messageEvent("$1", "@gm:x", text), "origin_server_ts",
                                         "now")
                                 << Kind::Refused << Refusal::WrongType << "origin_server_ts"
                                 << ""
                                 << "";
    QTest::newRow("no sender") << with(messageEvent("$1", "@gm:x", text), "sender", gone)
                               << Kind::Refused << Refusal::MissingKey << "sender"
                               << ""
                               << "";
    // Both characters are dropped from the name, which leaves it empty. An empty name is refused
    // even though the key was there with the right type.
    QTest::newRow("a sender of nothing but marks")
        << messageEvent("$1", QString::fromUtf16(u"\u202E\u0007"), text) << Kind::Refused
        << Refusal::NotAnEvent << "sender"
        << ""
        << "";
    // Here the sender was already accepted when the type was refused, so it is kept and the
    // refused entry can still say whose it was.
    QTest::newRow("not a message")
        << with(messageEvent("$1", "@gm:x", text), "type", "m.room.member") << Kind::Refused
        << Refusal::NotAnEvent << "type"
        << "@gm:x"
        << "";
    QTest::newRow("no body") << messageEvent("$1", "@gm:x", {{"msgtype", "m.text"}})
                             << Kind::Refused << Refusal::MissingKey << "body"
                             << "@gm:x"
                             << "";
    // Once the facts key is present the event counts as a press. Bad facts refuse it; it does not
    // fall back to being plain words, though it has a usable body.
    QTest::newRow("facts a text") << messageEvent("$1", "@k:x",
                                                  {{"body", "7"}, {"org.kestrovane.press", "7"}})
                                  << Kind::Refused << Refusal::WrongType << "org.kestrovane.press"
                                  << "@k:x"
                                  << "";
    // The path within the facts is put after the event's own key, so "id" becomes
    // "org.kestrovane.press.id".
    QTest::newRow("facts wrong, words right")
        << messageEvent("$1", "@k:x", pressContent(with(basicFacts(7), "id", -3))) << Kind::Refused
        << Refusal::OutOfRange << "org.kestrovane.press.id"
        << "@k:x"
        << "";
}

void RoomRulesTest::eventsReadAsUntrusted() {
    QFETCH(QJsonObject, event);
    QFETCH(RoomEntry::Kind, kind);
    QFETCH(Refusal, refusal);
    QFETCH(QString, where);
    QFETCH(QString, sender);
    QFETCH(QString, text);
    // read() returns an entry for bad events too, so callers must look at kind before using press
    // or text.
    const RoomEntry entry = roomentry::read(event);
    QCOMPARE(entry.kind, kind);
    QCOMPARE(entry.refusal, refusal);
    QCOMPARE(entry.where, where);
    QCOMPARE(entry.sender, sender);
    QCOMPARE(entry.text, text);
    if (kind == RoomEntry::Kind::Press) {
        QCOMPARE(entry.press.id, 7);
        QCOMPARE(entry.at, QDateTime::fromMSecsSinceEpoch(1'790'000'000'000, Qt::UTC));
    }
}

namespace {

// One press in a made-up run of posts. Facts changes the facts after their link was worked out;
// Withheld links the press but never shows it to the checker.
struct Step {
    enum class Tamper { None, Facts, Withheld };
    // Lets the tables below write a step as {a, 2} and add the re-rolled press and the tampering
    // only where they matter.
    Step(QString player, qint64 press, std::optional<qint64> rerollOf = {},
         Tamper tamper = Tamper::None)
        : player(std::move(player))
        , press(press)
        , rerollOf(rerollOf)
        , tamper(tamper) {}
    QString player;
    qint64 press;
    std::optional<qint64> rerollOf;
    Tamper tamper;
};

} // namespace

// These come after the namespace is closed because the macros need global scope and the complete
// Step type.
Q_DECLARE_METATYPE(std::vector<Step>)
Q_DECLARE_METATYPE(std::vector<ChainFinding>)

void RoomRulesTest::chainChecked_data() {
    QTest::addColumn<std::vector<Step>>("steps");
    // A finding lists kind, player and press, then from and to. For a gap those two are the first
    // and last missing number; for a re-roll, from is the press re-rolled and the flag tells
    // whether it had been read.
    QTest::addColumn<std::vector<ChainFinding>>("found");
    using K = ChainFinding::Kind;
    using T = Step::Tamper;
    const QString a = QStringLiteral("@kestrel:x");
    const QString b = QStringLiteral("@ghost:x");
    QTest::newRow("in order") << std::vector<Step>{{a, 1}, {a, 2}, {a, 3}}
                              << std::vector<ChainFinding>{};
    // From 40 to 43 the numbers 41 and 42 are missing, but 43 was linked straight to 40, so the
    // chain itself holds: a gap and no break.
    QTest::newRow("two presses made with posting off")
        << std::vector<Step>{{a, 40}, {a, 43}}
        << std::vector<ChainFinding>{{K::Gap, a, 43, 41, 42}};
    // Press 2 was linked before it vanished, so press 3 follows a link the checker never saw. That
    // adds a break to the gap, which is how a removed post differs from one never posted.
    QTest::newRow("a post taken out of the room")
        << std::vector<Step>{{a, 1}, {a, 2, {}, T::Withheld}, {a, 3}}
        << std::vector<ChainFinding>{{K::Gap, a, 3, 2, 2}, {K::Broken, a, 3}};
    // Press 2's facts no longer give its link. Press 3 still follows the link that press 2
    // carries, so the break is reported once and does not spread.
    QTest::newRow("facts changed after they were linked")
        << std::vector<Step>{{a, 1}, {a, 2, {}, T::Facts}, {a, 3}}
        << std::vector<ChainFinding>{{K::Broken, a, 2}};
    QTest::newRow("a press posted again") << std::vector<Step>{{a, 1}, {a, 2}, {a, 2}}
                                          << std::vector<ChainFinding>{{K::Rewound, a, 2}};
    QTest::newRow("a re-roll beside the press it re-rolled")
        << std::vector<Step>{{a, 1}, {a, 2, 1}}
        << std::vector<ChainFinding>{{K::Reroll, a, 2, 1, 0, true}};
    // Starting at 5 is no gap, since nothing was read before it. Press 3 was not read either, so
    // the flag is false.
    QTest::newRow("a re-roll of a press never read")
        << std::vector<Step>{{a, 5}, {a, 6, 3}}
        << std::vector<ChainFinding>{{K::Reroll, a, 6, 3, 0, false}};
    // Numbers and links are kept per player: a's 2 follows a's 1 although three posts of b lie
    // between or around them. The re-roll by b of press 1 means b's own press 1.
    QTest::newRow("players checked apart")
        << std::vector<Step>{{a, 1}, {b, 1}, {b, 3}, {a, 2}, {b, 4, 1}}
        << std::vector<ChainFinding>{{K::Gap, b, 3, 2, 2}, {K::Reroll, b, 4, 1, 0, true}};
    // The first post has no earlier link to be checked against, so its changed facts go
    // unreported. The checker takes its link as the start, and press 10 follows from it.
    QTest::newRow("the first post read taken as it is")
        << std::vector<Step>{{a, 9, {}, T::Facts}, {a, 10}} << std::vector<ChainFinding>{};
}

void RoomRulesTest::chainChecked() {
    QFETCH(std::vector<Step>, steps);
    QFETCH(std::vector<ChainFinding>, found);
    std::map<QString, QString> links;
    ChainChecker checker;
    std::vector<ChainFinding> all;
    for (const Step& step : steps) {
        // This must run before the Withheld test: a withheld press still moves the player's link
        // on, as it did when it was posted. A new player starts with the empty link that the map
        // creates.
        QJsonObject facts = chained(basicFacts(step.press, step.rerollOf), links[step.player]);
        if (step.tamper == Step::Tamper::Withheld) {
            continue;
        }
        if (step.tamper == Step::Tamper::Facts) {
            // Changed after linking, and still well formed, so readFacts accepts it and the
            // checker alone can notice.
            facts["outcome"] = QJsonObject{{"successes", 3}};
        }
        Refusal refusal;
        QString where;
        const auto press = roomentry::readFacts(facts, refusal, where);
        QVERIFY(press);
        // The checker gets the facts along with the link, because it has to work out the link
        // again to compare them. What it returns belongs to this one post.
        const auto shown =
            checker.add({step.player, press->id, press->rerollOf, press->chain, press->facts});
        all.insert(all.end(), shown.begin(), shown.end());
    }
    // A failed QCOMPARE leaves the function, so the loop below can index both vectors by the same
    // i.
    QCOMPARE(all.size(), found.size());
    for (std::size_t i = 0; i < all.size(); ++i) {
        QVERIFY2(all[i] == found[i],
                 qPrintable(QStringLiteral("finding %1: kind %2 press %3 from %4 to %5")
                                .arg(i)
                                .arg(int(all[i].kind))
                                .arg(all[i].press)
                                .arg(all[i].from)
                                .arg(all[i].to)));
    }
    // Both ends count: from 41 to 42 gives 42 - 41 + 1 = 2 presses not posted.
    if (!found.empty() && found[0].kind == ChainFinding::Kind::Gap) {
        QCOMPARE(all[0].notPosted(), found[0].to - found[0].from + 1);
    }
}

void RoomRulesTest::initiativeOrderOfThreePlayersAndAHandMadeEntry() {
    InitiativeOrder order;
    order.setRolled("@kestrel:x", "Kestrel", 15, 5);
    order.setRolled("@ghost:x", "Ghost", 12, 6);
    order.setRolled("@brick:x", "Brick", 12, 4);
    order.addHandMade("Ganger", 12, std::nullopt);
    order.addHandMade("Drone", 12, std::nullopt);
    // Kestrel's newer roll takes the place of the first.
    order.setRolled("@kestrel:x", "Kestrel", 21, 5);
    // Asks the order afresh on every call, so one lambda shows the state after each change below.
    // An entry that cannot act in this pass is marked "waits".
    const auto names = [&] {
        QStringList listed;
        for (const auto& e : order.order()) {
            listed << QStringLiteral("%1 %2%3%4")
                          .arg(e.name)
                          .arg(e.score)
                          .arg(e.acts ? "" : " waits")
                          .arg(e.tiedWithPrevious ? " tied" : "");
        }
        return listed.join(u", ");
    };
    // At 12: Reaction 6 before 4 before none; Drone and Ganger share it all, listed by name.
    QCOMPARE(names(), "Kestrel 21, Ghost 12, Brick 12, Drone 12, Ganger 12 tied");
    // A new pass takes 10 off each score: 21 becomes 11 and 12 becomes 2. It returns true while
    // someone can still act.
    QVERIFY(order.nextPass());
    QCOMPARE(order.pass(), 2);
    QCOMPARE(names(), "Kestrel 11, Ghost 2, Brick 2, Drone 2, Ganger 2 tied");
    // 11 becomes 1, while 2 stops at 0 instead of going to -8, and an entry at 0 waits.
    QVERIFY(order.nextPass());
    QCOMPARE(names(),
             "Kestrel 1, Ghost 0 waits, Brick 0 waits, Drone 0 waits, Ganger 0 waits tied");
    // Another 10 off would leave nobody able to act, so the call is turned down and the pass stays
    // at 3.
    QVERIFY(!order.nextPass());
    QCOMPARE(order.pass(), 3);
    // Rolled entries are dropped and wait for a new roll; those made by hand stay and go back to
    // their full 12.
    order.newTurn();
    QCOMPARE(order.pass(), 1);
    QCOMPARE(names(), "Drone 12, Ganger 12 tied");
    order.setRolled("@brick:x", "Brick", 30, 4);
    // With Drone gone, Ganger has nobody to share its place with and loses the tie mark.
    order.removeHandMade("Drone");
    QCOMPARE(names(), "Brick 30, Ganger 12");
}

namespace {

// Reads the facts through the whole event path, as a real post would be. The static counter gives
// every entry of the run its own event id.
RoomEntry entryOf(const QString& sender, const QJsonObject& facts) {
    static int events = 0;
    return roomentry::read(
        messageEvent(QStringLiteral("$%1").arg(++events), sender, pressContent(facts)));
}

} // namespace

void RoomRulesTest::tableTakesInitiativeFromTheLatestPosts() {
    TableRolls table;
    QString k, g, b;
    // Elements of a braced list are evaluated left to right, so k moves on through presses 1, 2
    // and 5 in that order. With function arguments the order would not be fixed and the links
    // could come out wrong.
    table.add({entryOf("@kestrel:x", chained(initiativeFacts(1, "Kestrel", 9, 5), k)),
               entryOf("@ghost:x", chained(initiativeFacts(1, "Ghost", 12, 6), g)),
               entryOf("@brick:x", chained(initiativeFacts(1, "Brick", 12, 4), b)),
               // Not initiative: leaves Kestrel's where it was.
               entryOf("@kestrel:x", chained(basicFacts(2), k)),
               // A newer initiative takes the place of the first.
               entryOf("@kestrel:x", chained(initiativeFacts(5, "Kestrel", 14, 5), k))});
    // Another player's character of the same name is another entry.
    QString o;
    table.add({entryOf("@other:x", chained(initiativeFacts(1, "Ghost", 7, 3), o))});
    // initiative() gives access to the table's own order, so the entry added here shows up in the
    // listing below.
    table.initiative().addHandMade("Ganger", 12, std::nullopt);
    QStringList names;
    for (const auto& e : table.initiative().order()) {
        names << QStringLiteral("%1 %2").arg(e.name).arg(e.total);
    }
    QCOMPARE(names, (QStringList{"Kestrel 14", "Ghost 12", "Brick 12", "Ganger 12", "Ghost 7"}));
    // Five posts and then one more. Ganger was added by hand and is no roll.
    QCOMPARE(table.rolls().size(), 6u);
    // The press after Kestrel's 2 was 5: 3 and 4 were not posted.
    const auto& findings = table.rolls()[4].findings;
    // Index 4 is the fifth post added, Kestrel's press 5. The gap is its one finding, so its link
    // still follows from press 2.
    QCOMPARE(findings.size(), 1u);
    QCOMPARE(findings[0].kind, ChainFinding::Kind::Gap);
    QCOMPARE(findings[0].notPosted(), 2);
}

void RoomRulesTest::tableKeepsTheNewestRolls() {
    TableRolls table;
    QList<RoomEntry> flood;
    QString link;
    // Posts five more than the table keeps, all in one add(), so trimming has to cope with a batch
    // larger than the limit. Presses 1 to 5 fall out and 6 becomes the oldest.
    for (qint64 id = 1; id <= qint64(TableRolls::Kept) + 5; ++id) {
        flood << entryOf("@kestrel:x", chained(basicFacts(id), link));
    }
    table.add(flood);
    QCOMPARE(table.rolls().size(), TableRolls::Kept);
    QCOMPARE(table.rolls().front().entry.press.id, 6);
    QCOMPARE(table.rolls().back().entry.press.id, qint64(TableRolls::Kept) + 5);
}

void RoomRulesTest::chainNoteLinksAPostSentAgainAsBefore() {
    QTemporaryDir home;
    const ChainNote note(home.filePath("rolls.sqlite"), "dest-1");
    // With nothing noted yet the link before is empty, the same start that a first press is linked
    // from.
    QCOMPARE(note.previousFor(1), QString());
    const QString first = presschain::link({}, basicFacts(1));
    QVERIFY(note.write(1, first, {}));
    const QString second = presschain::link(first, basicFacts(2));
    // Each note stores the press, its link and the link it followed. The last is what lets press 2
    // be linked again without building on itself.
    QVERIFY(note.write(2, second, first));
    // Press 2 sent again (a kill before its mark) follows press 1 as it did; press 3, press 2.
    QCOMPARE(note.previousFor(2), first);
    QCOMPARE(note.previousFor(3), second);
    // Each destination has a chain of its own.
    QCOMPARE(ChainNote(home.filePath("rolls.sqlite"), "dest-2").previousFor(3), QString());
    // After clearing, press 3 would start a new chain, as if nothing had been posted to this
    // destination.
    note.clear();
    QCOMPARE(note.previousFor(3), QString());
}

QTEST_GUILESS_MAIN(RoomRulesTest)
#include "RoomRulesTest.moc"
