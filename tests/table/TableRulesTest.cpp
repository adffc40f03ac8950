/*
 * Checks the rules that posting rests on as plain functions: which addresses may be posted to, how
 * a wait is read from an answer, how retries spread out, and what a message or a state says. No
 * server is run. A method whose name ends in _data fills a table, Qt Test runs the method of the
 * same name once for each row, and QFETCH reads that row's columns by name. Rules that depend on
 * the time are handed a fixed clock, so their expected waits are exact.
 */
#include "Destination.h"
#include "PressFacts.h"
#include "RetryRules.h"
#include "TableMessage.h"
#include "TablePosting.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QTest>

using namespace std::chrono_literals;

class TableRulesTest : public QObject {
    Q_OBJECT

private slots:
    void addressesPostedTo_data();
    void addressesPostedTo();
    void matrixRoomStaysOneSegment();
    void askedWait_data();
    void askedWait();
    void paced_data();
    void paced();
    void backoffDoublesUpToItsBound();
    void webhookBodyCallsNobody();
    void stateInWords_data();
    void stateInWords();
};

// Https is taken for a named host, plain http only where the host is this machine. The row named
// like loopback begins with a loopback address but is a domain name, so comparing the start of the
// host would wrongly let it through. A user name before the host is refused even over https.
void TableRulesTest::addressesPostedTo_data() {
    QTest::addColumn<QString>("url");
    QTest::addColumn<bool>("posted");
    QTest::newRow("https anywhere") << "https://chat.example.org/api/webhooks/1/abc" << true;
    QTest::newRow("http off the machine") << "http://chat.example.org/hook" << false;
    QTest::newRow("http on loopback") << "http://127.0.0.1:8080/hook" << true;
    QTest::newRow("http elsewhere in 127/8") << "http://127.8.9.10/hook" << true;
    QTest::newRow("http on ::1") << "http://[::1]:8080/hook" << true;
    QTest::newRow("http localhost") << "http://localhost/hook" << true;
    QTest::newRow("http host named like loopback") << "http://127.0.0.1.example.org/" << false;
    QTest::newRow("http private network") << "http://192.168.1.2/hook" << false;
    QTest::newRow("another scheme") << "ftp://example.org/hook" << false;
    QTest::newRow("file") << "file:///etc/passwd" << false;
    QTest::newRow("a name before the host") << "https://user:pw@example.org/hook" << false;
    QTest::newRow("no host") << "https:///hook" << false;
    QTest::newRow("words") << "not an address" << false;
}

void TableRulesTest::addressesPostedTo() {
    QFETCH(QString, url);
    QFETCH(bool, posted);
    // StrictMode keeps QUrl from repairing a malformed address before it is judged. An empty
    // optional means no problem, hence the negation.
    QCOMPARE(!PostAddress::problemWith(QUrl(url, QUrl::StrictMode)).has_value(), posted);
}

// The room holds a slash, dots, a question mark and a hash. Left unescaped, these would climb out
// of the path or start a query or a fragment, so each must arrive percent-encoded inside one
// segment.
void TableRulesTest::matrixRoomStaysOneSegment() {
    const QUrl url = PostAddress::matrixSend(QUrl(QStringLiteral("https://m.example.org/base/")),
                                             QStringLiteral("!a/../../admin?x=1#f:m.example.org"),
                                             QStringLiteral("t/1"));
    QCOMPARE(url.host(), QStringLiteral("m.example.org"));
    QVERIFY(!url.hasQuery());
    QVERIFY(!url.hasFragment());
    // FullyEncoded matters here: path() decodes by default and would show %2F as a plain slash.
    // The transaction's own slash is escaped too, and the base path's trailing slash is not
    // doubled.
    QCOMPARE(url.path(QUrl::FullyEncoded),
             QStringLiteral("/base/_matrix/client/v3/rooms/%21a%2F..%2F..%2Fadmin%3Fx%3D1%23f%3Am."
                            "example.org/send/m.room.message/t%2F1"));
    // An id needs the leading exclamation mark and a server after a colon; an alias is not an id.
    QVERIFY(PostAddress::isRoomId(QStringLiteral("!abc:example.org")));
    QVERIFY(!PostAddress::isRoomId(QStringLiteral("#alias:example.org")));
    QVERIFY(!PostAddress::isRoomId(QStringLiteral("!no-server")));
}

