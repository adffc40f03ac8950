/*
 * Runs a TableSender against a TableReceiver on the loopback interface and checks what the service
 * was sent, what it showed and what the log still holds. Presses are queued in a temporary log,
 * the sender is given the log and then a destination, and the event loop is turned until the
 * expected outcome or a deadline. The receiver works in the test's own thread, so it answers only
 * while that loop turns. A receiver has to be started before its url is used. One test runs the
 * sender as a separate process instead, so that it can be killed in the middle of a post.
 */
#include "TablePress.h"
#include "TableReceiver.h"

#include "Destination.h"
#include "PressFacts.h"
#include "PressOutbox.h"
#include "RetryRules.h"
#include "RollLog.h"
#include "TableMessage.h"
#include "TableSender.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QScopeGuard>
#include <QSet>
#include <QSignalSpy>
#include <QSslCertificate>
#include <QSslKey>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>

using namespace std::chrono_literals;

namespace {

// Fast enough for a test, in the same shape as the program's.
RetryRules quickRules() {
    RetryRules rules;
    // With doubling, the waits run 50, 100, 200 and then 400 ms, where they stay.
    rules.first = 50ms;
    rules.longest = 400ms;
    // A receiver that keeps silent costs a test at least this long before the sender gives up on
    // the answer.
    rules.answerWithin = 300ms;
    return rules;
}

// The id is the one Queued records its presses for; under another id the sender would find nothing
// waiting. Only a Matrix destination carries its server and room here, since the other kinds have
// their whole address in the secret.
Destination destinationOf(Destination::Kind kind, const TableReceiver& receiver) {
    Destination d{QStringLiteral("dest-1"), kind, QStringLiteral("Table"), {}, {}};
    if (kind == Destination::Kind::Matrix) {
        d.homeserver = QUrl(receiver.url(QString()));
        // The slash and the dots make every Matrix post from here exercise the escaping of the
        // room in the path.
        d.room = QStringLiteral("!room/../x:127.0.0.1");
    }
    return d;
}

// What counts as secret depends on the kind: Matrix has an access token beside a known address,
// while for a webhook or an endpoint the address itself is the secret. The receiver must be
// listening by now, since its port is part of the url.
QString secretOf(Destination::Kind kind, const TableReceiver& receiver) {
    switch (kind) {
    case Destination::Kind::Matrix:
        return QStringLiteral("syt_token");
    case Destination::Kind::Endpoint:
        return receiver.url(QStringLiteral("/press"));
    case Destination::Kind::Webhook:
        break;
    }
    return receiver.url(QStringLiteral("/hook"));
}

// A log with count presses waiting to be posted to dest-1.
struct Queued {
    // Declared before the log on purpose: members are built in this order and destroyed in
    // reverse, so the directory exists when the log opens its file and outlives the log that uses
    // it.
    QTemporaryDir dir;
    RollLog log{dir.filePath(QStringLiteral("rolls.sqlite"))};
    explicit Queued(int count) {
        log.setKeepWait(30s);
        // Set before any press is recorded, so that each one is queued for this destination. A
        // count of 0 leaves a log that is ready to post but empty.
        log.setPostingTo({QStringLiteral("dest-1")});
        for (int i = 1; i <= count; ++i) {
            log.record(tablePress(i));
        }
        // waiting() opens the file by its path, apart from this log object, so the presses have to
        // be written out before a test counts them.
        log.flush();
    }
    QString path() const { return log.path(); }
    // A new outbox on every call reads what the file holds, not what a sender remembers, so this
    // shows what was really committed.
    int waiting() const { return PressOutbox(path()).waiting(QStringLiteral("dest-1")); }
    // The notes of posts being sent, beside the log.
    QStringList notes() const {
        return QDir(dir.path()).entryList({QStringLiteral("*.sending-*")}, QDir::Files);
    }
};

// Turns the event loop until done, for up to ms; whether it came. A wait that fails ends
// there, where QTRY_* waits twice as long again to say whether more time would have done.
template <typename Done> bool eventually(Done done, int ms = 5000) {
    // The condition is tried before the deadline is looked at, so it is tested at least once. Many
    // callers ignore the result and compare the values afterwards, because a failed comparison
    // prints what was actually there.
    QDeadlineTimer deadline(ms);
    while (!done()) {
        if (deadline.hasExpired()) {
            return false;
        }
        // qWait processes events while it waits; a plain sleep would stall the receiver, and no
        // answer would ever come.
        QTest::qWait(10);
    }
    return true;
}

// Compared with shown(), this checks content, order and absence of repeats at once. upTo(3) is 1,
// 2, 3, and upTo(0) is empty.
QList<qint64> upTo(qint64 count) {
    QList<qint64> ids;
    for (qint64 i = 1; i <= count; ++i) {
        ids << i;
    }
    return ids;
}

} // namespace

