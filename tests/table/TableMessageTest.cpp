// What a press looks like at the table, as a player reads it in the chat: each window's press
// in words, a name said once, the services' limits kept whatever the dice, and a Matrix event
// that a client shows and a program reads.
#include "TableMessage.h"
#include "PressFacts.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QTest>
#include <QTranslator>

// QTest's addColumn and QFETCH handle a column by its metatype, and a whole logged press is such a
// column here. The macro has to stand at global scope, so it cannot move into the namespace below.
Q_DECLARE_METATYPE(LogReader::Full)

namespace {

// Builds a logged press by hand, so no log is needed. The id and the time are fixed because
// expected texts name them, such as the footer "Press 7". The outcome is taken as given and not
// checked against the dice, so a caller must keep the two in step where its text depends on both.
LogReader::Full press(const char* window, const char* test, const QJsonObject& entries,
                      const QJsonObject& outcome, std::vector<LoggedDice> dice) {
    LogReader::Full full;
    full.press.id = 7;
    full.press.at = QDateTime(QDate(2026, 12, 24), QTime(18, 0), Qt::UTC);
    full.press.window = QLatin1StringView(window);
    full.press.test = QLatin1StringView(test);
    full.press.entries = entries;
    full.press.outcome = outcome;
    full.dice = std::move(dice);
    return full;
}

// 9, 5 and 4 reach the target of 4, which makes the three successes. The 9 is a six rolled on to 6
// + 3, and the test of the dice's stories relies on it.
LogReader::Full basic() {
    return press(presskeys::Basic, "", pressfacts::basicEntries(6, 4),
                 pressfacts::successOutcome(3), {{QString(), {9, 5, 4, 3, 2, 1}}});
}

// Works on its own copy and keeps the id at 7, so the press names 6 as the one it re-rolls.
// Entries and dice stay as they were. The outcome passed in decides how much the text can say
// about the gain.
LogReader::Full rerolled(LogReader::Full full, const QJsonObject& outcome) {
    full.press.rerollOf = full.press.id - 1;
    full.press.outcome = outcome;
    return full;
}

// Kestrel's Pistols against 4, with a standing +2 and the test's own −2.
QJsonObject pistols() {
    // The modifiers cancel out, 4 + 2 − 2 = 4, so target equals base and yet the text must still
    // show the sum. The six dice are six for the test and none from a pool. The reasons do not
    // appear in the expected line, only the values.
    return {{"character", "Kestrel"},
            {"test", "Pistols"},
            {"dice", 6},
            {"testDice", 6},
            {"poolDice", 0},
            {"base", 4},
            {"target", 4},
            {"modifiers",
             QJsonArray{QJsonObject{{"reason", "Smartlink"}, {"value", 2}, {"standing", true}},
                        QJsonObject{{"reason", "Dusk"}, {"value", -2}}}}};
}

// 7, 5 and 4 reach the target of 4, hence three successes.
LogReader::Full character() {
    return press(presskeys::Character, presskeys::NamedTest, pistols(),
                 pressfacts::successOutcome(3), {{QString(), {7, 5, 4, 3, 2, 1}}});
}

// Reaction 5 and the dice 5 and 6 make 16, and the second pass comes ten lower, at 6.
LogReader::Full initiative() {
    return press(presskeys::Character, presskeys::Initiative,
                 {{"character", "Kestrel"}, {"reaction", 5}, {"dice", 2}},
                 {{"total", 16}, {"passes", QJsonArray{16, 6}}}, {{QString(), {5, 6}}});
}

// Reads the sent bytes back as a receiver would. Bytes that are no JSON object give an empty one,
// so a lookup yields an empty value and the comparison fails instead of crashing.
QJsonObject webhook(const LogReader::Full& full, const QString& player) {
    return QJsonDocument::fromJson(TableMessage::webhookBody(full, player)).object();
}

QJsonObject matrix(const LogReader::Full& full, const QString& player) {
    return QJsonDocument::fromJson(TableMessage::matrixBody(full, player)).object();
}

// A body without embeds gives an empty object here, not an error.
QJsonObject embedOf(const QJsonObject& body) {
    return body.value(QStringLiteral("embeds"))[0].toObject();
}

// What the service counts against the embed's 6,000 characters.
qsizetype embedLength(const QJsonObject& embed) {
    // size() counts UTF-16 units, so an emoji counts as two and the sum is never lower than the
    // number of code points.
    qsizetype length =
        embed.value(QStringLiteral("title")).toString().size() +
        embed.value(QStringLiteral("description")).toString().size() +
        embed.value(QStringLiteral("footer"))[QStringLiteral("text")].toString().size();
    // An embed without fields gives an empty array, and the loop adds nothing.
    for (const QJsonValue field : embed.value(QStringLiteral("fields")).toArray()) {
        length += field[QStringLiteral("name")].toString().size() +
                  field[QStringLiteral("value")].toString().size();
    }
    return length;
}

// The dice a cut list shows and the count it gives of the rest: "9, 5 … and 32,765 more".
std::pair<qsizetype, qint64> shownAndRest(const QString& listed) {
    // The dice are counted by the ", " between them. A story such as "8 (6+2)" holds no comma, so
    // it stays one die. A list without an ellipsis is whole and leaves no rest.
    const qsizetype ellipsis = listed.indexOf(u'…');
    if (ellipsis < 0) {
        return {listed.split(QStringLiteral(", ")).size(), 0};
    }
    const QString shown = listed.left(ellipsis).trimmed();
    QString rest = listed.mid(ellipsis);
    // The count is written with group separators, which toLongLong would not take. "… and 32,765
    // more" becomes 32765, and with the two dice shown before it that makes 32767.
    rest.remove(QRegularExpression(QStringLiteral("[^0-9]")));
    return {shown.isEmpty() ? 0 : shown.split(QStringLiteral(", ")).size(), rest.toLongLong()};
}

} // namespace

