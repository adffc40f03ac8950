#include "LuckFigures.h"
#include "BasicRoll.h"
#include "PressFacts.h"
#include "SeededSource.h"

#include <QTest>

#include <map>

using namespace statistics;

namespace {

const QDateTime Start = QDateTime::fromString(QStringLiteral("2027-01-02T19:00:00Z"), Qt::ISODate);

PressPick pickOf(PressPick::Span span) {
    PressPick pick;
    pick.span = span;
    return pick;
}

struct Press {
    LoggedPress facts;
    std::vector<LoggedDice> dice;
};

Press basic(qint64 id, QDateTime at, dice::Number target, dice::Results rolled,
            std::optional<qint64> rerollOf = std::nullopt) {
    Press p;
    p.facts.id = id;
    p.facts.at = at;
    p.facts.window = QLatin1StringView(presskeys::Basic);
    p.facts.entries = pressfacts::basicEntries(static_cast<dice::Number>(rolled.size()), target);
    p.facts.rerollOf = rerollOf;
    p.dice = {{QString(), std::move(rolled)}};
    return p;
}

Press special(qint64 id, dice::TestEntries entries, std::vector<LoggedDice> dice) {
    Press p;
    p.facts.id = id;
    p.facts.at = Start.addSecs(id * 60);
    p.facts.window = QLatin1StringView(presskeys::Special);
    p.facts.test = pressfacts::testKey(entries.test);
    p.facts.entries = pressfacts::testEntries(entries);
    p.dice = std::move(dice);
    return p;
}

Press named(qint64 id, const QString& character, const QString& test, dice::Results rolled) {
    Press p = basic(id, Start.addSecs(id * 60), 4, std::move(rolled));
    p.facts.window = QLatin1StringView(presskeys::Character);
    p.facts.test = QLatin1StringView(presskeys::NamedTest);
    p.facts.entries.insert(QStringLiteral("character"), character);
    p.facts.entries.insert(QStringLiteral("test"), test);
    return p;
}

Press normal(qint64 id, bool rerollMaximum, std::vector<LoggedDice> dice) {
    Press p;
    p.facts.id = id;
    p.facts.at = Start.addSecs(id * 60);
    p.facts.window = QLatin1StringView(presskeys::Normal);
    dice::NormalEntries entries{};
    for (const LoggedDice& kind : dice) {
        for (std::size_t k = 0; k < dice::NormalKindCount; ++k) {
            if (pressfacts::normalLabel(k) == kind.label) {
                entries[k] = static_cast<dice::Number>(kind.dice.size());
            }
        }
    }
    p.facts.entries = pressfacts::normalEntries(entries, rerollMaximum);
    p.dice = std::move(dice);
    return p;
}

void feed(LuckFigures& figures, const std::vector<Press>& presses) {
    for (const Press& p : presses) {
        figures.add(p.facts, p.dice);
    }
}

// Each die against its target, one at a time: the successes' distribution without the engine.
std::map<std::int64_t, double> successesByHand(const std::vector<std::pair<int, double>>& dice) {
    std::map<std::int64_t, double> ways{{0, 1.0}};
    for (const auto& [count, p] : dice) {
        for (int d = 0; d < count; ++d) {
            std::map<std::int64_t, double> next;
            for (const auto& [k, chance] : ways) {
                next[k] += chance * (1 - p);
                next[k + 1] += chance * p;
            }
            ways = std::move(next);
        }
    }
    return ways;
}

} // namespace

class LuckFiguresTest : public QObject {
    Q_OBJECT

private slots:
    void knownPressesGiveKnownFigures();
    void eveningEndsAtAPauseOfSixHours_data();
    void eveningEndsAtAPauseOfSixHours();
    void picksByWindowCharacterTestAndDates_data();
    void picksByWindowCharacterTestAndDates();
    void seededDiceLookFairAndOrdinary();
    void keptChancesFollowEachPress();
};