class TableSenderTest : public QObject {
    Q_OBJECT

private slots:
    void deliversEachKindInOrder_data();
    void deliversEachKindInOrder();
    void waitsOutFaultsThenDelivers_data();
    void waitsOutFaultsThenDelivers();
    void refusedPostWaitsAndSaysWhy();
    void redirectIsNotFollowed_data();
    void redirectIsNotFollowed();
    void unreachableServerThenUp();
    void postsWaitingSurviveARestart();
    void killedMidSendShowsNoneTwice_data();
    void killedMidSendShowsNoneTwice();
    void untrustedCertificateIsRefused();
    void noSecretNoPost();
    void postsWaitForPressesToPause();
    void aWebhookPostIsNotedUntilAnswered();
    void aBurstKeepsToTheBucket();
    void aSlowAnswerIsWaitedFor();
    void countsFollowTheLogWhileWaiting();
};

void TableSenderTest::deliversEachKindInOrder_data() {
    QTest::addColumn<Destination::Kind>("kind");
    QTest::newRow("webhook") << Destination::Kind::Webhook;
    QTest::newRow("matrix") << Destination::Kind::Matrix;
    QTest::newRow("endpoint") << Destination::Kind::Endpoint;
}

void TableSenderTest::deliversEachKindInOrder() {
    QFETCH(Destination::Kind, kind);
    TableReceiver receiver;
    QVERIFY(receiver.start());
    Queued queued(5);
    TableSender sender(quickRules());
    QSignalSpy delivered(&sender, &TableSender::delivered);
    sender.setPlayer(QStringLiteral("Kestrel"));
    sender.setLog(queued.log);
    sender.setDestination(destinationOf(kind, receiver), secretOf(kind, receiver));
    eventually([&] { return receiver.shown() == upTo(5); }, 10000);
    QCOMPARE(receiver.shown(), upTo(5));
    // The receiver shows a press before the sender has heard the answer, so the signals trail what
    // is shown and need a wait of their own.
    eventually([&] { return delivered.count() == 5; });
    QCOMPARE(delivered.count(), 5);
    QCOMPARE(queued.waiting(), 0);
    // Once every post is answered, no note of a post being sent may be left beside the log.
    QCOMPARE(queued.notes(), QStringList());
    const TableReceiver::Post& first = receiver.posts().first();
    // Each kind has its own form on the wire, so the first post is checked for the method, headers
    // and fields that belong to its kind.
    switch (kind) {
    case Destination::Kind::Webhook:
        QCOMPARE(first.method, QByteArray("POST"));
        QCOMPARE(first.json.value(QStringLiteral("username")).toString(),
                 QStringLiteral("Kestrel"));
        QCOMPARE(first.json.value(QStringLiteral("embeds"))[0][QStringLiteral("title")].toString(),
                 QStringLiteral("Basic Shadowrun Rolls"));
        // An open-ended die's story is told: 15 is 6 + 6 + 3.
        QVERIFY(first.json.value(QStringLiteral("embeds"))[0][QStringLiteral("description")]
                    .toString()
                    .contains(QStringLiteral("15 (6+6+3)")));
        break;
    case Destination::Kind::Matrix:
        QCOMPARE(first.method, QByteArray("PUT"));
        QCOMPARE(first.authorization, QByteArray("Bearer syt_token"));
        // The room is one path segment, whatever it holds.
        QVERIFY2(first.path.startsWith(QStringLiteral(
                     "/_matrix/client/v3/rooms/%21room%2F..%2Fx%3A127.0.0.1/send/m.room.message/")),
                 qPrintable(first.path));
        QCOMPARE(first.json.value(QStringLiteral("msgtype")).toString(), QStringLiteral("m.text"));
        break;
    case Destination::Kind::Endpoint:
        QCOMPARE(first.json.value(QStringLiteral("player")).toString(), QStringLiteral("Kestrel"));
        QCOMPARE(
            first.json.value(QStringLiteral("dice"))[0][QStringLiteral("results")].toArray().size(),
            4);
        // The die that came to 15 reaches an endpoint as its separate rolls, 6, 6 and 3, rather
        // than as text.
        QCOMPARE(first.json
                     .value(QStringLiteral(
                         "dice"))[0][QStringLiteral("stories")][0][QStringLiteral("rolls")]
                     .toArray(),
                 QJsonArray({6, 6, 3}));
        // The transaction is given both in the body and in the header, and the two must agree for
        // an endpoint to recognise a repeat by either.
        QCOMPARE(first.json.value(QStringLiteral("txn")).toString().toLatin1(),
                 first.idempotencyKey);
        break;
    }
    // No secret is ever written into a post's body.
    for (const auto& post : receiver.posts()) {
        QVERIFY(!QJsonDocument(post.json).toJson().contains("syt_token"));
        QVERIFY(!QJsonDocument(post.json).toJson().contains("/hook"));
    }
}