// Qt Test runs the private slots as tests, and first calls the slot of the same name ending in
// _data to fill its rows. The tests share no state: each builds its own presses, and the one for
// other languages puts the default locale and the translator back before it compares.
class TableMessageTest : public QObject {
    Q_OBJECT

private slots:
    void eachWindowsPressReadsAtAGlance_data();
    void eachWindowsPressReadsAtAGlance();
    void diceAreShownAsTheWindowShowsThem();
    void webhookFieldsKeepTheirLimits_data();
    void webhookFieldsKeepTheirLimits();
    void matrixEventIsFormattedAndCarriesTheFacts();
    void matrixEventStaysWithinItsSizeWithEveryDie();
    void otherLanguages_data();
    void otherLanguages();
};

// Each row holds a press, the player's name as entered and the words expected from both services.
// The Matrix line is the name, the title and the webhook's content joined together, so a change of
// wording usually touches several columns of a row.
void TableMessageTest::eachWindowsPressReadsAtAGlance_data() {
    QTest::addColumn<LogReader::Full>("full");
    QTest::addColumn<QString>("player");
    // The webhook's username, embed title and content; the Matrix body's first line.
    QTest::addColumn<QString>("username");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("content");
    QTest::addColumn<QString>("line");

    QTest::newRow("basic") << basic() << "Kestrel"
                           << "Kestrel"
                           << "Basic Shadowrun Rolls"
                           << "6 dice, target 4 → 3 successes"
                           << "Kestrel: Basic Shadowrun Rolls — 6 dice, target 4 → 3 successes";
    // A name of blanks counts as no name. This press has no character to speak for it either, so
    // the program's own name takes the place.
    QTest::newRow("basic, no player name")
        << basic() << "  "
        << "Kestrovane"
        << "Basic Shadowrun Rolls"
        << "6 dice, target 4 → 3 successes"
        << "Kestrovane: Basic Shadowrun Rolls — 6 dice, target 4 → 3 successes";
    // The d6 make 3 + 6 = 9 and the d20 adds 17, which gives 26. Only the overall figures are
    // said; the totals of each kind stay in the outcome.
    QTest::newRow("normal")
        << press(presskeys::Normal, "", {{"d6", 2}, {"d20", 1}, {"rerollMaximum", true}},
                 {{"total", 26}, {"highest", 17}, {"d6.total", 9}, {"d20.total", 17}},
                 {{"d6", {3, 6}}, {"d20", {17}}})
        << "Kestrel"
        << "Kestrel"
        << "Normal Dice Rolls"
        << "d6: 2, d20: 1, maximums rolled again → Overall total 26, highest 17"
        << "Kestrel: Normal Dice Rolls — d6: 2, d20: 1, maximums rolled again → Overall total "
           "26, highest 17";
    // Only the 6 reaches 5. The row also holds the singular, "1 success".
    QTest::newRow("success test")
        << press(presskeys::Special, presskeys::Success, {{"dice", 5}, {"target", 5}},
                 pressfacts::successOutcome(1), {{QString(), {6, 2, 3, 1, 4}}})
        << "Kestrel"
        << "Kestrel"
        << "Special Shadowrun Rolls: Success Test"
        << "5 dice, target 5 → 1 success"
        << "Kestrel: Special Shadowrun Rolls: Success Test — 5 dice, target 5 → 1 success";
    // The difference is the winner's lead: 2 successes, 1 more than the other side. The two lists
    // of dice are told apart by their labels.
    QTest::newRow("opposed")
        << press(presskeys::Special, presskeys::Opposed, {{"attribute1", 3}, {"attribute2", 2}},
                 {{"winner", 2}, {"successes", 2}, {"difference", 1}},
                 {{"character1", {4, 1, 1}}, {"character2", {5, 6}}})
        << "Kestrel"
        << "Kestrel"
        << "Special Shadowrun Rolls: Opposed Test"
        << "Attribute 1: 3, attribute 2: 2 → Character 2 wins with 2 successes, 1 more"
        << "Kestrel: Special Shadowrun Rolls: Opposed Test — Attribute 1: 3, attribute 2: 2 → "
           "Character 2 wins with 2 successes, 1 more";
    QTest::newRow("open")
        << press(presskeys::Special, presskeys::Open, {{"dice", 3}}, {{"highest", 14}},
                 {{QString(), {14, 2, 5}}})
        << "Kestrel"
        << "Kestrel"
        << "Special Shadowrun Rolls: Open Test"
        << "3 dice → Highest die 14"
        << "Kestrel: Special Shadowrun Rolls: Open Test — 3 dice → Highest die 14";
    // The test's key is the same as in the character's initiative below, but the window differs.
    // That alone changes the title and makes the result read "Total 9" instead of a number with
    // its passes.
    QTest::newRow("initiative, the special window's")
        << press(presskeys::Special, presskeys::Initiative, {{"dice", 2}}, {{"total", 9}},
                 {{QString(), {4, 5}}})
        << "Kestrel"
        << "Kestrel"
        << "Special Shadowrun Rolls: Initiative"
        << "2 dice → Total 9"
        << "Kestrel: Special Shadowrun Rolls: Initiative — 2 dice → Total 9";
    QTest::newRow("initiative, a character's, with its passes")
        << initiative() << "Kestrel"
        << "Kestrel"
        << "Initiative"
        << "Reaction 5, 2 dice → 16 — acts at 16, 6"
        << "Kestrel: Initiative — Reaction 5, 2 dice → 16 — acts at 16, 6";
    // Only the outcome is changed, while the reaction and dice would still add up to 16. The
    // expected 0 shows that the text repeats the logged outcome and does not work it out again.
    LogReader::Full slow = initiative();
    slow.press.outcome = {{"total", 0}, {"passes", QJsonArray{}}};
    QTest::newRow("initiative in no pass")
        << slow << "Kestrel"
        << "Kestrel"
        << "Initiative"
        << "Reaction 5, 2 dice → 0 — acts in no pass"
        << "Kestrel: Initiative — Reaction 5, 2 dice → 0 — acts in no pass";
    QTest::newRow("character test, the player of its name")
        << character() << "Kestrel"
        << "Kestrel"
        << "Pistols"
        << "6 dice, target 4 + 2 − 2 = 4 → 3 successes"
        << "Kestrel: Pistols — 6 dice, target 4 + 2 − 2 = 4 → 3 successes";
    // With no player to name, the character's name becomes the username, and the words are the
    // same as in the row above.
    QTest::newRow("character test, no player name")
        << character() << ""
        << "Kestrel"
        << "Pistols"
        << "6 dice, target 4 + 2 − 2 = 4 → 3 successes"
        << "Kestrel: Pistols — 6 dice, target 4 + 2 − 2 = 4 → 3 successes";
    // When player and character differ, the username keeps the player, the title takes in the
    // character, and the Matrix line joins the two with "as".
    QTest::newRow("character test, another player")
        << character() << "Alice"
        << "Alice"
        << "Kestrel: Pistols"
        << "6 dice, target 4 + 2 − 2 = 4 → 3 successes"
        << "Alice as Kestrel: Pistols — 6 dice, target 4 + 2 − 2 = 4 → 3 successes";
    // 3 − 3 would be 0, but a target is held at 2, so the text gives the floor and the result in
    // place of "= 0". The modifier has neither reason nor standing, and its value is enough for
    // the sum.
    LogReader::Full floored = character();
    floored.press.entries[QStringLiteral("base")] = 3;
    floored.press.entries[QStringLiteral("target")] = 2;
    floored.press.entries[QStringLiteral("modifiers")] = QJsonArray{QJsonObject{{"value", -3}}};
    QTest::newRow("character test held at its least target")
        << floored << "Kestrel"
        << "Kestrel"
        << "Pistols"
        << "6 dice, target 3 − 3, never below 2: 2 → 3 successes"
        << "Kestrel: Pistols — 6 dice, target 3 − 3, never below 2: 2 → 3 successes";
    // Without modifiers there is no sum to show, and the target stands as a single number.
    LogReader::Full plain = character();
    plain.press.entries[QStringLiteral("modifiers")] = QJsonArray{};
    QTest::newRow("character test without modifiers")
        << plain << "Kestrel"
        << "Kestrel"
        << "Pistols"
        << "6 dice, target 4 → 3 successes"
        << "Kestrel: Pistols — 6 dice, target 4 → 3 successes";
    // Nine successes now and five before, so 9 − 5 = 4 more.
    QTest::newRow("re-roll")
        << rerolled(basic(), pressfacts::rerollOutcome(9, 5)) << "Kestrel"
        << "Kestrel"
        << "Basic Shadowrun Rolls"
        << "6 dice, target 4 → Re-roll: 4 more successes, 9 in all"
        << "Kestrel: Basic Shadowrun Rolls — 6 dice, target 4 → Re-roll: 4 more successes, 9 "
           "in all";
    // 4 − 3 = 1 more success, in the singular. The inserted karmaCost is what brings "for 2 Karma"
    // into the text; the row above has no such key and no such words.
    QJsonObject karma = pressfacts::rerollOutcome(4, 3);
    karma.insert(QStringLiteral("karmaCost"), 2);
    QTest::newRow("karma re-roll")
        << rerolled(character(), karma) << "Kestrel"
        << "Kestrel"
        << "Pistols"
        << "6 dice, target 4 + 2 − 2 = 4 → Re-roll for 2 Karma: 1 more success, 4 in all"
        << "Kestrel: Pistols — 6 dice, target 4 + 2 − 2 = 4 → Re-roll for 2 Karma: 1 more "
           "success, 4 in all";
    // This outcome carries no earlier number of successes, so no gain can be given and the text
    // keeps to the total of 9.
    QTest::newRow("re-roll of an older log")
        << rerolled(basic(), pressfacts::successOutcome(9)) << "Kestrel"
        << "Kestrel"
        << "Basic Shadowrun Rolls"
        << "6 dice, target 4 → Re-roll: 9 successes"
        << "Kestrel: Basic Shadowrun Rolls — 6 dice, target 4 → Re-roll: 9 successes";
}

