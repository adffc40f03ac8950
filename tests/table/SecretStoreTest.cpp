// The table's secrets through the desktop's real secret store: gnome-keyring in a private
// D-Bus session (with_keyring.sh), or no store at all.
#include "TablePress.h"
#include "TableReceiver.h"

#include "LocalHomeserver.h"
#include "PressFacts.h"
#include "RollLog.h"
#include "RoomReader.h"
#include "SecretStore.h"
#include "TablePosting.h"
#include "TableSender.h"

#include <QDirIterator>
#include <QJsonObject>
#include <QSettings>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace std::chrono_literals;

namespace {

// The variable counts as set even when it is empty; its value is not looked at.
bool keyringExpected() {
    return qEnvironmentVariableIsSet("KESTROVANE_TEST_KEYRING");
}

// With neither variable set, the run is taken to have no store at all. Cases that need a certain
// kind of store skip themselves by these two functions.
bool silentExpected() {
    return qEnvironmentVariableIsSet("KESTROVANE_TEST_SILENT_KEYRING");
}

// Every byte of every file under dir.
QByteArray everythingIn(const QString& dir) {
    QByteArray all;
    // Hidden is needed to reach dot files and dot folders, which a plain listing leaves out; a
    // secret written there would go unnoticed.
    QDirIterator files(dir, QDir::Files | QDir::Hidden | QDir::System,
                       QDirIterator::Subdirectories);
    while (files.hasNext()) {
        QFile file(files.next());
        // A file that cannot be opened adds nothing. The bytes are joined raw, so text inside a
        // database file is found as well.
        if (file.open(QIODevice::ReadOnly)) {
            all += file.readAll();
        }
    }
    return all;
}

// Every file the program may write: the log's folder, and the whole of the settings' and
// data folders, whichever settings file a library would choose.
QStringList placesOfOurs(const QTemporaryDir& dir) {
    return {dir.path(), QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation),
            QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)};
}

// One run of the program. A second Table on the same path stands for the next start. posting is
// built from the other three, so it must stay declared after them: members are built in this order
// and destroyed in reverse.
struct Table {
    RollLog log;
    SecretStore secrets{QStringLiteral("Kestrovane test")};
    TableSender sender;
    TablePosting posting{log, secrets, sender};
    explicit Table(const QString& path)
        : log(path) {
        log.setKeepWait(30s);
    }
};

} // namespace

class SecretStoreTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        // This name also picks the settings file used below, so it must be set before the first
        // QSettings is made.
        QCoreApplication::setApplicationName(QStringLiteral("KestrovaneSecretTest"));
    }
    // Each case starts with no destination: a run before this one left its own.
    void init() {
        QSettings(QCoreApplication::applicationName(), QCoreApplication::applicationName()).clear();
    }
    void aSecretGoesToTheStoreOnly();
    void withoutAStoreTheSecretServesThisRunOnly();
    void aStoreThatNeverAnswersIsSaid();
    void aMatrixRoomIsReadWithPostingsToken();
};

