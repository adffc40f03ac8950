// A second program appending to a roll log: `rolllog_writer FILE COUNT` records COUNT presses,
// each tagged with its own process, and exits 1 when any was not kept.
#include "RollLog.h"

#include <QCoreApplication>

#include <vector>

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    if (argc != 3) {
        return 2;
    }
    RollLog log(QString::fromLocal8Bit(argv[1]));
    const int count = QString::fromLatin1(argv[2]).toInt();
    const std::vector<dice::DieResult> dice{1, 2, 3, 4};
    for (int i = 0; i < count; ++i) {
        PressRecord press;
        press.window = QStringLiteral("writer %1").arg(QCoreApplication::applicationPid());
        press.entries = QString::number(i);
        press.result = QString::number(i);
        press.dice = {{QString(), dice}};
        if (!log.record(press)) {
            qWarning("%s", qPrintable(log.problem()));
            return 1;
        }
    }
    return 0;
}