// A press of each kind that chance decides, a re-roll of a known press and one of a press the
// figures never saw, and an old log's row with its words alone.
void LuckFiguresTest::knownPressesGiveKnownFigures() {
    std::vector<Press> presses{
        basic(1, Start, 5, {3, 5, 8, 2}),
        // The 3 and the 2 were rolled again: a 4, and 6 then 5.
        basic(2, Start.addSecs(10), 5, {4, 5, 8, 11}, 1),
        special(3, {dice::TestKind::Opposed, {3, 4}},
                {{QStringLiteral("character1"), {4, 1, 9}},
                 {QStringLiteral("character2"), {3, 3, 2, 1}}}),
        normal(4, false, {{QStringLiteral("d6"), {2, 5}}, {QStringLiteral("d20"), {17}}}),
        special(5, {dice::TestKind::Initiative, {2}}, {{QString(), {6, 1}}}),
        basic(6, Start.addSecs(400), 5, {9, 9}, 999),
        basic(7, Start.addSecs(500), 5, {}),
        // Maximums rolled again: the faces count, the total has no known distribution.
        normal(8, true, {{QStringLiteral("d4"), {7, 2}}}),
        // The re-roll's 4 rolled again, a few presses on: a 1.
        basic(9, Start.addSecs(600), 5, {1, 5, 8, 11}, 2),
        // A re-roll of a press the log did not keep: its dice are not a fresh press's.
        basic(10, Start.addSecs(700), 5, {9, 9, 9}),
    };
    presses[9].facts.reroll = true;
    presses[6].facts.entries = {};
    presses[6].facts.shownEntries = QStringLiteral("4 dice");
    LuckFigures figures(pickOf(PressPick::Span::Everything));
    feed(figures, presses);

    QCOMPARE(figures.picked(), 10);
    QCOMPARE(figures.unknownRerolls(), 2);
    QCOMPARE(figures.unread(), 1);
    const double p5 = 1.0 / 3;
    const double p4 = 1.0 / 2;
    const double p3 = 2.0 / 3;
    // 2 of 4 at 5, 1 of the 2 rolled again and none of the 1 after, 2 of 3 at 4 and 2 of 4 at 3.
    QCOMPARE(figures.successes().rolled, 7);
    QCOMPARE(figures.successes().presses, 4);
    QVERIFY(qFuzzyCompare(figures.successes().expected, 7 * p5 + 3 * p4 + 4 * p3));
    const auto byHand = successesByHand({{7, p5}, {3, p4}, {4, p3}});
    double atMost = 0;
    for (const auto& [k, chance] : byHand) {
        atMost += k <= 7 ? chance : 0.0;
    }
    const dice::Tails tails = figures.successTails();
    QVERIFY2(std::abs(tails.atMost.p - atMost) < 1e-14,
             qPrintable(QString::number(tails.atMost.p)));
    QVERIFY(std::abs(tails.atLeast.p - (1 - atMost + byHand.at(7))) < 1e-14);
    QVERIFY(!tails.atMost.certain && !tails.atLeast.certain);
    // The band 90% of evenings stay in: from the least count with at least 5% at most, to the
    // least with at least 95%.
    std::int64_t low = -1;
    std::int64_t high = -1;
    double sum = 0;
    for (const auto& [k, chance] : byHand) {
        sum += chance;
        low = low < 0 && sum >= 0.05 ? k : low;
        high = high < 0 && sum >= 0.95 ? k : high;
    }
    const double expected = 7 * p5 + 3 * p4 + 4 * p3;
    const auto band = figures.successBand(0.9);
    QVERIFY(qFuzzyCompare(band.first, static_cast<double>(low) - expected));
    QVERIFY(qFuzzyCompare(band.second, static_cast<double>(high) - expected));

    // The d6 of the Normal press and of initiative, and the d20: 7 + 7 + 17.
    QCOMPARE(figures.totals().rolled, 31);
    QCOMPARE(figures.totals().presses, 2);
    QCOMPARE(figures.totals().expected, 4 * 3.5 + 10.5);
    int waysAtMost = 0;
    for (int a = 1; a <= 6; ++a) {
        for (int b = 1; b <= 6; ++b) {
            for (int c = 1; c <= 6; ++c) {
                for (int d = 1; d <= 6; ++d) {
                    for (int e = 1; e <= 20; ++e) {
                        waysAtMost += a + b + c + d + e <= 31 ? 1 : 0;
                    }
                }
            }
        }
    }
    const double totalAtMost = waysAtMost / (6.0 * 6 * 6 * 6 * 20);
    QVERIFY2(std::abs(figures.totalTails().atMost.p - totalAtMost) < 1e-14,
             qPrintable(QStringLiteral("%1 %2").arg(figures.totalTails().atMost.p - totalAtMost)));

    const auto faces = figures.faces();
    QCOMPARE(faces.size(), 3u);
    QCOMPARE(faces[0].sides, 4);
    QCOMPARE(faces[0].counts, (std::vector<std::int64_t>{0, 1, 0, 1}));
    QCOMPARE(faces[1].sides, 6);
    // The first press's 3, 5, 6 and 2; the re-rolls' 4 and 6, and 1, alone; the sides' 4, 1, 6 and
    // 3, 3, 2, 1; the Normal 2 and 5; initiative's 6 and 1.
    QCOMPARE(faces[1].counts, (std::vector<std::int64_t>{4, 3, 3, 2, 2, 4}));
    QCOMPARE(faces[1].fit.rolls, 18);
    QCOMPARE(faces[2].sides, 20);
    QCOMPARE(faces[2].counts[16], 1);
    QCOMPARE(faces[2].fit.rolls, 1);
    QCOMPARE(figures.line().size(), 4u);
    QCOMPARE(figures.line().back().id, 9);
    // The band of the line of luck comes from the binomials' variance.
    QVERIFY(qFuzzyCompare(figures.line().back().variance,
                          7 * p5 * (1 - p5) + 3 * p4 * (1 - p4) + 4 * p3 * (1 - p3)));
    QVERIFY(
        qFuzzyCompare(figures.line().back().rolledLessExpected, 7 - (7 * p5 + 3 * p4 + 4 * p3)));
}