void SecretStoreTest::aSecretGoesToTheStoreOnly() {
    if (!keyringExpected()) {
        QSKIP("No secret store that answers in this run");
    }
    SecretStore store(QStringLiteral("Kestrovane test"));
    // The answers arrive later as signals, so both spies must be listening before the first
    // request goes out.
    QSignalSpy written(&store, &SecretStore::written);
    QSignalSpy read(&store, &SecretStore::readDone);
    store.write(QStringLiteral("k"), QStringLiteral("tok-1"));
    QTRY_COMPARE_WITH_TIMEOUT(written.count(), 1, 10000);
    QCOMPARE(written.at(0).at(1).value<SecretStore::Outcome>(), SecretStore::Outcome::Done);
    store.read(QStringLiteral("k"));
    QTRY_COMPARE_WITH_TIMEOUT(read.count(), 1, 10000);
    QCOMPARE(read.at(0).at(1).toString(), QStringLiteral("tok-1"));
    // The read is sent without waiting for the removal. NotFound is therefore right only if the
    // store handles requests in the order they were made.
    store.remove(QStringLiteral("k"));
    store.read(QStringLiteral("k"));
    QTRY_COMPARE_WITH_TIMEOUT(read.count(), 2, 10000);
    QCOMPARE(read.at(1).at(2).value<SecretStore::Outcome>(), SecretStore::Outcome::NotFound);

    TableReceiver receiver;
    QVERIFY(receiver.start());
    QTemporaryDir dir;
    // The secret part sits in the address itself, so for a webhook the whole address is what must
    // be kept in the store.
    const QString secret = receiver.url(QStringLiteral("/hook/SECRET-31337"));
    const QString path = dir.filePath(QStringLiteral("rolls.sqlite"));
    {
        Table table(path);
        table.posting.start();
        Destination d{{}, Destination::Kind::Webhook, QStringLiteral("Group"), {}, {}};
        QVERIFY(!table.posting.save(d, secret));
        table.posting.setPosting(true);
        table.log.record(tablePress());
        QTRY_COMPARE_WITH_TIMEOUT(receiver.shown(), QList<qint64>{1}, 10000);
        QVERIFY(table.posting.secretProblem().isEmpty());
        // The export goes into the same temporary folder, so the search at the end covers the
        // exported log too.
        auto job =
            table.log.exportJob(dir.filePath(QStringLiteral("log.csv")), LogExport::Format::Csv);
        QSignalSpy exported(job.get(), &ExportJob::finished);
        job->start();
        QTRY_COMPARE(exported.count(), 1);
    }
    // The next run finds the secret in the store alone.
    {
        // Nothing is saved in this run: the destination and the posting switch must come from the
        // settings and the address from the store. The new press is number 2, since the log
        // carries on.
        Table table(path);
        table.posting.start();
        table.log.record(tablePress());
        QTRY_COMPARE_WITH_TIMEOUT(receiver.shown(), (QList<qint64>{1, 2}), 10000);
    }
    QSettings settings(QCoreApplication::applicationName(), QCoreApplication::applicationName());
    // Shows that settings really were written; without a file there the search below would pass
    // for having nothing to look through.
    QVERIFY(QFile::exists(settings.fileName()));
    for (const QString& where : placesOfOurs(dir)) {
        QVERIFY2(!everythingIn(where).contains("SECRET-31337"), qPrintable(where));
    }
}

void SecretStoreTest::withoutAStoreTheSecretServesThisRunOnly() {
    if (keyringExpected() || silentExpected()) {
        QSKIP("A secret store is there in this run");
    }
    TableReceiver receiver;
    QVERIFY(receiver.start());
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("rolls.sqlite"));
    const QString secret = receiver.url(QStringLiteral("/hook/SECRET-424242"));
    {
        Table table(path);
        table.posting.start();
        Destination d{{}, Destination::Kind::Webhook, QStringLiteral("Group"), {}, {}};
        QVERIFY(!table.posting.save(d, secret));
        table.posting.setPosting(true);
        // The missing store has to be reported first. The press recorded after that still goes
        // out, because this run holds the secret in memory.
        QTRY_VERIFY_WITH_TIMEOUT(!table.posting.secretProblem().isEmpty(), 10000);
        table.log.record(tablePress());
        QTRY_COMPARE_WITH_TIMEOUT(receiver.shown(), QList<qint64>{1}, 10000);
    }
    {
        // Asked for again: the press waits, said so.
        Table table(path);
        table.posting.start();
        QTRY_VERIFY_WITH_TIMEOUT(!table.posting.secretProblem().isEmpty(), 10000);
        table.log.record(tablePress());
        // The destination itself outlived the first run, though its secret did not, so there is an
        // id to ask about.
        const QString id = table.posting.destinations().front().id;
        QTRY_COMPARE(table.posting.stateOf(id).problem, DestinationState::Problem::NoSecret);
        QTRY_COMPARE(table.posting.stateOf(id).waiting, 1);
        // Checked after the press is seen waiting: the receiver still has just the one from the
        // first run.
        QCOMPARE(receiver.shown().size(), 1);
    }
    for (const QString& where : placesOfOurs(dir)) {
        QVERIFY2(!everythingIn(where).contains("SECRET-424242"), qPrintable(where));
    }
}