// Each row scripts the faults that come before success, the problem the sender must report, and
// the least time from the first post to the first one that succeeds.
void TableSenderTest::waitsOutFaultsThenDelivers_data() {
    QTest::addColumn<QList<TableReceiver::Answer>>("answers");
    QTest::addColumn<int>("problem");
    QTest::addColumn<int>("atLeastMs");
    using P = DestinationState::Problem;
    using A = TableReceiver::Answer;
    // One second is longer than the 400 ms bound of quickRules, so this also checks that a wait
    // the service asks for is not cut to the backoff's bound.
    QTest::newRow("429 Retry-After")
        << QList<A>{A::status_(429, {}, {{"Retry-After", "1"}})} << int(P::RateLimited) << 1000;
    QTest::newRow("429 retry_after")
        << QList<A>{A::status_(429, R"({"retry_after": 0.7})")} << int(P::RateLimited) << 700;
    QTest::newRow("429 retry_after_ms")
        << QList<A>{A::status_(429, R"({"errcode":"M_LIMIT_EXCEEDED","retry_after_ms": 600})")}
        << int(P::RateLimited) << 600;
    // No wait is asked for here, so the backoff decides: 50 ms after the first fault and 100 ms
    // after the second make 150.
    QTest::newRow("500 then 503") << QList<A>{A::status_(500), A::status_(503)}
                                  << int(P::ServerError) << 150;
    // The least time is answerWithin, 300 ms: the sender cannot try again before it has given up
    // on the first answer.
    QTest::newRow("never answers") << QList<A>{A::silence()} << int(P::NoAnswer) << 300;
}

void TableSenderTest::waitsOutFaultsThenDelivers() {
    QFETCH(QList<TableReceiver::Answer>, answers);
    QFETCH(int, problem);
    QFETCH(int, atLeastMs);
    TableReceiver receiver;
    QVERIFY(receiver.start());
    // script() takes an initializer list, which a QList does not convert to, so the answers are
    // added one at a time.
    for (const auto& answer : answers) {
        receiver.script({answer});
    }
    Queued queued(3);
    TableSender sender(quickRules());
    QList<DestinationState> states;
    connect(&sender, &TableSender::stateChanged, this,
            [&](const QString&, const DestinationState& state) { states << state; });
    sender.setLog(queued.log);
    sender.setDestination(destinationOf(Destination::Kind::Webhook, receiver),
                          secretOf(Destination::Kind::Webhook, receiver));
    eventually([&] { return receiver.shown() == upTo(3); }, 10000);
    QCOMPARE(receiver.shown(), upTo(3));
    // The first press waited as long as it was asked to, or as the backoff said.
    // The first post's next try waited as long as it was asked to, or as the backoff said,
    // from the answer that asked: never a few milliseconds early.
    const qint64 waited = receiver.posts().at(answers.size()).at - receiver.posts().at(0).at;
    QVERIFY2(waited >= atLeastMs, qPrintable(QString::number(waited)));
    // Looks for the first state that tells the problem, since the later ones report recovery.
    const auto told = std::find_if(states.begin(), states.end(), [&](const DestinationState& s) {
        return int(s.problem) == problem;
    });
    QVERIFY(told != states.end());
    // All three still wait: a fault on the first press holds back those behind it, which keeps
    // them in order.
    QCOMPARE(told->waiting, 3);
    QVERIFY(told->nextTry.isValid());
    eventually([&] { return queued.waiting() == 0; });
    QCOMPARE(queued.waiting(), 0);
    // The problem must be cleared once the posts go through, not left standing beside an empty
    // queue.
    QCOMPARE(states.last().problem, DestinationState::Problem::None);
}

void TableSenderTest::refusedPostWaitsAndSaysWhy() {
    TableReceiver receiver;
    QVERIFY(receiver.start());
    // Two refusals are scripted, so that the second try is refused as well and cannot be mistaken
    // for a delivery.
    receiver.script({TableReceiver::Answer::status_(401), TableReceiver::Answer::status_(401)});
    Queued queued(2);
    RetryRules rules = quickRules();
    // An hour keeps a timed retry out of the test, so the second post can be put down to giving
    // the destination again.
    rules.longest = 1h;
    TableSender sender(rules);
    QSignalSpy states(&sender, &TableSender::stateChanged);
    sender.setLog(queued.log);
    const Destination d = destinationOf(Destination::Kind::Webhook, receiver);
    sender.setDestination(d, secretOf(Destination::Kind::Webhook, receiver));
    // The signal carries the destination's id and then its state, so argument 1 is the state. The
    // wait itself is verified, because the lines below read the last state and need one to exist.
    QVERIFY(eventually([&] {
        return !states.isEmpty() && states.last().at(1).value<DestinationState>().problem ==
                                        DestinationState::Problem::Refused;
    }));
    const auto state = states.last().at(1).value<DestinationState>();
    QCOMPARE(state.status, 401);
    QCOMPARE(receiver.posts().size(), 1);
    // Given again (a new token, say), it is tried at once.
    sender.setDestination(d, secretOf(Destination::Kind::Webhook, receiver));
    eventually([&] { return receiver.posts().size() == 2; });
    QCOMPARE(receiver.posts().size(), 2);
    QCOMPARE(receiver.posts().at(1).answered, 401);
}