void TableMessageTest::eachWindowsPressReadsAtAGlance() {
    QFETCH(LogReader::Full, full);
    QFETCH(QString, player);
    QFETCH(QString, username);
    QFETCH(QString, title);
    QFETCH(QString, content);
    QFETCH(QString, line);
    const QJsonObject hook = webhook(full, player);
    QCOMPARE(hook.value(QStringLiteral("username")).toString(), username);
    QCOMPARE(embedOf(hook).value(QStringLiteral("title")).toString(), title);
    QCOMPARE(hook.value(QStringLiteral("content")).toString(), content);
    const QJsonObject event = matrix(full, player);
    // Only the first line is compared here. The dice follow on the lines after it and have their
    // own tests.
    QCOMPARE(event.value(QStringLiteral("body")).toString().section(u'\n', 0, 0), line);
}

void TableMessageTest::diceAreShownAsTheWindowShowsThem() {
    // One list in the description, each open-ended die with its story.
    QCOMPARE(embedOf(webhook(basic(), QStringLiteral("Kestrel")))
                 .value(QStringLiteral("description"))
                 .toString(),
             QStringLiteral("Dice: 9 (6+3), 5, 4, 3, 2, 1"));
    // Two sides beside each other; an initiative's sixes are no story.
    LogReader::Full opposed =
        press(presskeys::Special, presskeys::Opposed, {{"attribute1", 3}, {"attribute2", 0}},
              {{"winner", 1}, {"successes", 1}, {"difference", 1}},
              {{"character1", {8, 1, 1}}, {"character2", {}}});
    const QJsonObject embed = embedOf(webhook(opposed, QString()));
    // Comparing the whole array also fixes the order of the sides and that they stand inline. An
    // attribute of 0 rolls nothing, and its field says "no dice" instead of staying empty.
    QCOMPARE(embed.value(QStringLiteral("fields")).toArray(),
             (QJsonArray{
                 QJsonObject{{"name", "Character 1"}, {"value", "8 (6+2), 1, 1"}, {"inline", true}},
                 QJsonObject{{"name", "Character 2"}, {"value", "no dice"}, {"inline", true}}}));
    // The fields already hold both lists, so there is no description beside them.
    QVERIFY(!embed.contains(QStringLiteral("description")));
    QCOMPARE(matrix(initiative(), QString()).value(QStringLiteral("body")).toString(),
             QStringLiteral("Kestrel: Initiative — Reaction 5, 2 dice → 16 — acts at 16, 6\n"
                            "Dice: 5, 6"));
    QCOMPARE(embedOf(webhook(basic(), QString()))
                 .value(QStringLiteral("footer"))[QStringLiteral("text")]
                 .toString(),
             QStringLiteral("Press 7"));
}

