// Posts a log's outbox to one destination until it is killed: the second program of the
// sender's tests. Arguments: the log, the kind (webhook or matrix), the address (for Matrix,
// the server) and, for Matrix, the room.
#include "Destination.h"
#include "RollLog.h"
#include "TableSender.h"

#include <QCoreApplication>

using namespace std::chrono_literals;

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() < 4) {
        return 2;
    }
    RetryRules rules;
    rules.first = 50ms;
    rules.longest = 400ms;
    rules.answerWithin = 2s;
    RollLog log(args.at(1));
    log.open();
    while (log.path().isEmpty()) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
    }
    TableSender sender(rules);
    sender.setLog(log);
    Destination d{
        QStringLiteral("dest-1"), Destination::Kind::Webhook, QStringLiteral("T"), {}, {}};
    QString secret = args.at(3);
    if (args.at(2) == QLatin1StringView("matrix")) {
        d.kind = Destination::Kind::Matrix;
        d.homeserver = QUrl(args.at(3));
        d.room = args.value(4);
        secret = QStringLiteral("syt_token");
    }
    sender.setDestination(d, secret);
    return QCoreApplication::exec();
}
