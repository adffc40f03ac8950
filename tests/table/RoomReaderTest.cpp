/*
 * Checks reading and posting in a room over real HTTP, against a homeserver that runs in the test
 * itself. Players post presses or the test puts events straight into the room, and what the
 * readers report gathers in lists that the checks compare. Server and readers share the test's
 * event loop, so nothing moves until a check or a post waits; events injected one after another
 * reach the server's list before a reader sees an answer. Several checks depend on that, and on
 * waiting until a poll is held before the next step.
 */
#include "RoomReader.h"
#include "LocalHomeserver.h"
#include "PressChain.h"
#include "RollLog.h"
#include "RoomFacts.h"
#include "TablePress.h"
#include "TableRolls.h"
#include "TableSender.h"

#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace std::chrono_literals;

namespace {

const QString Room = QStringLiteral("!table:127.0.0.1");
const QString Kestrel = QStringLiteral("@kestrel:127.0.0.1");
const QString Ghost = QStringLiteral("@ghost:127.0.0.1");

// A player's program as the room sees it: its own home, its own reader, its own posts.
class Player {
public:
    Player(LocalHomeserver& server, const QString& user,
           RetryRules rules = RetryRules{}.scaled(0.01))
        : m_server(server)
        , m_user(user)
        , m_token(QStringLiteral("token-") + user.section(u':', 0, 0).mid(1))
        , m_rules(rules) {
        server.addUser(m_token, user);
    }

    // A reader of the room from this player's home, as a new run of the program.
    void startReading() {
        // The signals are connected before start, so that no early state is missed. The token file
        // lies in the player's home and outlives the reader, which lets the next one resume. The
        // lists are not emptied here: a test that wants only the new run's entries clears them
        // first.
        m_reader = std::make_unique<RoomReader>(m_rules);
        m_reader->setLongPoll(20s);
        QObject::connect(m_reader.get(), &RoomReader::entriesRead, m_reader.get(),
                         [this](const QList<RoomEntry>& entries) { read += entries; });
        QObject::connect(m_reader.get(), &RoomReader::stateChanged, m_reader.get(),
                         [this](const RoomReaderState& s) { states << s; });
        Destination d;
        d.id = QStringLiteral("room");
        d.kind = Destination::Kind::Matrix;
        d.homeserver = QUrl(m_server.url());
        d.room = room;
        m_reader->start(d, m_token, m_home.filePath(QStringLiteral("table/room-token.json")));
    }
    void stopReading() { m_reader.reset(); }
    // Only the latest state counts, and no state yet means not caught up, so clearing the states
    // makes a test wait for the new run.
    bool caughtUp() const { return !states.isEmpty() && states.back().caughtUp; }

    // Posts the press, linked in this player's chain, and waits for the server's answer.
    bool post(const QJsonObject& facts) {
        // The link moves on before the server has answered. Each post takes a new transaction
        // number, as the server stores a repeated one only once; the other player may use the same
        // numbers.
        const QJsonObject linked = chained(facts, m_link);
        QNetworkRequest request(PostAddress::matrixSend(QUrl(m_server.url()), Room,
                                                        QStringLiteral("txn%1").arg(++m_posts)));
        request.setRawHeader("Authorization", "Bearer " + m_token.toUtf8());
        std::unique_ptr<QNetworkReply> reply(
            m_network.put(request, QJsonDocument(pressContent(linked)).toJson()));
        QSignalSpy finished(reply.get(), &QNetworkReply::finished);
        return finished.wait(5000) && reply->error() == QNetworkReply::NoError;
    }

    // The senders and press ids read, in order.
    QStringList presses() const {
        QStringList seen;
        for (const RoomEntry& e : read) {
            seen << QStringLiteral("%1 %2").arg(e.sender.section(u':', 0, 0)).arg(e.press.id);
        }
        return seen;
    }