// The rows strain different limits: a very long list, long stories, many fields at once and long
// names.
void TableMessageTest::webhookFieldsKeepTheirLimits_data() {
    QTest::addColumn<LogReader::Full>("full");
    QTest::addColumn<QString>("player");
    // The parentheses matter: they make 32767 dice that show 3, where braces would make a list of
    // two dice. No 3 reaches the target of 4, so the outcome has 0 successes.
    const dice::Results most(32767, 3);
    QTest::newRow("32767 dice") << press(presskeys::Basic, "", pressfacts::basicEntries(32767, 4),
                                         pressfacts::successOutcome(0), {{QString(), most}})
                                << "Kestrel";
    // Stories of a hundred rolls: the count of dice is not what fills a field.
    const dice::Results high(32767, 600);
    // Each field has its own limit, and the two together must also fit the embed's limit as a
    // whole.
    QTest::newRow("long stories, two sides")
        << press(presskeys::Special, presskeys::Opposed,
                 {{"attribute1", 32767}, {"attribute2", 32767}},
                 {{"winner", 0}, {"successes", 32767}, {"difference", 0}},
                 {{"character1", high}, {"character2", high}})
        << "Kestrel";
    // One list for each kind gives the embed its greatest number of fields here, so keeping each
    // field short is not enough: their sum has to fit too. The label names the dice and also keys
    // the count, so both come from normalLabel.
    std::vector<LoggedDice> everyKind;
    QJsonObject counts{{"rerollMaximum", true}};
    for (std::size_t kind = 0; kind < dice::NormalKindCount; ++kind) {
        everyKind.push_back({pressfacts::normalLabel(kind), high});
        counts.insert(pressfacts::normalLabel(kind), 32767);
    }
    QTest::newRow("every kind of the normal window")
        << press(presskeys::Normal, "", counts, {{"total", 1e12}, {"highest", 600}}, everyKind)
        << "Kestrel";
    // Names as long as a character keeps them, and a player's as long as the window takes.
    LogReader::Full named = character();
    // The player is not the character, so the title wants both names: 200 + 2 + 200 = 402
    // characters before it is cut.
    named.press.entries[QStringLiteral("character")] = QString(200, u'K');
    named.press.entries[QStringLiteral("test")] = QString(200, u'P');
    // The emoji is a surrogate pair, so 41 of them take 82 UTF-16 units. A cut after an odd unit
    // would leave half a character, which the test's isValidUtf16 check finds.
    QTest::newRow("the longest names") << named << QStringLiteral("😀").repeated(41);
}

