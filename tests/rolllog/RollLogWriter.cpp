// A second program on a roll log. `rolllog_writer FILE COUNT` records COUNT presses, each
// tagged with its own process, and exits 1 when any was not kept. `rolllog_writer FILE hold MS
// [ROWS]` takes the log's write lock, adds ROWS presses of 99 dice in it, says "held" on its
// output, and commits after MS milliseconds. `rolllog_writer FILE leave COUNT` records COUNT
// presses without waiting for them (of 100 dice on, every other one a re-roll from the first),
// asks to read the log, and ends.
#include "EndProcess.h"
#include "PressFacts.h"
#include "RollLog.h"

#include <QCoreApplication>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QThread>

#include <cstdio>
#include <vector>

namespace {

int hold(const QString& path, int ms, int rows) {
    auto db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"));
    db.setDatabaseName(path);
    if (!db.open() || !QSqlQuery(db).exec(QStringLiteral("BEGIN IMMEDIATE"))) {
        return 1;
    }
    for (int i = 0; i < rows; ++i) {
        QSqlQuery insert(db);
        if (!insert.exec(QStringLiteral(
                "INSERT INTO press (at, window, test, entries, outcome, all_ones, labels, dice)"
                " VALUES ('2027-01-01T20:00:00.000Z', 'other', '', '{\"dice\":99,\"target\":4}',"
                " '{\"successes\":0}', 0, '', x'')"))) {
            return 1;
        }
    }
    std::puts("held");
    std::fflush(stdout);
    QThread::msleep(static_cast<unsigned long>(ms));
    return QSqlQuery(db).exec(QStringLiteral("COMMIT")) ? 0 : 1;
}

PressRecord pressOf(int count) {
    PressRecord press;
    press.window = QStringLiteral("writer %1").arg(QCoreApplication::applicationPid());
    press.entries = pressfacts::basicEntries(static_cast<dice::Number>(count), 4);
    press.outcome = pressfacts::successOutcome(count);
    static const std::vector<dice::DieResult> dice{1, 2, 3, 4};
    press.dice = {{QString(), dice}};
    return press;
}

int leave(const QString& path, int count) {
    RollLog log(path);
    for (int i = 0; i < count; ++i) {
        PressRecord press = pressOf(100 + i);
        press.reroll = i % 2 == 0;
        log.record(press);
    }
    log.readBounds();
    return 0;
}

} // namespace

namespace {

int run(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    if (argc < 3 || argc > 5) {
        return 2;
    }
    const QString path = QString::fromLocal8Bit(argv[1]);
    if (argc >= 4 && qstrcmp(argv[2], "hold") == 0) {
        return hold(path, QString::fromLatin1(argv[3]).toInt(),
                    argc == 5 ? QString::fromLatin1(argv[4]).toInt() : 0);
    }
    if (argc == 4 && qstrcmp(argv[2], "leave") == 0) {
        return leave(path, QString::fromLatin1(argv[3]).toInt());
    }
    RollLog log(path);
    log.setKeepWait(std::chrono::seconds(60));
    const int count = QString::fromLatin1(argv[2]).toInt();
    for (int i = 0; i < count; ++i) {
        if (!log.record(pressOf(i))) {
            std::fprintf(stderr, "%s\n", qPrintable(log.problem()));
            return 1;
        }
    }
    return 0;
}

} // namespace

int main(int argc, char* argv[]) {
    endProcess(run(argc, argv));
}