void TableRulesTest::askedWait_data() {
    QTest::addColumn<QByteArray>("header");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<qint64>("ms"); // -1: none asked
    QTest::newRow("seconds") << QByteArray("5") << QByteArray() << qint64(5000);
    QTest::newRow("fraction") << QByteArray(" 0.25 ") << QByteArray() << qint64(250);
    QTest::newRow("http date") << QByteArray("Thu, 24 Dec 2026 18:00:30 GMT") << QByteArray()
                               << qint64(30000);
    // A time already past asks for a wait of 0, which differs from asking for none (-1).
    QTest::newRow("a date gone by")
        << QByteArray("Thu, 24 Dec 2026 17:00:00 GMT") << QByteArray() << qint64(0);
    QTest::newRow("webhook body") << QByteArray() << QByteArray(R"({"retry_after": 1.5})")
                                  << qint64(1500);
    QTest::newRow("matrix body") << QByteArray()
                                 << QByteArray(
                                        R"({"errcode":"M_LIMIT_EXCEEDED","retry_after_ms":2000})")
                                 << qint64(2000);
    // When header and body both ask, the longer wait wins: 2000 ms against 2350 ms gives 2350, and
    // in the next row 3000 beats 2350.
    QTest::newRow("the body asks longer")
        << QByteArray("2") << QByteArray(R"({"retry_after": 2.35})") << qint64(2350);
    QTest::newRow("the header asks longer")
        << QByteArray("3") << QByteArray(R"({"retry_after": 2.35})") << qint64(3000);
    // 31536000 seconds is 365 days; what a service asks for is cut to one hour, 3600000 ms.
    QTest::newRow("a year asked") << QByteArray("31536000") << QByteArray() << qint64(3600000);
    QTest::newRow("negative") << QByteArray("-4") << QByteArray() << qint64(0);
    QTest::newRow("garbage") << QByteArray("soon") << QByteArray("<html>") << qint64(-1);
    QTest::newRow("a string in the body")
        << QByteArray() << QByteArray(R"({"retry_after":"5"})") << qint64(-1);
    QTest::newRow("nothing") << QByteArray() << QByteArray() << qint64(-1);
}

void TableRulesTest::askedWait() {
    QFETCH(QByteArray, header);
    QFETCH(QByteArray, body);
    QFETCH(qint64, ms);
    const QDateTime now(QDate(2026, 12, 24), QTime(18, 0), Qt::UTC);
    const auto asked = RetryRules{}.askedWait(header, body, now);
    // Presence is compared first, so a row with -1 passes only if no wait was found, and the count
    // is read only when there is one.
    QCOMPARE(asked.has_value(), ms >= 0);
    if (asked) {
        QCOMPARE(qint64(asked->count()), ms);
    }
}

void TableRulesTest::paced_data() {
    QTest::addColumn<QByteArray>("remaining");
    QTest::addColumn<QByteArray>("resetAfter");
    QTest::addColumn<QByteArray>("reset");
    QTest::addColumn<qint64>("ms"); // -1: not held back
    // Seconds since the epoch with three decimals, 2.250 s after the clock that paced() uses,
    // which gives the 2250 ms expected below.
    const QByteArray inTwoSeconds = QByteArray::number(
        double(QDateTime(QDate(2026, 12, 24), QTime(18, 0, 2, 250), Qt::UTC).toMSecsSinceEpoch()) /
            1000,
        'f', 3);
    // With posts remaining nothing is held back, though both times are given.
    QTest::newRow("posts remain") << QByteArray("2") << QByteArray("1.5") << inTwoSeconds
                                  << qint64(-1);
    QTest::newRow("bucket empty") << QByteArray("0") << QByteArray("1.234") << inTwoSeconds
                                  << qint64(1234);
    // The relative time is preferred to the epoch: 500 ms is expected, not 2250.
    QTest::newRow("reset-after first")
        << QByteArray("0") << QByteArray("0.5") << inTwoSeconds << qint64(500);
    QTest::newRow("only the epoch")
        << QByteArray("0") << QByteArray() << inTwoSeconds << qint64(2250);
    QTest::newRow("an epoch gone by")
        << QByteArray("0") << QByteArray() << QByteArray("1000") << qint64(0);
    // Without a count of what remains, a reset time alone holds nothing back.
    QTest::newRow("no count") << QByteArray() << QByteArray("1.5") << QByteArray() << qint64(-1);
    QTest::newRow("empty, no time")
        << QByteArray("0") << QByteArray() << QByteArray() << qint64(-1);
    QTest::newRow("a day asked") << QByteArray("0") << QByteArray("86400") << QByteArray()
                                 << qint64(3600000);
}