    QList<RoomEntry> read;
    QList<RoomReaderState> states;
    // Which room the next startReading() reads. Posts go to Room whatever this holds.
    QString room = Room;

private:
    LocalHomeserver& m_server;
    QString m_user;
    QString m_token;
    RetryRules m_rules;
    // Declared before the reader and so destroyed after it: the folder is there as long as the
    // reader is.
    QTemporaryDir m_home;
    QNetworkAccessManager m_network;
    std::unique_ptr<RoomReader> m_reader;
    QString m_link;
    int m_posts = 0;
};

} // namespace

// Each test makes its own server and players, so none depends on what another left behind.
class RoomReaderTest : public QObject {
    Q_OBJECT

private slots:
    void playersSeeEachOthersPostsInOrder();
    void restartResumesWithoutDoubles();
    void firstStartGoesBackFurther();
    void rateLimitWaitedOutAsAsked();
    void failuresTriedAgainWithGrowingWaits();
    void hostileRoomRefused();
    void senderPostsCheckOutAcrossRuns();
};

void RoomReaderTest::playersSeeEachOthersPostsInOrder() {
    LocalHomeserver server;
    QVERIFY(server.start());
    Player kestrel(server, Kestrel);
    Player ghost(server, Ghost);
    kestrel.startReading();
    ghost.startReading();
    QTRY_VERIFY(kestrel.caughtUp() && ghost.caughtUp());
    // Both readers wait on the server for what comes.
    QTRY_COMPARE(server.held(), 2);
    // Each post waits for its answer before the next is made, which fixes the room's order. Both
    // players use the ids 1 and 2, so only the sender tells their presses apart.
    QVERIFY(kestrel.post(basicFacts(1)));
    QVERIFY(ghost.post(basicFacts(1)));
    QVERIFY(kestrel.post(basicFacts(2)));
    QVERIFY(ghost.post(initiativeFacts(2, "Ghost", 12, 6)));
    const QStringList inOrder{"@kestrel 1", "@ghost 1", "@kestrel 2", "@ghost 2"};
    QTRY_COMPARE(kestrel.presses(), inOrder);
    QTRY_COMPARE(ghost.presses(), inOrder);
    // Each post follows its player's chain.
    ChainChecker checker;
    for (const RoomEntry& e : kestrel.read) {
        QCOMPARE(e.kind, RoomEntry::Kind::Press);
        QVERIFY(checker.add({e.sender, e.press.id, e.press.rerollOf, e.press.chain, e.press.facts})
                    .empty());
    }
    // Each read asks for this room's messages alone, with the player's own token.
    const auto syncs = server.requestsTo("/sync");
    // Without a request the loop below would check nothing and pass.
    QVERIFY(!syncs.isEmpty());
    for (const auto& sync : syncs) {
        const QJsonObject filter =
            QJsonDocument::fromJson(
                sync.query.queryItemValue("filter", QUrl::FullyDecoded).toUtf8())
                .object();
        QCOMPARE(filter["room"]["rooms"].toArray(), QJsonArray{Room});
        QCOMPARE(filter["room"]["timeline"]["types"].toArray(), QJsonArray{"m.room.message"});
        QVERIFY(sync.authorization == "Bearer token-kestrel" ||
                sync.authorization == "Bearer token-ghost");
    }
    QCOMPARE(server.requestsTo("/sync").back().query.queryItemValue("timeout"), "20000");
}

