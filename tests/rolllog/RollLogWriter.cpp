// A second program on a roll log. `rolllog_writer FILE COUNT` records COUNT presses, each
// tagged with its own process, and exits 1 when any was not kept. `rolllog_writer FILE hold MS`
// takes the log's write lock, says "held" on its output, and lets go after MS milliseconds.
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

int hold(const QString& path, int ms) {
    auto db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"));
    db.setDatabaseName(path);
    if (!db.open() || !QSqlQuery(db).exec(QStringLiteral("BEGIN IMMEDIATE"))) {
        return 1;
    }
    std::puts("held");
    std::fflush(stdout);
    QThread::msleep(static_cast<unsigned long>(ms));
    return QSqlQuery(db).exec(QStringLiteral("COMMIT")) ? 0 : 1;
}

} // namespace

namespace {

int run(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    if (argc != 4 && argc != 3) {
        return 2;
    }
    const QString path = QString::fromLocal8Bit(argv[1]);
    if (argc == 4 && qstrcmp(argv[2], "hold") == 0) {
        return hold(path, QString::fromLatin1(argv[3]).toInt());
    }
    RollLog log(path);
    log.setKeepWait(std::chrono::seconds(60));
    const int count = QString::fromLatin1(argv[2]).toInt();
    const std::vector<dice::DieResult> dice{1, 2, 3, 4};
    for (int i = 0; i < count; ++i) {
        PressRecord press;
        press.window = QStringLiteral("writer %1").arg(QCoreApplication::applicationPid());
        press.entries = pressfacts::basicEntries(static_cast<dice::Number>(i), 4);
        press.outcome = pressfacts::successOutcome(i);
        press.dice = {{QString(), dice}};
        if (!log.record(press)) {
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