void TableMessageTest::webhookFieldsKeepTheirLimits() {
    QFETCH(LogReader::Full, full);
    QFETCH(QString, player);
    const QJsonObject body = webhook(full, player);
    const QJsonObject embed = embedOf(body);
    QVERIFY(body.value(QStringLiteral("username")).toString().size() <=
            TableMessage::UsernameChars);
    QVERIFY(body.value(QStringLiteral("content")).toString().size() <= TableMessage::ContentChars);
    QVERIFY(embed.value(QStringLiteral("title")).toString().size() <= TableMessage::TitleChars);
    QVERIFY(embedLength(embed) <= TableMessage::EmbedChars);
    // A cut name keeps each character whole.
    QVERIFY(body.value(QStringLiteral("username")).toString().isValidUtf16());
    // Collects the lists from the description or the fields in the order of full.dice, so that the
    // same index below means the same dice.
    QStringList lists;
    if (embed.contains(QStringLiteral("description"))) {
        const QString description = embed.value(QStringLiteral("description")).toString();
        QVERIFY(description.size() <= TableMessage::DescriptionChars);
        // Drops the label before the first ": ", leaving just the dice to be counted.
        lists << description.section(QStringLiteral(": "), 1);
    }
    for (const QJsonValue field : embed.value(QStringLiteral("fields")).toArray()) {
        QVERIFY(field[QStringLiteral("value")].toString().size() <= TableMessage::FieldValueChars);
        lists << field[QStringLiteral("value")].toString();
    }
    // Must come before the loop: a missing list fails here, and the index into full.dice stays in
    // range.
    QCOMPARE(lists.size(), qsizetype(full.dice.size()));
    for (qsizetype i = 0; i < lists.size(); ++i) {
        // Every die is shown or counted among those not shown.
        const auto [shown, rest] = shownAndRest(lists[i]);
        // A list cut down to nothing but a count would fit the limit but tell the reader nothing,
        // so at least one die must show. The message is kept to 80 characters because a list can
        // be very long.
        QVERIFY2(shown > 0, qPrintable(lists[i].left(80)));
        QCOMPARE(shown + rest, qint64(full.dice[std::size_t(i)].dice.size()));
    }
}