void RoomReaderTest::restartResumesWithoutDoubles() {
    LocalHomeserver server;
    QVERIFY(server.start());
    Player kestrel(server, Kestrel);
    Player ghost(server, Ghost);
    const QString elsewhere = QStringLiteral("!elsewhere:127.0.0.1");
    server.inject(elsewhere, messageEvent("$e1", Kestrel, pressContent(basicFacts(1))));
    for (int id = 1; id <= 3; ++id) {
        QVERIFY(kestrel.post(basicFacts(id)));
    }
    ghost.startReading();
    QTRY_COMPARE(ghost.read.size(), 3);
    QTRY_VERIFY(ghost.caughtUp());
    ghost.stopReading();
    QVERIFY(kestrel.post(basicFacts(4)));
    QVERIFY(kestrel.post(basicFacts(5)));
    // Entries and states of the first run must go, or the checks below would pass or fail on them.
    ghost.read.clear();
    ghost.states.clear();
    ghost.startReading();
    QTRY_COMPARE(ghost.presses(), (QStringList{"@kestrel 4", "@kestrel 5"}));
    // Nothing read before comes again while the reader goes on.
    QTRY_VERIFY(ghost.caughtUp());
    QVERIFY(kestrel.post(basicFacts(6)));
    QTRY_COMPARE(ghost.presses(), (QStringList{"@kestrel 4", "@kestrel 5", "@kestrel 6"}));
    // The token kept is this room's: another room is read from its start.
    ghost.stopReading();
    ghost.read.clear();
    // The home and its token file stay the same. The event elsewhere is the server's first, at
    // position 0, while seven events now stand in the list: resuming from the kept position would
    // give nothing.
    ghost.room = elsewhere;
    ghost.startReading();
    QTRY_COMPARE(ghost.presses(), QStringList{"@kestrel 1"});
}

void RoomReaderTest::firstStartGoesBackFurther() {
    LocalHomeserver server;
    QVERIFY(server.start());
    Player kestrel(server, Kestrel);
    Player ghost(server, Ghost);
    // Twenty more than the two reads together should give, so ids 1 to 20 must stay unread and the
    // entries start at 21.
    constexpr int Posted = 2 * RoomReader::FirstMessages + 20;
    for (int id = 1; id <= Posted; ++id) {
        server.inject(Room, messageEvent(QStringLiteral("$%1").arg(id), Kestrel,
                                         pressContent(basicFacts(id))));
        // Another room's and another kind's events are not read.
        server.inject(
            QStringLiteral("!other:x"),
            messageEvent(QStringLiteral("$o%1").arg(id), Kestrel, pressContent(basicFacts(id))));
    }
    // The room's newest event, but of a kind the filter leaves out: it must not take one of the
    // places under the limit.
    server.inject(Room, {{"type", "m.room.member"},
                         {"event_id", "$m"},
                         {"sender", Kestrel},
                         {"origin_server_ts", 1},
                         {"content", QJsonObject{}}});
    ghost.startReading();
    QTRY_VERIFY(ghost.caughtUp());
    QStringList expected;
    for (int id = Posted - 2 * RoomReader::FirstMessages + 1; id <= Posted; ++id) {
        expected << QStringLiteral("@kestrel %1").arg(id);
    }
    QCOMPARE(ghost.presses(), expected);
    const auto back = server.requestsTo("/messages");
    QCOMPARE(back.size(), 1);
    // Each id put two events into the list, this room's first, so press n stands at 2 * (n - 1).
    // The oldest press of the first answer is Posted - FirstMessages + 1, which gives this
    // position.
    QCOMPARE(back[0].query.queryItemValue("from"),
             QStringLiteral("s%1").arg(2 * (Posted - RoomReader::FirstMessages)));
}

void RoomReaderTest::rateLimitWaitedOutAsAsked() {
    LocalHomeserver server;
    QVERIFY(server.start());
    // Backoff alone would try again after 10 ms; the server asks for 400.
    RetryRules rules;
    rules.first = 10ms;
    rules.margin = 0ms;
    Player ghost(server, Ghost, rules);
    server.refuse(2, 400);
    ghost.startReading();
    QTRY_VERIFY(ghost.caughtUp());
    const auto syncs = server.requestsTo("/sync");
    // The count is checked before the indexing below; a long poll may have come after the third
    // read.
    QVERIFY(syncs.size() >= 3);
    QCOMPARE(syncs[0].status, 429);
    QCOMPARE(syncs[1].status, 429);
    QCOMPARE(syncs[2].status, 200);
    QVERIFY2(syncs[1].at - syncs[0].at >= 400,
             qPrintable(QString::number(syncs[1].at - syncs[0].at)));
    QVERIFY(syncs[2].at - syncs[1].at >= 400);
    QCOMPARE(ghost.states[1].problem, RoomReaderState::Problem::RateLimited);
    QVERIFY(ghost.states[1].nextTry.isValid());
    QCOMPARE(ghost.states.back().problem, RoomReaderState::Problem::None);
}

