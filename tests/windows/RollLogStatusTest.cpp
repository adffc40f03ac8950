// The Roll Log's status line against real files: it says where the last press was kept, and
// whether it was, from what the writer managed; and it names every file set aside or passed
// over.
#include "rolllog/RollLogWindow.h"

#include "LogFile.h"
#include "LogReader.h"
#include "PressFacts.h"
#include "RollLog.h"
#include "WindowTesting.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

#include <cstring>
#include <span>
#ifdef Q_OS_LINUX
#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

using namespace std::chrono_literals;

namespace {

enum class Situation {
    AllWell,
    NewerLog,
    FolderAtPath,
    FolderNotWritable,
    CutInHalf,
    NewerLogAndItsNeighbourCut,
};

PressRecord basicPress(int count, std::span<const dice::DieResult> dice) {
    PressRecord press;
    press.window = QLatin1StringView(presskeys::Basic);
    press.entries = pressfacts::basicEntries(static_cast<dice::Number>(count), 4);
    press.outcome = pressfacts::successOutcome(1);
    press.dice = {{QString(), dice}};
    return press;
}

// The presses' dice counts in the file, oldest first.
QList<int> countsIn(const QString& path) {
    QList<int> counts;
    LogReader reader(path);
    for (const auto& press : reader.batch(0, 1000)) {
        counts << press.press.entries.value(QStringLiteral("dice")).toInt();
    }
    return counts;
}

QByteArray digestOf(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

void makeNewerLog(const QString& path) {
    {
        auto db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("maker"));
        db.setDatabaseName(path);
        QVERIFY(db.open());
        for (const QString& statement :
             {QStringLiteral("PRAGMA application_id=%1").arg(LogFile::ApplicationId),
              QStringLiteral("PRAGMA user_version=%1").arg(LogFile::SchemaVersion + 1),
              QStringLiteral("CREATE TABLE press (x)")}) {
            QSqlQuery q(db);
            QVERIFY2(q.exec(statement), qPrintable(statement));
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("maker"));
}

// A log of a few pages, its journal copied into it, then its second half gone.
void makeLogCutInHalf(const QString& path) {
    {
        RollLog log(path);
        log.setKeepWait(30s);
        const dice::Results dice(20000, 3);
        for (int i = 0; i < 20; ++i) {
            QVERIFY(log.record(basicPress(i, dice)));
        }
    }
    QVERIFY(!QFileInfo::exists(path + QStringLiteral("-wal")));
    QFile file(path);
    QVERIFY(file.size() > 4 * 65536);
    QVERIFY(file.resize(file.size() / 2));
}

#ifdef Q_OS_LINUX
// Root writes into a folder whatever its rights say: while one of these lives, this thread,
// and every thread it starts, writes only where the rights let it, as a player does.
class AsAPlayer {
public:
    AsAPlayer() {
        if (geteuid() != 0) {
            m_bites = true;
            return;
        }
        if (syscall(SYS_capget, &m_header, m_saved) != 0) {
            return;
        }
        __user_cap_data_struct lowered[2];
        std::memcpy(lowered, m_saved, sizeof lowered);
        lowered[CAP_DAC_OVERRIDE / 32].effective &= ~(1u << (CAP_DAC_OVERRIDE % 32));
        m_lowered = syscall(SYS_capset, &m_header, lowered) == 0;
        m_bites = m_lowered;
    }
    ~AsAPlayer() {
        if (m_lowered) {
            syscall(SYS_capset, &m_header, m_saved);
        }
    }
    AsAPlayer(const AsAPlayer&) = delete;
    AsAPlayer& operator=(const AsAPlayer&) = delete;
    // Whether a folder's rights stop this thread's writes.
    bool rightsBite() const { return m_bites; }

private:
    __user_cap_header_struct m_header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct m_saved[2]{};
    bool m_lowered = false;
    bool m_bites = false;
};
#endif

} // namespace

Q_DECLARE_METATYPE(Situation)

class RollLogStatusTest : public QObject {
    Q_OBJECT

private slots:
    void theLineSaysWhatTheWriterManaged_data();
    void theLineSaysWhatTheWriterManaged();
};

void RollLogStatusTest::theLineSaysWhatTheWriterManaged_data() {
    QTest::addColumn<Situation>("situation");
    // The first line once three presses are made, with the folder for %1.
    QTest::addColumn<QString>("line");
    // The lines that must follow it, each whole, with %1 for the folder.
    QTest::addColumn<QStringList>("told");
    // The file the presses went to, and the dice counts it holds after them.
    QTest::addColumn<QString>("keptIn");
    QTest::addColumn<QList<int>>("counts");
    const QString everyPress = QStringLiteral("Every press is kept in %1/%2.");
    const QString newer = QStringLiteral(
        "%1/rolls.sqlite was written by a newer version of this program and is left as it was.");
    const QString setAside =
        QStringLiteral("The roll log was damaged: it was set aside as %2 and a new log begun.");
    QTest::newRow("all well") << Situation::AllWell
                              << everyPress.arg(QStringLiteral("%1"),
                                                QStringLiteral("rolls.sqlite"))
                              << QStringList{} << "rolls.sqlite" << QList<int>{1, 2, 3};
    QTest::newRow("a newer log at the path")
        << Situation::NewerLog
        << everyPress.arg(QStringLiteral("%1"), QStringLiteral("rolls-2.sqlite"))
        << QStringList{newer} << "rolls-2.sqlite" << QList<int>{1, 2, 3};
    QTest::newRow("a folder at the path")
        << Situation::FolderAtPath
        << everyPress.arg(QStringLiteral("%1"), QStringLiteral("rolls-2.sqlite"))
        << QStringList{QStringLiteral(
               "%1/rolls.sqlite is a folder, not a roll log, and is left as it was.")}
        << "rolls-2.sqlite" << QList<int>{1, 2, 3};
    QTest::newRow("the folder not writable")
        << Situation::FolderNotWritable
        << QStringLiteral("Presses are not being kept: the folder %1 cannot be written.")
        << QStringList{} << "rolls.sqlite" << QList<int>{0, 4};
    // %2 is the name the damaged file was set aside as.
    QTest::newRow("the file cut in half")
        << Situation::CutInHalf
        << everyPress.arg(QStringLiteral("%1"), QStringLiteral("rolls.sqlite"))
        << QStringList{setAside} << "rolls.sqlite" << QList<int>{1, 2, 3};
    QTest::newRow("a newer log, and its neighbour cut in half")
        << Situation::NewerLogAndItsNeighbourCut
        << everyPress.arg(QStringLiteral("%1"), QStringLiteral("rolls-2.sqlite"))
        << QStringList{setAside, newer} << "rolls-2.sqlite" << QList<int>{1, 2, 3};
}

void RollLogStatusTest::theLineSaysWhatTheWriterManaged() {
    QFETCH(Situation, situation);
    QFETCH(QString, line);
    QFETCH(QStringList, told);
    QFETCH(QString, keptIn);
    QFETCH(QList<int>, counts);
    QTemporaryDir dir;
    const QString folder = QDir::toNativeSeparators(dir.path());
    const QString path = dir.filePath(QStringLiteral("rolls.sqlite"));
    const dice::Results dice{4};
    switch (situation) {
    case Situation::AllWell:
        break;
    case Situation::NewerLog:
        makeNewerLog(path);
        break;
    case Situation::FolderAtPath:
        QVERIFY(QDir().mkdir(path));
        break;
    case Situation::FolderNotWritable: {
        RollLog log(path);
        log.setKeepWait(30s);
        QVERIFY(log.record(basicPress(0, dice)));
        break;
    }
    case Situation::CutInHalf:
        makeLogCutInHalf(path);
        break;
    case Situation::NewerLogAndItsNeighbourCut:
        makeNewerLog(path);
        makeLogCutInHalf(dir.filePath(QStringLiteral("rolls-2.sqlite")));
        break;
    }
    const QByteArray before = digestOf(path);
    {
#ifdef Q_OS_LINUX
        AsAPlayer player;
        if (situation == Situation::FolderNotWritable) {
            if (!player.rightsBite()) {
                QSKIP("Root may write any folder here");
            }
            QVERIFY(
                QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner));
        }
#else
        if (situation == Situation::FolderNotWritable) {
            QSKIP("A folder's rights are the access list's on Windows");
        }
#endif
        RollLog log(path);
        log.setKeepWait(30s);
        RollLogWindow window(log);
        auto* status = child<QLabel>(&window, "lblStatus");
        // The window reads the log as it opens; before the first press, nothing is said to
        // be kept.
        QTRY_VERIFY(!log.writing().openIn.isEmpty() || !log.problem().isEmpty());
        QVERIFY2(!window.statusText().contains(QStringLiteral(" kept in ")),
                 qPrintable(window.statusText()));
        for (int i = 1; i <= 3; ++i) {
            log.record(basicPress(i, dice));
        }
        QVERIFY(log.flush());
        QString aside;
        const QStringList setAside =
            QDir(dir.path()).entryList({keptIn + QStringLiteral(".damaged-*")}, QDir::Files);
        if (!setAside.isEmpty()) {
            QCOMPARE(setAside.size(), 1);
            aside = setAside.constFirst();
        }
        QStringList expected{line.arg(folder)};
        for (const QString& notice : told) {
            expected << QString(notice)
                            .replace(QStringLiteral("%1"), folder)
                            .replace(QStringLiteral("%2"), aside);
        }
        // The problem's own details follow it, from SQLite.
        QStringList shown = window.statusText().split(u'\n');
        shown.removeIf([](const QString& l) { return l.startsWith(QStringLiteral("Details: ")); });
        QVERIFY2(shown == expected, qPrintable(shown.join(u'|')));
        QTRY_COMPARE(status->text(), window.statusText());
        if (situation == Situation::FolderNotWritable) {
            // Writable again: the line says so, and what was lost meanwhile.
            QVERIFY(QFile::setPermissions(dir.path(), QFileDevice::ReadOwner |
                                                          QFileDevice::WriteOwner |
                                                          QFileDevice::ExeOwner));
            QVERIFY(log.record(basicPress(4, dice)));
            QCOMPARE(window.statusText(),
                     QStringLiteral("Presses are kept in %1/rolls.sqlite again; 3 earlier "
                                    "presses were not kept.")
                         .arg(folder));
        }
        // The list reads the file the presses went to, even one begun after the window
        // opened.
        if (counts.size() == 3) {
            QTRY_COMPARE(window.presses().rowCount(), 3);
            QTRY_VERIFY(window.presses().pressAt(0) && window.presses().pressAt(2));
            QCOMPARE(window.presses().pressAt(0)->entries.value(QStringLiteral("dice")).toInt(), 3);
        }
        // A file set aside is never left untold.
        QCOMPARE(!aside.isEmpty(), told.filter(QStringLiteral("set aside")).size() > 0);
    }
    QFile::setPermissions(dir.path(),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QCOMPARE(countsIn(dir.filePath(keptIn)), counts);
    if (keptIn != QStringLiteral("rolls.sqlite") && situation != Situation::FolderAtPath) {
        // Passed over, byte for byte.
        QCOMPARE(digestOf(path), before);
    }
}

QTEST_MAIN(RollLogStatusTest)
#include "RollLogStatusTest.moc"