void TableMessageTest::matrixEventIsFormattedAndCarriesTheFacts() {
    LogReader::Full full = character();
    // Names come from the user and may look like markup. The plain body must repeat them as typed,
    // while the formatted one must escape them.
    full.press.entries[QStringLiteral("character")] = QStringLiteral("<b>Kes&trel</b>");
    full.press.entries[QStringLiteral("test")] = QStringLiteral("<img src=x onerror=alert(1)>");
    // Only the dice are replaced. The text still says three successes, as the outcome does,
    // although two dice could not give them.
    full.dice = {{QString(), {13, 2}}};
    const QJsonObject event = matrix(full, QStringLiteral("Alice <3"));
    QCOMPARE(event.value(QStringLiteral("msgtype")).toString(), QStringLiteral("m.text"));
    QCOMPARE(event.value(QStringLiteral("format")).toString(),
             QStringLiteral("org.matrix.custom.html"));
    QCOMPARE(event.value(QStringLiteral("body")).toString(),
             QStringLiteral("Alice <3 as <b>Kes&trel</b>: <img src=x onerror=alert(1)> — 6 dice, "
                            "target 4 + 2 − 2 = 4 → 3 successes\nDice: 13 (6+6+1), 2"));
    // The only tags are the message's own: strong around the name and the result, and a br where
    // the plain body has a line break. The & in the name turns into &amp; once, not twice.
    QCOMPARE(event.value(QStringLiteral("formatted_body")).toString(),
             QStringLiteral("<strong>Alice &lt;3</strong> as &lt;b&gt;Kes&amp;trel&lt;/b&gt;: "
                            "&lt;img src=x onerror=alert(1)&gt; — 6 dice, target 4 + 2 − 2 = 4 → "
                            "<strong>3 successes</strong><br>Dice: 13 (6+6+1), 2"));
    const QJsonObject facts = event.value(QStringLiteral("org.kestrovane.press")).toObject();
    QCOMPARE(facts.value(QStringLiteral("id")).toInteger(), 7);
    QCOMPARE(facts.value(QStringLiteral("window")).toString(), QStringLiteral("character"));
    QCOMPARE(facts.value(QStringLiteral("test")).toString(), QStringLiteral("named"));
    // The facts keep what the words leave out, such as the modifiers' reasons, and the names stand
    // unescaped, since this is data and not HTML.
    QCOMPARE(facts.value(QStringLiteral("entries")).toObject(), full.press.entries);
    QCOMPARE(facts.value(QStringLiteral("outcome")).toObject(), full.press.outcome);
    QCOMPARE(facts.value(QStringLiteral("dice")).toArray(),
             (QJsonArray{QJsonObject{
                 {"label", ""}, {"sides", 6}, {"count", 2}, {"results", QJsonArray{13, 2}}}}));
}