void RoomReaderTest::failuresTriedAgainWithGrowingWaits() {
    LocalHomeserver server;
    QVERIFY(server.start());
    RetryRules rules;
    rules.first = 100ms;
    Player ghost(server, Ghost, rules);
    // A 503 names no wait, so the times between tries come from the reader's own rules.
    server.refuse(3, 0, 503);
    ghost.startReading();
    QTRY_VERIFY_WITH_TIMEOUT(ghost.caughtUp(), 10000);
    const auto syncs = server.requestsTo("/sync");
    QVERIFY(syncs.size() >= 4);
    QCOMPARE(syncs[3].status, 200);
    // Each wait doubles the one before: 100, 200, 400 ms.
    for (int i = 1; i < 4; ++i) {
        // The shift gives 100, 200 and 400 for i = 1, 2 and 3. Only the least wait is checked, so
        // a slow machine does not fail the test.
        const qint64 waited = syncs[i].at - syncs[i - 1].at;
        QVERIFY2(waited >= (100 << (i - 1)),
                 qPrintable(QStringLiteral("try %1 after %2 ms").arg(i).arg(waited)));
    }
    QCOMPARE(ghost.states[1].problem, RoomReaderState::Problem::ServerError);
    QCOMPARE(ghost.states[1].status, 503);
    QVERIFY(ghost.caughtUp());
}