// A store that never answers is said within its patience, not after the bus gives up on it.
void SecretStoreTest::aStoreThatNeverAnswersIsSaid() {
    if (!silentExpected()) {
        QSKIP("No silent secret store in this run");
    }
    QTemporaryDir dir;
    // Written straight to the settings, so that posting starts with a known destination and must
    // ask the silent store for its secret.
    tablesettings::saveDestinations({Destination{
        QStringLiteral("dest-1"), Destination::Kind::Webhook, QStringLiteral("Group"), {}, {}}});
    Table table(dir.filePath(QStringLiteral("rolls.sqlite")));
    QSignalSpy read(&table.secrets, &SecretStore::readDone);
    table.posting.start();
    // Right after the start the answer is merely pending, which is not yet a problem to report.
    QVERIFY(table.posting.secretProblem().isEmpty());
    // Allows the store's whole patience plus two seconds, so the message must come from that limit
    // and not from some later timeout of the bus.
    QTRY_COMPARE_WITH_TIMEOUT(table.posting.secretProblem(), TableText::silentSecretStore(),
                              int(SecretStore::Patience.count()) + 2000);
    // No answer was ever delivered, so the problem reported comes from the waiting itself.
    QVERIFY(read.isEmpty());
    QVERIFY(!table.posting.hasSecret(QStringLiteral("dest-1")));
}

// The room is read with the token posting has, wherever it came from, and the place kept
// beside the log holds no secret.
void SecretStoreTest::aMatrixRoomIsReadWithPostingsToken() {
    // This case has no skip and runs with any kind of store: the token saved below is at hand in
    // this run even if no store takes it.
    LocalHomeserver server;
    QVERIFY(server.start());
    server.addUser(QStringLiteral("syt-SECRET-777"), QStringLiteral("@kestrel:127.0.0.1"));
    const QString room = QStringLiteral("!table:127.0.0.1");
    // The message is in the room before anyone reads, so the first read has something to find.
    server.inject(room, {{"type", "m.room.message"},
                         {"event_id", "$1"},
                         {"sender", "@kestrel:127.0.0.1"},
                         {"origin_server_ts", 1},
                         {"content", QJsonObject{{"msgtype", "m.text"}, {"body", "hoi"}}}});
    QTemporaryDir dir;
    Table table(dir.filePath(QStringLiteral("rolls.sqlite")));
    table.posting.start();
    Destination hook{{}, Destination::Kind::Webhook, QStringLiteral("Hook"), {}, {}};
    QVERIFY(!table.posting.save(hook, QStringLiteral("https://chat.example.org/hook")));
    Destination matrix{
        {}, Destination::Kind::Matrix, QStringLiteral("Room"), QUrl(server.url()), room};
    QVERIFY(!table.posting.save(matrix, QStringLiteral("syt-SECRET-777")));
    table.posting.setPosting(true);
    // The place reached in the room is kept beside the log, so the log's path must be known before
    // reading starts.
    QTRY_VERIFY_WITH_TIMEOUT(!table.log.path().isEmpty(), 10000);
    RoomReader reader;
    QSignalSpy read(&reader, &RoomReader::entriesRead);
    // save() has filled in the ids by now. A webhook has no room to read, so it is refused, while
    // the Matrix destination is accepted.
    QVERIFY(!table.posting.readRoom(reader, hook.id));
    QVERIFY(table.posting.readRoom(reader, matrix.id));
    QTRY_COMPARE(read.count(), 1);
    QCOMPARE(read.at(0).at(0).value<QList<RoomEntry>>().front().text, QStringLiteral("hoi"));
    // The server saw the very token given to save(), sent in the Authorization header.
    QCOMPARE(server.requests().front().authorization, QByteArray("Bearer syt-SECRET-777"));
    // Waits for the file that holds the place in the room, so that the search below looks through
    // it too.
    QTRY_COMPARE(QDir(dir.path()).entryList({QStringLiteral("*.room-*")}, QDir::Files).size(), 1);
    for (const QString& where : placesOfOurs(dir)) {
        QVERIFY2(!everythingIn(where).contains("SECRET-777"), qPrintable(where));
    }
}

QTEST_GUILESS_MAIN(SecretStoreTest)
#include "SecretStoreTest.moc"