// By HTTP's rules 307 repeats the method and the body at the new address, while clients commonly
// turn a POST into a GET after 301 or 302. A follower could therefore behave differently in each
// row.
void TableSenderTest::redirectIsNotFollowed_data() {
    QTest::addColumn<int>("status");
    QTest::newRow("301") << 301;
    QTest::newRow("302") << 302;
    QTest::newRow("307") << 307;
}

// A post goes only to the address the player gave, wherever its server points.
void TableSenderTest::redirectIsNotFollowed() {
    QFETCH(int, status);
    TableReceiver receiver;
    QVERIFY(receiver.start());
    // Both paths are on the same receiver, so a redirect that was followed would be recorded here
    // as a second post.
    receiver.redirect(QStringLiteral("/moved"), status, QStringLiteral("/hook"));
    Queued queued(1);
    RetryRules rules = quickRules();
    rules.longest = 1h;
    TableSender sender(rules);
    QSignalSpy states(&sender, &TableSender::stateChanged);
    sender.setLog(queued.log);
    sender.setDestination(destinationOf(Destination::Kind::Webhook, receiver),
                          receiver.url(QStringLiteral("/moved")));
    // Ends as soon as either is seen: a followed post is a second one, to /hook.
    eventually([&] {
        return receiver.posts().size() > 1 ||
               (!states.isEmpty() && states.last().at(1).value<DestinationState>().problem ==
                                         DestinationState::Problem::Refused);
    });
    QCOMPARE(receiver.posts().size(), 1);
    QCOMPARE(receiver.posts().first().path, QStringLiteral("/moved"));
    const auto state = states.last().at(1).value<DestinationState>();
    QCOMPARE(state.problem, DestinationState::Problem::Refused);
    // The redirect's own status is reported, so the player can see what the server said.
    QCOMPARE(state.status, status);
    QCOMPARE(state.waiting, 1);
    QVERIFY(receiver.shown().isEmpty());
    // The press stays queued; a redirect counts neither as delivery nor as a reason to drop it.
    QCOMPARE(queued.waiting(), 1);
}

void TableSenderTest::unreachableServerThenUp() {
    // A receiver that lives only for this block finds a free port and gives it up again, leaving
    // an address on this machine where nothing listens.
    quint16 port = 0;
    {
        TableReceiver probe;
        port = probe.start();
    }
    QVERIFY(port != 0);
    Queued queued(2);
    TableSender sender(quickRules());
    QSignalSpy states(&sender, &TableSender::stateChanged);
    sender.setLog(queued.log);
    Destination d{
        QStringLiteral("dest-1"), Destination::Kind::Webhook, QStringLiteral("T"), {}, {}};
    sender.setDestination(d, QStringLiteral("http://127.0.0.1:%1/hook").arg(port));
    eventually([&] {
        return !states.isEmpty() && states.last().at(1).value<DestinationState>().problem ==
                                        DestinationState::Problem::Unreachable;
    });
    QCOMPARE(queued.waiting(), 2);
    TableReceiver receiver;
    // The server must come up on the very port the sender has been trying. Should something else
    // have taken it meanwhile, the test fails here rather than in the wait below.
    QCOMPARE(receiver.start(port), port);
    eventually([&] { return receiver.shown() == upTo(2); }, 10000);
    QCOMPARE(receiver.shown(), upTo(2));
}