void RoomReaderTest::hostileRoomRefused() {
    LocalHomeserver server;
    QVERIFY(server.start());
    Player ghost(server, Ghost);
    ghost.startReading();
    QTRY_VERIFY(ghost.caughtUp());
    QTRY_COMPARE(server.held(), 1);
    // An answer past the limit is dropped, and read again.
    server.padNextSync(RoomReader::AnswerBytes + 1);
    server.inject(Room, messageEvent("$huge", Kestrel,
                                     {{"msgtype", "m.text"}, {"body", QString(70'000, u'w')}}));
    // The id is text where a number belongs, and the refusal must name that field.
    server.inject(Room, messageEvent("$types", Kestrel, pressContent([] {
                                         QJsonObject facts = basicFacts(1);
                                         facts["id"] = "1";
                                         return facts;
                                     }())));
    // The sender holds a right-to-left override, which must be gone from the name read. The text
    // must come from body, not from the HTML beside it.
    server.inject(Room, messageEvent("$html", QString::fromUtf16(u"@\u202Eleh:x"),
                                     {{"msgtype", "m.text"},
                                      {"body", "hi"},
                                      {"format", "org.matrix.custom.html"},
                                      {"formatted_body", "<script>steal()</script>"}}));
    QTRY_COMPARE(ghost.read.size(), 3);
    QCOMPARE(ghost.read[0].kind, RoomEntry::Kind::Refused);
    QCOMPARE(ghost.read[0].refusal, RoomEntry::Refusal::TooLarge);
    QCOMPARE(ghost.read[1].kind, RoomEntry::Kind::Refused);
    QCOMPARE(ghost.read[1].where, "org.kestrovane.press.id");
    QCOMPARE(ghost.read[2].kind, RoomEntry::Kind::Text);
    QCOMPARE(ghost.read[2].sender, "@leh:x");
    QCOMPARE(ghost.read[2].text, "hi");
    // A later success replaces this state as the latest, so the whole list is searched.
    const bool droppedOnce =
        std::any_of(ghost.states.cbegin(), ghost.states.cend(),
                    [](const auto& s) { return s.problem == RoomReaderState::Problem::TooLarge; });
    QVERIFY(droppedOnce);
    // A flood while the program was away gives its newest alone, whatever the server sends.
    ghost.stopReading();
    server.ignoreLimit();
    ghost.read.clear();
    for (int id = 1; id <= 3 * RoomReader::EntriesAnAnswer; ++id) {
        server.inject(Room, messageEvent(QStringLiteral("$f%1").arg(id), Kestrel,
                                         pressContent(basicFacts(id))));
    }
    ghost.startReading();
    QTRY_VERIFY(!ghost.read.isEmpty());
    // Of three times the allowed number only the last third is kept: the ids from 2 *
    // EntriesAnAnswer + 1 on.
    QCOMPARE(ghost.read.size(), RoomReader::EntriesAnAnswer);
    QCOMPARE(ghost.read.front().press.id, 2 * RoomReader::EntriesAnAnswer + 1);
    QCOMPARE(ghost.read.back().press.id, 3 * RoomReader::EntriesAnAnswer);
    // Events given again are read once.
    QTRY_COMPARE(server.held(), 1);
    ghost.read.clear();
    // The next event wakes the held poll with the last three flood events before it, so four come
    // and one is new. Waiting until a poll is held again makes sure the reader is done with that
    // answer.
    server.giveAgain(3);
    server.inject(Room, messageEvent("$last", Kestrel, pressContent(basicFacts(1000))));
    QTRY_VERIFY(!ghost.read.isEmpty());
    QTRY_COMPARE(server.held(), 1);
    QCOMPARE(ghost.presses(), QStringList{"@kestrel 1000"});
}

void RoomReaderTest::senderPostsCheckOutAcrossRuns() {
    LocalHomeserver server;
    QVERIFY(server.start());
    server.addUser("syt_kestrel", Kestrel);
    Player ghost(server, Ghost);
    ghost.startReading();
    QTRY_VERIFY(ghost.caughtUp());
    QTemporaryDir home;
    const QString logPath = home.filePath("rolls.sqlite");
    Destination table;
    table.id = "dest-1";
    table.kind = Destination::Kind::Matrix;
    table.homeserver = QUrl(server.url());
    table.room = Room;
    RetryRules rules;
    rules.first = 50ms;
    rules.settle = 10ms;
    // One run of the program: a new log on the same file and a new sender, both gone at the end.
    // Each flag says whether posting is on for one press; "dest-1" must match the destination's
    // id.
    const auto run = [&](const std::vector<bool>& posted) {
        RollLog log(logPath);
        log.setKeepWait(30s);
        TableSender sender(rules);
        sender.setLog(log);
        sender.setPlayer("Kestrel");
        sender.setDestination(table, "syt_kestrel");
        for (const bool on : posted) {
            log.setPostingTo(on ? QStringList{"dest-1"} : QStringList{});
            log.record(tablePress(3));
        }
        log.flush();
        sender.wake();
        // Counted before the wait, while the ghost has read nothing of this run. The wait stays
        // inside so that the sender lives until its posts have arrived.
        const auto expected = ghost.read.size() + std::count(posted.begin(), posted.end(), true);
        QTRY_COMPARE(ghost.read.size(), expected);
    };
    // Presses 3 and 4 made with posting off; a new run of the program goes on with the chain.
    run({true, true, false, false, true});
    run({true});
    QCOMPARE(ghost.presses(),
             (QStringList{"@kestrel 1", "@kestrel 2", "@kestrel 5", "@kestrel 6"}));
    TableRolls rolls;
    rolls.add(ghost.read);
    std::vector<ChainFinding> found;
    for (const auto& roll : rolls.rolls()) {
        QVERIFY(!roll.entry.press.chain.isEmpty());
        found.insert(found.end(), roll.findings.begin(), roll.findings.end());
    }
    // The one finding is the gap from 3 to 4 that press 5 shows. Press 6, from the second run,
    // adds none, so the chain was carried over from the log.
    QCOMPARE(found.size(), 1u);
    QCOMPARE(found[0].kind, ChainFinding::Kind::Gap);
    QCOMPARE(found[0].from, 3);
    QCOMPARE(found[0].to, 4);
}

// A QCoreApplication is enough: the tests need an event loop but no display.
QTEST_GUILESS_MAIN(RoomReaderTest)
#include "RoomReaderTest.moc"
