// The player's stores as the program ends them: with another program holding the roll log and
// the table's sender waiting for a delivered post's mark, they end at once.
#include "ProgramCompanions.h"
#include "TablePress.h"
#include "TableReceiver.h"

#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

// Times the destruction of the player's stores at its worst moment: a post is delivered, but its
// mark can't be written because another connection has the log locked.
class PlayerStoresTest : public QObject {
    Q_OBJECT

private slots:
    void endAtOnceWhileTheSenderWaitsForTheLog() {
        QTemporaryDir home;
        // Set before the stores are made, since they choose their paths then; the check on the
        // log's path confirms that the player's real data isn't touched.
        qputenv("XDG_DATA_HOME", home.filePath(QStringLiteral("data")).toLocal8Bit());
        qputenv("XDG_CONFIG_HOME", home.filePath(QStringLiteral("config")).toLocal8Bit());
        TableReceiver receiver;
        QVERIFY(receiver.start());
        auto stores = std::make_unique<PlayerStores>();
        stores->log.setKeepWait(std::chrono::seconds(30));
        stores->log.setPostingTo({QStringLiteral("dest-1")});
        // Recorded before the lock is taken, or this write would have to wait as well.
        QVERIFY(stores->log.record(tablePress(1)));
        QVERIFY(stores->log.path().startsWith(home.path()));
        {
            auto holder =
                QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("held"));
            holder.setDatabaseName(stores->log.path());
            QVERIFY(holder.open());
            // Takes SQLite's write lock without changing anything. The sender can still read the
            // press and post it, but can't mark it.
            QVERIFY(QSqlQuery(holder).exec(QStringLiteral("BEGIN IMMEDIATE")));
            stores->sender.setLog(stores->log);
            stores->sender.setDestination({QStringLiteral("dest-1"),
                                           Destination::Kind::Endpoint,
                                           QStringLiteral("Table"),
                                           {},
                                           {}},
                                          receiver.url(QStringLiteral("/press")));
            // Both conditions are needed before the clock starts: the post has arrived, and the
            // log has noticed the lock.
            QTRY_COMPARE(receiver.shown(), QList<qint64>{1});
            QTRY_VERIFY(stores->log.othersHoldIt());
            QElapsedTimer ending;
            ending.start();
            // The holder keeps its lock through this, so the stores can't end early by getting the
            // mark written.
            stores.reset();
            qInfo("The player's stores ended in %lld ms with the sender waiting for the log",
                  ending.elapsed());
            // The sender's own wait for a mark is 30 s.
            QVERIFY2(ending.elapsed() < 5000, qPrintable(QString::number(ending.elapsed())));
            QVERIFY(QSqlQuery(holder).exec(QStringLiteral("ROLLBACK")));
        }
        QSqlDatabase::removeDatabase(QStringLiteral("held"));
    }
};

QTEST_MAIN(PlayerStoresTest)
#include "PlayerStoresTest.moc"