void TableSenderTest::postsWaitingSurviveARestart() {
    TableReceiver receiver;
    QVERIFY(receiver.start());
    Queued queued(4);
    // The first post is held without an answer, so the sender is destroyed while it cannot know
    // whether the press was taken.
    receiver.script({TableReceiver::Answer::silence()});
    {
        TableSender sender(quickRules());
        sender.setLog(queued.log);
        sender.setDestination(destinationOf(Destination::Kind::Endpoint, receiver),
                              secretOf(Destination::Kind::Endpoint, receiver));
        eventually([&] { return receiver.posts().size() == 1; });
        QCOMPARE(receiver.posts().size(), 1);
    }
    // A press leaves the queue only for an answer, so the one in flight still counts: four, not
    // three.
    QCOMPARE(queued.waiting(), 4);
    TableSender again(quickRules());
    again.setLog(queued.log);
    again.setDestination(destinationOf(Destination::Kind::Endpoint, receiver),
                         secretOf(Destination::Kind::Endpoint, receiver));
    eventually([&] { return receiver.shown() == upTo(4); }, 10000);
    QCOMPARE(receiver.shown(), upTo(4));
    // The post sent again is the same transaction, so the endpoint can tell.
    QCOMPARE(receiver.posts().at(0).idempotencyKey, receiver.posts().at(1).idempotencyKey);
}

// The columns after taken are what three kills among 30 presses must come to: presses shown, posts
// received, and presses reported as maybe posted.
void TableSenderTest::killedMidSendShowsNoneTwice_data() {
    QTest::addColumn<Destination::Kind>("kind");
    QTest::addColumn<bool>("taken");
    QTest::addColumn<int>("shown");
    QTest::addColumn<int>("posts");
    QTest::addColumn<int>("said");
    // A Matrix server knows a transaction sent again: the post is sent again, shown once.
    QTest::newRow("matrix, taken") << Destination::Kind::Matrix << true << 30 << 33 << 0;
    // The interrupted posts were not shown the first time, but each is sent again: 30 presses and
    // 3 repeats make 33 posts, with all 30 shown.
    QTest::newRow("matrix, not taken") << Destination::Kind::Matrix << false << 30 << 33 << 0;
    // A webhook cannot tell: a post that may have been shown is said so, not sent again.
    QTest::newRow("webhook, taken") << Destination::Kind::Webhook << true << 30 << 30 << 3;
    // The three interrupted presses are neither shown nor sent again, which leaves 27 shown from
    // 30 posts and 3 reported. This is the price of not showing a press twice.
    QTest::newRow("webhook, not taken") << Destination::Kind::Webhook << false << 27 << 30 << 3;
}

// Killed as a post arrives, before the sender hears its answer: every earlier one was
// answered and must have its mark committed, or it would be sent again. The service either
// took the post (shown, its answer lost with the sender) or not (the connection dropped).
void TableSenderTest::killedMidSendShowsNoneTwice() {
    QFETCH(Destination::Kind, kind);
    QFETCH(bool, taken);
    QFETCH(int, shown);
    QFETCH(int, posts);
    QFETCH(int, said);
    TableReceiver receiver;
    QVERIFY(receiver.start());
    // Decides whether a post that is held counts as taken: when true it is shown although its
    // sender never hears so.
    receiver.showsHeld = taken;
    Queued queued(30);
    const bool matrix = kind == Destination::Kind::Matrix;
    // The poster takes these by position: the log, the kind, then the address or the server, and
    // the room, which is empty for a webhook.
    const QStringList arguments{queued.path(),
                                matrix ? QStringLiteral("matrix") : QStringLiteral("webhook"),
                                matrix ? receiver.url(QString()) : secretOf(kind, receiver),
                                destinationOf(kind, receiver).room};
    QProcess poster;
    // Ended whatever fails here: a poster left running holds the test's output open.
    const auto ended = qScopeGuard([&] {
        poster.kill();
        poster.waitForFinished();
    });
    int kills = 0;
    receiver.onPost = [&](const TableReceiver::Post&) {
        // The count reads 6, 13 and 20 at the three kills, so each run has posted several presses
        // before it dies. SIGKILL cannot be caught: no destructor or handler runs, and only what
        // was already written to disk is left for the next run.
        if (receiver.posts().size() % 7 == 6 && kills < 3 && poster.state() == QProcess::Running) {
            ::kill(pid_t(poster.processId()), SIGKILL);
            ++kills;
            // Holds this post unanswered. Answering it would be pointless, as its sender is
            // already dead.
            return true;
        }
        return false;
    };
    QByteArray told;
    // Three runs end in a kill and a fourth can finish the queue; the fifth is spare. The bound
    // keeps a poster that makes no progress from being started for ever.
    for (int run = 0; run < 5 && queued.waiting() > 0; ++run) {
        poster.start(QStringLiteral(TABLE_POSTER), arguments);
        QVERIFY(poster.waitForStarted());
        // Either the process has ended, killed from onPost, or nothing waits any more. The second
        // condition is needed because a poster need not exit by itself when its queue is empty.
        QVERIFY(eventually(
            [&] { return poster.state() != QProcess::Running || queued.waiting() == 0; }, 20000));
        poster.kill();
        // Waiting for the end before reading collects everything the process wrote.
        poster.waitForFinished();
        // Gathered over all the runs, since a press left in doubt by one run is reported by a
        // later one.
        told += poster.readAllStandardError();
    }
    QCOMPARE(kills, 3);
    QCOMPARE(queued.waiting(), 0);
    const QList<qint64> seen = receiver.shown();
    qInfo("%s: %lld posts, %lld shown, %lld told as maybe posted", QTest::currentDataTag(),
          qint64(receiver.posts().size()), qint64(seen.size()),
          qint64(told.count("may have been posted")));
    QCOMPARE(seen.size(), shown);
    // Sorted order alone would let equal neighbours pass, so the set's size below checks for
    // repeats.
    QVERIFY(std::is_sorted(seen.begin(), seen.end()));
    QCOMPARE(qsizetype(QSet<qint64>(seen.begin(), seen.end()).size()), seen.size());
    QCOMPARE(receiver.posts().size(), posts);
    QCOMPARE(told.count("may have been posted"), said);
}