void LuckFiguresTest::eveningEndsAtAPauseOfSixHours_data() {
    QTest::addColumn<qint64>("pause");
    QTest::addColumn<int>("presses");
    constexpr qint64 Hours6 = 6 * 3600 * 1000;
    QTest::newRow("a moment") << qint64{1000} << 3;
    QTest::newRow("just under six hours") << Hours6 - 1 << 3;
    QTest::newRow("six hours") << Hours6 << 1;
    QTest::newRow("a day") << 24 * Hours6 << 1;
}

// Two presses, the pause, then one more: the evening is what follows a pause of six hours.
void LuckFiguresTest::eveningEndsAtAPauseOfSixHours() {
    QFETCH(qint64, pause);
    QFETCH(int, presses);
    const std::vector<Press> log{
        basic(1, Start, 5, {5, 1}),
        basic(2, Start.addSecs(3600), 5, {2, 2}),
        basic(3, Start.addSecs(3600).addMSecs(pause), 5, {7, 1}),
    };
    LuckFigures evening;
    feed(evening, {log[0], log[1]});
    // Chances shown before the pause are none of the new evening's.
    (void)evening.successTails();
    feed(evening, {log[2]});
    QCOMPARE(evening.successSpread().most, 2 * presses);
    QCOMPARE(evening.successes().presses, presses);
    QCOMPARE(evening.successes().rolled, presses == 3 ? 2 : 1);
    QCOMPARE(evening.faces().front().fit.rolls, 2 * presses);
    LuckFigures everything(pickOf(PressPick::Span::Everything));
    feed(everything, log);
    QCOMPARE(everything.successes().presses, 3);
}

void LuckFiguresTest::picksByWindowCharacterTestAndDates_data() {
    QTest::addColumn<PressPick>("pick");
    QTest::addColumn<std::vector<qint64>>("picked");
    const auto pick = [](QString window, QString character, QString test) {
        PressPick p = pickOf(PressPick::Span::Everything);
        p.window = window;
        p.character = character;
        p.test = test;
        return p;
    };
    const QString character = QLatin1StringView(presskeys::Character);
    QTest::newRow("all") << pick({}, {}, {}) << std::vector<qint64>{1, 2, 3, 4, 5};
    QTest::newRow("the Basic window")
        << pick(QLatin1StringView(presskeys::Basic), {}, {}) << std::vector<qint64>{1};
    QTest::newRow("the Character window")
        << pick(character, {}, {}) << std::vector<qint64>{3, 4, 5};
    QTest::newRow("one character")
        << pick({}, QStringLiteral("Ana"), {}) << std::vector<qint64>{3, 5};
    QTest::newRow("one named test")
        << pick({}, {}, QStringLiteral("Pistols")) << std::vector<qint64>{3, 4};
    QTest::newRow("a character's test")
        << pick(character, QStringLiteral("Ana"), QStringLiteral("Pistols"))
        << std::vector<qint64>{3};
    QTest::newRow("the success test")
        << pick({}, {}, QLatin1StringView(presskeys::Success)) << std::vector<qint64>{2};
    PressPick dates = pickOf(PressPick::Span::Dates);
    dates.from = Start.addSecs(120);
    dates.to = Start.addSecs(240);
    QTest::newRow("from the second minute to the fourth") << dates << std::vector<qint64>{2, 3};
    dates.to = {};
    QTest::newRow("from the second minute on") << dates << std::vector<qint64>{2, 3, 4, 5};
}