void TableMessageTest::matrixEventStaysWithinItsSizeWithEveryDie() {
    dice::Results one(32767);
    dice::Results two(32767);
    for (std::size_t i = 0; i < one.size(); ++i) {
        // Runs through 1 to 6 over and over, so most dice take a single digit.
        one[i] = dice::DieResult(i % 6 + 1);
        // Gives each die of the second list a value of its own, so a shifted or reordered list
        // shows up in the comparison below. The values have at least three digits and long
        // stories, so this list takes far more room than the first.
        two[i] = dice::DieResult(600 + i);
    }
    const LogReader::Full full = press(presskeys::Special, presskeys::Opposed,
                                       {{"attribute1", 32767}, {"attribute2", 32767}},
                                       {{"winner", 0}, {"successes", 5461}, {"difference", 0}},
                                       {{"character1", one}, {"character2", two}});
    const QByteArray sent = TableMessage::matrixBody(full, QStringLiteral("Kestrel"));
    // The limit is in bytes of the body as sent. A character such as "…" takes three bytes in
    // UTF-8, so counting characters would come out too low.
    QVERIFY2(sent.size() <= TableMessage::MatrixContentBytes, QByteArray::number(sent.size()));
    const QJsonObject event = QJsonDocument::fromJson(sent).object();
    const QStringList lines = event.value(QStringLiteral("body")).toString().split(u'\n');
    // One line for the summary and one for each side. The check also makes lines[2] below exist.
    QCOMPARE(lines.size(), 3);
    const auto [shown, rest] = shownAndRest(lines[2].section(QStringLiteral(": "), 1));
    QCOMPARE(shown + rest, 32767);
    // The facts carry each list's count, and its first dice as they were rolled.
    const QJsonArray lists =
        event.value(QStringLiteral("org.kestrovane.press"))[QStringLiteral("dice")].toArray();
    QCOMPARE(lists.size(), 2);
    for (int list = 0; list < 2; ++list) {
        const dice::Results& rolled = list == 0 ? one : two;
        QCOMPARE(lists[list][QStringLiteral("count")].toInt(), 32767);
        const QJsonArray results = lists[list][QStringLiteral("results")].toArray();
        // Without this, an event that made room by throwing away its results would pass, as the
        // loop below would have nothing to compare.
        QVERIFY(results.size() > 1000);
        for (qsizetype i = 0; i < results.size(); ++i) {
            QCOMPARE(results[i].toInteger(), rolled[std::size_t(i)]);
        }
    }
}