void TableSenderTest::untrustedCertificateIsRefused() {
    // Without a TLS library the receiver cannot speak https, so there is nothing to test.
    if (!QSslSocket::supportsSsl()) {
        QSKIP("No TLS library");
    }
    const auto read = [](const char* name) {
        QFile file(QStringLiteral(TLS_DIR "/") + QLatin1StringView(name));
        file.open(QIODevice::ReadOnly);
        return file.readAll();
    };
    TableReceiver receiver;
    // Set up before start(), so that the port speaks TLS from its first connection.
    receiver.sslSetup(QSslCertificate(read("server.pem")), QSslKey(read("server.key"), QSsl::Rsa));
    const quint16 port = receiver.start();
    QVERIFY(port != 0);
    Queued queued(2);
    const Destination d{
        QStringLiteral("dest-1"), Destination::Kind::Webhook, QStringLiteral("T"), {}, {}};
    const QString url = QStringLiteral("https://127.0.0.1:%1/hook").arg(port);
    {
        TableSender sender(quickRules());
        QSignalSpy states(&sender, &TableSender::stateChanged);
        sender.setLog(queued.log);
        sender.setDestination(d, url);
        QVERIFY(eventually([&] {
            return !states.isEmpty() && states.last().at(1).value<DestinationState>().problem ==
                                            DestinationState::Problem::Certificate;
        }));
        // The certificate is judged during the handshake, before any request is sent, so the
        // receiver has seen no press.
        QVERIFY(receiver.shown().isEmpty());
    }
    TableSender trusting(quickRules());
    // The authority is added before the destination is given, because posting may begin from then
    // on. The presses refused above are still queued, and the same address now works.
    trusting.addCaCertificates({QSslCertificate(read("ca.pem"))});
    trusting.setLog(queued.log);
    trusting.setDestination(d, url);
    eventually([&] { return receiver.shown() == upTo(2); }, 10000);
    QCOMPARE(receiver.shown(), upTo(2));
}

void TableSenderTest::noSecretNoPost() {
    TableReceiver receiver;
    QVERIFY(receiver.start());
    Queued queued(1);
    TableSender sender(quickRules());
    QSignalSpy states(&sender, &TableSender::stateChanged);
    sender.setLog(queued.log);
    sender.setDestination(destinationOf(Destination::Kind::Webhook, receiver), QString());
    // Any first state will do here; the comparison that follows then shows which problem it was.
    eventually([&] { return !states.isEmpty(); });
    QCOMPARE(states.last().at(1).value<DestinationState>().problem,
             DestinationState::Problem::NoSecret);
    // The press is still counted, so it can be posted once a secret is given.
    QCOMPARE(states.last().at(1).value<DestinationState>().waiting, 1);
    // Plain http off this machine is never posted to.
    Destination off = destinationOf(Destination::Kind::Webhook, receiver);
    // The same id is given again, so this replaces the address of the destination above instead of
    // adding a second one.
    sender.setDestination(off, QStringLiteral("http://192.0.2.1/hook"));
    eventually([&] {
        return states.last().at(1).value<DestinationState>().problem ==
               DestinationState::Problem::BadAddress;
    });
    QCOMPARE(states.last().at(1).value<DestinationState>().problem,
             DestinationState::Problem::BadAddress);
    // Neither attempt may have reached the receiver: the first had no address, and the second was
    // turned down before a connection.
    QVERIFY(receiver.posts().isEmpty());
}

