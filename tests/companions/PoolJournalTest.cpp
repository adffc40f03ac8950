// The roll log as the journal of the pools: a program ended at any moment between a roll and
// its spend leaves the pools and the log agreeing once the Character window opens again.
#include "PoolJournal.h"
#include "CharacterStore.h"
#include "LogReader.h"
#include "RollLog.h"
#include "ScriptedSource.h"
#include "character/CharacterWindow.h"

#include <QProcess>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

namespace {

constexpr int PoolSize = 1000;

Character kestrel() {
    Character c;
    c.name = QStringLiteral("Kestrel");
    c.tests = {{QStringLiteral("Pistols"), 2, 4, {}}};
    c.pools = {{QStringLiteral("Combat Pool"), PoolSize, PoolSize, false, Pool::Kind::Combat},
               {QStringLiteral("Karma Pool"), PoolSize, PoolSize, false, Pool::Kind::Karma}};
    return c;
}

// What the log says was spent from each pool.
struct Spent {
    int dice = 0;
    int karma = 0;
    int presses = 0;
};
Spent spentInLog(const QString& path) {
    Spent spent;
    const auto rows = LogReader(path).batch(0, 100000);
    std::vector<LoggedPress> presses;
    for (const auto& row : rows) {
        presses.push_back(row.press);
    }
    for (const PoolSpend& spend : CharacterWindow::spendsIn(presses)) {
        spent.dice += spend.dice;
        spent.karma += spend.karma;
    }
    spent.presses = static_cast<int>(presses.size());
    return spent;
}

} // namespace

class PoolJournalTest : public QObject {
    Q_OBJECT

private slots:
    void poolsAgreeWithTheLogAfterEveryKill() {
        QTemporaryDir dir;
        const QString characters = dir.filePath(QStringLiteral("characters.sqlite"));
        const QString rolls = dir.filePath(QStringLiteral("rolls.sqlite"));
        {
            CharacterStore store(characters);
            store.save(kestrel());
            QVERIFY(store.flush());
        }
        QRandomGenerator moments(20270103);
        for (int kill = 0; kill < 20; ++kill) {
            QProcess roller;
            roller.start(QStringLiteral(CHARACTER_ROLLER), {dir.path()});
            QVERIFY(roller.waitForStarted());
            // Ended after a few rolls, wherever it is in the next one.
            const int rolled = 1 + moments.bounded(4);
            int seen = 0;
            while (seen < rolled) {
                QVERIFY2(roller.waitForReadyRead(10000), qPrintable(roller.readAllStandardError()));
                while (roller.canReadLine()) {
                    seen += roller.readLine().startsWith("rolled") ? 1 : 0;
                }
            }
            roller.kill();
            QVERIFY(roller.waitForFinished());

            // Opened again, the window's pools are what the log says was spent.
            RollLog log(rolls);
            CharacterStore store(characters);
            ScriptedSource source;
            CharacterWindow window(store, source);
            auto* journal = new PoolJournal(log, window);
            QSignalSpy read(journal, &PoolJournal::read);
            QVERIFY(read.wait(10000));
            QTRY_VERIFY(!window.characters().isEmpty());
            const Spent spent = spentInLog(rolls);
            QVERIFY(spent.presses > 0);
            const Character& c = window.characters().first();
            QCOMPARE(c.pools[0].left, PoolSize - spent.dice);
            QCOMPARE(c.pools[1].left, PoolSize - spent.karma);
            QVERIFY(store.flush());
        }
    }
};

QTEST_MAIN(PoolJournalTest)
#include "PoolJournalTest.moc"