// The presses come from the same helpers as the English rows, so only the words differ. The
// language names both the translation file and the locale.
void TableMessageTest::otherLanguages_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<LogReader::Full>("full");
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("content");
    QTest::newRow("German, a character's test")
        << "de" << character()
        << "Kestrel: Pistols — 6 Würfel, Mindestwurf 4 + 2 − 2 = 4 → 3 Erfolge"
        << "6 Würfel, Mindestwurf 4 + 2 − 2 = 4 → 3 Erfolge";
    QTest::newRow("German, a re-roll")
        << "de" << rerolled(basic(), pressfacts::rerollOutcome(9, 5))
        << "Kestrel: Einfache Shadowrun-Würfe — 6 Würfel, Mindestwurf 4 → Nachwurf: 4 Erfolge "
           "mehr, 9 insgesamt"
        << "6 Würfel, Mindestwurf 4 → Nachwurf: 4 Erfolge mehr, 9 insgesamt";
    // The colon after the name belongs to the translation too: French sets a space before it.
    QTest::newRow("French, a character's initiative")
        << "fr" << initiative() << "Kestrel : Initiative — Réaction 5, 2 dés → 16 — agit à 16, 6"
        << "Réaction 5, 2 dés → 16 — agit à 16, 6";
    QTest::newRow("French, another player's test")
        << "fr" << character()
        << "Alice en tant que Kestrel : Pistols — 6 dés, seuil 4 + 2 − 2 = 4 → 3 succès"
        << "6 dés, seuil 4 + 2 − 2 = 4 → 3 succès";
}

void TableMessageTest::otherLanguages() {
    QFETCH(QString, language);
    QFETCH(LogReader::Full, full);
    QFETCH(QString, line);
    QFETCH(QString, content);
    QTranslator translation;
    // Comes before the global changes, so a translation that fails to load ends the test with
    // nothing to put back.
    QVERIFY(translation.load(QStringLiteral(KESTROVANE_QM_DIR "/kestrovane_%1.qm").arg(language)));
    QCoreApplication::installTranslator(&translation);
    // A default-made QLocale is a copy of the current default, which is what has to be restored.
    const QLocale before;
    QLocale::setDefault(QLocale(language));
    // The player is read off the expected line, so a row for another player must begin with
    // "Alice".
    const QString player = line.startsWith(QStringLiteral("Alice")) ? QStringLiteral("Alice")
                                                                    : QStringLiteral("Kestrel");
    const QString body = matrix(full, player).value(QStringLiteral("body")).toString();
    const QString said = webhook(full, player).value(QStringLiteral("content")).toString();
    // Both texts are made by now. QCOMPARE returns from the function when it fails, so restoring
    // after it could leave later tests in the wrong language.
    QLocale::setDefault(before);
    QCoreApplication::removeTranslator(&translation);
    QCOMPARE(body.section(u'\n', 0, 0), line);
    QCOMPARE(said, content);
}

// The guiless main makes a QCoreApplication, which the translator needs, and asks for no display.
// The moc file is included because the Q_OBJECT class lives in this source file.
QTEST_GUILESS_MAIN(TableMessageTest)
#include "TableMessageTest.moc"