// A burst of presses is posted after it, not during it, so that no press shares the log's
// writer with a post.
void TableSenderTest::postsWaitForPressesToPause() {
    TableReceiver receiver;
    QVERIFY(receiver.start());
    Queued queued(0);
    RetryRules rules = quickRules();
    // Long enough that a slow press (a loaded machine, a sanitizer) is not a pause.
    rules.settle = 1000ms;
    // Well above the 1500 ms burst, so that the bound on settling does not end the wait while
    // presses still come.
    rules.settleAtMost = 5000ms;
    TableSender sender(rules);
    // Presses recorded after setLog() are made known to the sender by this signal.
    connect(&queued.log, &RollLog::pressKept, &sender, &TableSender::wake);
    QSignalSpy told(&sender, &TableSender::stateChanged);
    sender.setLog(queued.log);
    sender.setDestination(destinationOf(Destination::Kind::Webhook, receiver),
                          secretOf(Destination::Kind::Webhook, receiver));
    // The destination is ready, with nothing to post, before the burst begins.
    QVERIFY(eventually([&] { return !told.isEmpty(); }));
    QElapsedTimer burst;
    burst.start();
    int pressed = 0;
    // The burst lasts longer than settle while its presses come about 20 ms apart. A sender that
    // counted from the first press would post after 1000 ms and be caught; one that counts from
    // the latest press stays quiet.
    while (burst.elapsed() < 1500) {
        queued.log.record(tablePress(++pressed));
        QTest::qWait(20);
    }
    QVERIFY2(receiver.posts().isEmpty(), qPrintable(QString::number(receiver.posts().size())));
    // How many presses fit in the burst depends on the machine, so the expected list is built from
    // the count.
    eventually([&] { return receiver.shown() == upTo(pressed); }, 10000);
    QCOMPARE(receiver.shown(), upTo(pressed));
}

// A webhook's post is noted beside the log while no answer says whether it was taken; the
// note goes with the destination.
void TableSenderTest::aWebhookPostIsNotedUntilAnswered() {
    TableReceiver receiver;
    QVERIFY(receiver.start());
    receiver.script({TableReceiver::Answer::silence()});
    Queued queued(1);
    RetryRules rules = quickRules();
    // An hour before the first retry leaves the post in doubt for the rest of the test, so its
    // note can be counted without a second post changing it.
    rules.first = 1h;
    TableSender sender(rules);
    QSignalSpy states(&sender, &TableSender::stateChanged);
    sender.setLog(queued.log);
    sender.setDestination(destinationOf(Destination::Kind::Webhook, receiver),
                          secretOf(Destination::Kind::Webhook, receiver));
    eventually([&] {
        return !states.isEmpty() && states.last().at(1).value<DestinationState>().problem ==
                                        DestinationState::Problem::NoAnswer;
    });
    QCOMPARE(states.last().at(1).value<DestinationState>().problem,
             DestinationState::Problem::NoAnswer);
    // There is one note for the one post without an answer; the sender stopped waiting, but that
    // does not settle whether the press was taken.
    QCOMPARE(queued.notes().size(), 1);
    sender.removeDestination(QStringLiteral("dest-1"), true);
    eventually([&] { return queued.notes().isEmpty(); });
    QCOMPARE(queued.notes(), QStringList());
}

// A burst of 100 presses to a webhook whose bucket takes 5 posts a period: posted at the pace
// its headers set, each once, in order. KESTROVANE_BUCKET_MS=2000 runs the services' own.
void TableSenderTest::aBurstKeepsToTheBucket() {
    const int periodMs = qEnvironmentVariableIsSet("KESTROVANE_BUCKET_MS")
                             ? qEnvironmentVariableIntValue("KESTROVANE_BUCKET_MS")
                             : 200;
    TableReceiver receiver;
    QVERIFY(receiver.start());
    // Set before the sender has a destination, so that the first post already falls under the
    // limit.
    receiver.setBucket(5, std::chrono::milliseconds(periodMs));
    Queued queued(0);
    TableSender sender(quickRules());
    connect(&queued.log, &RollLog::pressKept, &sender, &TableSender::wake);
    sender.setLog(queued.log);
    sender.setDestination(destinationOf(Destination::Kind::Webhook, receiver),
                          secretOf(Destination::Kind::Webhook, receiver));
    // The event loop does not turn in this loop, so the receiver cannot answer anything until the
    // whole burst is recorded.
    for (int i = 1; i <= 100; ++i) {
        queued.log.record(tablePress(i));
    }
    // 100 presses at 5 a period need 20 periods. The limit allows three times that and 10 s more:
    // 22 s at 200 ms, 130 s at 2000 ms.
    eventually([&] { return receiver.shown() == upTo(100); }, 100 / 5 * periodMs * 3 + 10000);
    QCOMPARE(receiver.shown(), upTo(100));
    qInfo("%lld requests, %d answered 429", qint64(receiver.posts().size()), receiver.overLimit());
    // The headers announce when the bucket is empty, so a sender that heeds them is refused hardly
    // ever; a single refusal is tolerated.
    QVERIFY2(receiver.overLimit() <= 1, qPrintable(QString::number(receiver.overLimit())));
    // Every refused post is sent once more, and nothing else may be repeated.
    QCOMPARE(receiver.posts().size(), 100 + receiver.overLimit());
}