void TableRulesTest::paced() {
    QFETCH(QByteArray, remaining);
    QFETCH(QByteArray, resetAfter);
    QFETCH(QByteArray, reset);
    QFETCH(qint64, ms);
    const QDateTime now(QDate(2026, 12, 24), QTime(18, 0), Qt::UTC);
    const auto held = RetryRules{}.paced(remaining, resetAfter, reset, now);
    QCOMPARE(held.has_value(), ms >= 0);
    if (held) {
        QCOMPARE(qint64(held->count()), ms);
    }
}

void TableRulesTest::backoffDoublesUpToItsBound() {
    RetryRules rules;
    rules.first = 2s;
    rules.longest = 300s;
    QCOMPARE(rules.backoff(1), std::chrono::milliseconds(2s));
    // The wait is first times 2 to the power of tries less one: the fifth is 2 s times 16, or 32
    // s. The ninth would be 512 s and is cut to 300.
    QCOMPARE(rules.backoff(2), std::chrono::milliseconds(4s));
    QCOMPARE(rules.backoff(5), std::chrono::milliseconds(32s));
    QCOMPARE(rules.backoff(9), std::chrono::milliseconds(300s));
    // So many doublings would overflow any integer, so the bound must hold without computing them.
    QCOMPARE(rules.backoff(100000), std::chrono::milliseconds(300s));
}

void TableRulesTest::webhookBodyCallsNobody() {
    // A player named "@everyone" mentions nobody, and a large press stays a chat message.
    LogReader::Full press = TableMessage::sample();
    dice::Results many(5000, 3);
    press.dice = {{QString(), many}};
    const QJsonObject body =
        QJsonDocument::fromJson(TableMessage::webhookBody(press, QStringLiteral("@everyone")))
            .object();
    QCOMPARE(body.value(QStringLiteral("allowed_mentions"))[QStringLiteral("parse")].toArray(),
             QJsonArray());
    const QString description =
        body.value(QStringLiteral("embeds"))[0][QStringLiteral("description")].toString();
    QVERIFY(description.size() < 1000);
    // 5000 results with 4940 only counted leaves 60 written out. The number is formatted by the
    // default locale, so the digit grouping matches wherever the test runs.
    QVERIFY2(description.endsWith(QStringLiteral(" and %1 more").arg(QLocale().toString(4940))),
             qPrintable(description.right(30)));
}

void TableRulesTest::stateInWords_data() {
    QTest::addColumn<int>("waiting");
    QTest::addColumn<bool>("posting");
    QTest::addColumn<qint64>("mayHavePosted");
    QTest::addColumn<QString>("said");
    // The text is streamed as a plain literal; Qt Test turns it into the QString the column is
    // declared with.
    QTest::newRow("all delivered") << 0 << true << qint64(0) << "Every press delivered.";
    QTest::newRow("a new one, posting off")
        << 0 << false << qint64(0) << "Posting is off: no press waits to be posted.";
    QTest::newRow("waiting, posting off")
        << 2 << false << qint64(0) << "2 presses waiting: posting";
    // mayHavePosted is a press id, 0 for none; its sentence follows the ordinary one.
    QTest::newRow("maybe posted")
        << 0 << true << qint64(7)
        << "Every press delivered. Press 7 may have been posted: the program ended while "
           "sending it, and it is not sent again.";
}

void TableRulesTest::stateInWords() {
    QFETCH(int, waiting);
    QFETCH(bool, posting);
    QFETCH(qint64, mayHavePosted);
    QFETCH(QString, said);
    DestinationState state;
    state.waiting = waiting;
    state.mayHavePosted = mayHavePosted;
    const Destination d{
        QStringLiteral("d"), Destination::Kind::Webhook, QStringLiteral("T"), {}, {}};
    QCOMPARE(TableText::state(d, state, QDateTime::currentDateTimeUtc(), posting), said);
}

// Runs under a QCoreApplication, so no display is needed. The class is declared in a .cpp file, so
// its moc output has to be included after it.
QTEST_GUILESS_MAIN(TableRulesTest)
#include "TableRulesTest.moc"