void LuckFiguresTest::picksByWindowCharacterTestAndDates() {
    QFETCH(PressPick, pick);
    QFETCH(std::vector<qint64>, picked);
    const std::vector<Press> log{
        basic(1, Start, 5, {5}),
        special(2, {dice::TestKind::Success, {1, 5}}, {{QString(), {5}}}),
        named(3, QStringLiteral("Ana"), QStringLiteral("Pistols"), {5}),
        named(4, QStringLiteral("Bo"), QStringLiteral("Pistols"), {5}),
        named(5, QStringLiteral("Ana"), QStringLiteral("Stealth"), {5}),
    };
    LuckFigures figures(pick);
    feed(figures, log);
    std::vector<qint64> got;
    for (const LuckFigures::Point& point : figures.line()) {
        got.push_back(point.id);
    }
    QCOMPARE(got, picked);
}

// Real dice, from the program's generator with a fixed seed: 3000 presses of 6 dice at 5, with
// a re-roll after each tenth. A fair die's faces pass the test, and the evening's successes lie
// within the middle 99.8% of their exact distribution. Counting a re-roll's kept dice again, or
// an open-ended die by its sum, fails both by far.
void LuckFiguresTest::seededDiceLookFairAndOrdinary() {
    SeededSource source;
    LuckFigures figures(pickOf(PressPick::Span::Everything));
    dice::Results rolled;
    qint64 id = 0;
    for (int press = 0; press < 3000; ++press) {
        dice::RollBasic(source, {6, 5}, rolled);
        ++id;
        Press first = basic(id, Start.addSecs(id), 5, rolled);
        figures.add(first.facts, first.dice);
        if (press % 10 == 0) {
            dice::RerollFailures(source, 5, rolled);
            Press again = basic(id + 1, Start.addSecs(id + 1), 5, rolled, id);
            ++id;
            figures.add(again.facts, again.dice);
        }
    }
    const auto faces = figures.faces();
    QCOMPARE(faces.size(), 1u);
    QVERIFY2(faces[0].fit.p > 0.001, qPrintable(QString::number(faces[0].fit.p)));
    QCOMPARE(faces[0].fairness, dice::Fairness::NothingUnusual);
    const dice::Tails tails = figures.successTails();
    QVERIFY2(tails.atMost.p > 0.001 && tails.atLeast.p > 0.001,
             qPrintable(QStringLiteral("%1 %2").arg(tails.atMost.p).arg(tails.atLeast.p)));
}

// The chances asked for after every press, each brought up to date from the last, are those
// worked out once over all the presses: new targets and kinds of die, a large press among small.
void LuckFiguresTest::keptChancesFollowEachPress() {
    SeededSource source;
    std::vector<Press> log;
    for (qint64 id = 1; id <= 60; ++id) {
        const auto target = static_cast<dice::Number>(2 + id % 11);
        const auto count = static_cast<dice::Number>(id == 30 ? 5000 : 1 + id % 7);
        log.push_back(
            basic(id, Start.addSecs(id), target, dice::RollBatch(source, count, 6, true)));
        if (id % 3 == 0) {
            log.push_back(normal(id, false,
                                 {{QStringLiteral("d6"), dice::RollBatch(source, count, 6, false)},
                                  {QStringLiteral("d%1").arg(id % 2 ? 20 : 8),
                                   dice::RollBatch(source, 2, id % 2 ? 20 : 8, false)}}));
        }
    }
    LuckFigures followed(pickOf(PressPick::Span::Everything));
    for (const Press& p : log) {
        followed.add(p.facts, p.dice);
        (void)followed.successTails();
        (void)followed.totalTails();
    }
    LuckFigures once(pickOf(PressPick::Span::Everything));
    feed(once, log);
    for (const auto& [kept, anew] : {std::pair{followed.successSpread(), once.successSpread()},
                                     std::pair{followed.totalSpread(), once.totalSpread()}}) {
        QCOMPARE(kept.least, anew.least);
        QCOMPARE(kept.most, anew.most);
        for (std::int64_t v = anew.low; v <= anew.high(); ++v) {
            const double want = anew.chance[static_cast<std::size_t>(v - anew.low)];
            const double got = v >= kept.low && v <= kept.high()
                                   ? kept.chance[static_cast<std::size_t>(v - kept.low)]
                                   : 0.0;
            QVERIFY2(std::abs(got - want) <= 1e-14 + want * 1e-9,
                     qPrintable(QStringLiteral("%1: %2 for %3").arg(v).arg(got).arg(want)));
        }
    }
    QVERIFY(std::abs(followed.successTails().atMost.p - once.successTails().atMost.p) < 1e-12);
}

QTEST_GUILESS_MAIN(LuckFiguresTest)
#include "LuckFiguresTest.moc"