// A webhook that answers 35 s late, as one under load did: its post waits for the answer, is
// shown once, and the message the service made is kept. At a twentieth of the program's own
// times; KESTROVANE_REAL_TIME=1 runs them whole.
void TableSenderTest::aSlowAnswerIsWaitedFor() {
    const double scale = qEnvironmentVariableIsSet("KESTROVANE_REAL_TIME") ? 1.0 : 0.05;
    // 35 s at a twentieth is 1750 ms.
    const auto late = std::chrono::milliseconds(qint64(35000 * scale));
    TableReceiver receiver;
    QVERIFY(receiver.start());
    receiver.setAnswerDelay(late);
    Queued queued(2);
    // The program's default rules are scaled by the same factor as the delay, so their proportions
    // stay true. quickRules would give up after 300 ms, long before the answer.
    TableSender sender(RetryRules{}.scaled(scale));
    QSignalSpy states(&sender, &TableSender::stateChanged);
    sender.setLog(queued.log);
    sender.setDestination(destinationOf(Destination::Kind::Webhook, receiver),
                          secretOf(Destination::Kind::Webhook, receiver));
    // The two posts go one after the other, each as slow as the delay, so the limit grows with it:
    // six delays and 10 s, or 20.5 s at the small scale.
    eventually(
        [&] {
            return !states.isEmpty() && states.last().at(1).value<DestinationState>().waiting == 0;
        },
        int(late.count()) * 6 + 10000);
    qInfo("%lld posts, %lld shown", qint64(receiver.posts().size()),
          qint64(receiver.shown().size()));
    QCOMPARE(receiver.shown(), upTo(2));
    // As many posts as presses: neither was given up and sent again while its answer was on the
    // way.
    QCOMPARE(receiver.posts().size(), 2);
    // The query asks the webhook to answer with the message it made; without it the answer has no
    // body to take an id from.
    QCOMPARE(receiver.posts().first().query, QStringLiteral("wait=true"));
    const auto last = states.last().at(1).value<DestinationState>();
    QCOMPARE(last.problem, DestinationState::Problem::None);
    // The id belongs to the message made for the second press, so the state follows the latest
    // answer.
    QCOMPARE(last.message, QStringLiteral("1002"));
}

// A destination waiting out a long failure (a certificate not trusted) still counts each
// press kept meanwhile.
void TableSenderTest::countsFollowTheLogWhileWaiting() {
    if (!QSslSocket::supportsSsl()) {
        QSKIP("No TLS library");
    }
    QFile key(QStringLiteral(TLS_DIR "/server.key"));
    QFile certificate(QStringLiteral(TLS_DIR "/server.pem"));
    QVERIFY(key.open(QIODevice::ReadOnly) && certificate.open(QIODevice::ReadOnly));
    TableReceiver receiver;
    receiver.sslSetup(QSslCertificate(certificate.readAll()), QSslKey(key.readAll(), QSsl::Rsa));
    const quint16 port = receiver.start();
    QVERIFY(port != 0);
    Queued queued(0);
    RetryRules rules = quickRules();
    // The next try is meant to lie far off, so the second press has to be counted without a new
    // try falling due.
    rules.longest = 1h;
    TableSender sender(rules);
    connect(&queued.log, &RollLog::pressKept, &sender, &TableSender::wake);
    QSignalSpy states(&sender, &TableSender::stateChanged);
    sender.setLog(queued.log);
    sender.setDestination(destinationOf(Destination::Kind::Webhook, receiver),
                          QStringLiteral("https://127.0.0.1:%1/hook").arg(port));
    // Gives a default state until the first one is told, so it can be called at any time without
    // reading from an empty list.
    const auto last = [&] {
        return states.isEmpty() ? DestinationState{}
                                : states.last().at(1).value<DestinationState>();
    };
    // The first press meets the certificate failure. The second is recorded while that failure is
    // being waited out, and the count must still go from 1 to 2.
    for (int press = 1; press <= 2; ++press) {
        queued.log.record(tablePress(press));
        // The state that matters: a try refused, and what waits counted.
        eventually([&] {
            return last().problem == DestinationState::Problem::Certificate &&
                   last().waiting == press;
        });
        QCOMPARE(last().problem, DestinationState::Problem::Certificate);
        QCOMPARE(last().waiting, press);
        // A press kept meanwhile must not lose the time of the next try.
        QVERIFY(last().nextTry.isValid());
    }
    QVERIFY(receiver.shown().isEmpty());
}

QTEST_GUILESS_MAIN(TableSenderTest)
#include "TableSenderTest.moc"
