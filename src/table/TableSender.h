#pragma once

#include "Destination.h"
#include "RetryRules.h"
#include "WorkerThread.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QSslCertificate>

class RollLog;
class SenderWorker;

// Where a destination's posting stands, for the Table window to word.
struct DestinationState {
    enum class Problem {
        None,
        // The secret is not known in this run.
        NoSecret,
        // The roll log cannot be read: nothing can be posted from it.
        NoLog,
        // The server answered with an error status (status).
        ServerError,
        // The server refused the post (a 3xx or 4xx status).
        Refused,
        // The service asked to wait (HTTP 429).
        RateLimited,
        // No answer within RetryRules::answerWithin.
        NoAnswer,
        // The server could not be reached.
        Unreachable,
        // The server's certificate is not trusted, or TLS failed.
        Certificate,
        // The address may not be posted to (PostAddress).
        BadAddress,
    };
    int waiting = 0;
    Problem problem = Problem::None;
    int status = 0;
    QString host;
    // When the next try is due; invalid when none is waiting.
    QDateTime nextTry;
    bool sending = false;
    // The message the service made of the last post delivered, where it says.
    QString message;
    // A webhook's press the last run ended while posting: it may have been shown, and is not
    // sent again; 0 when none.
    qint64 mayHavePosted = 0;
};
Q_DECLARE_METATYPE(DestinationState)

// Posts the outbox of the roll log to the table's destinations, on a thread of its own with
// a network access manager of its own: for each destination, the oldest press waiting first,
// one at a time, its delivered mark committed before the next is sent; errors tried again
// with a growing wait, a service's rate limit waited out as it asks. Nothing here waits on
// the GUI thread. Secrets are held in memory only, and never put into a state or a line.
class TableSender : public QObject {
    Q_OBJECT

public:
    explicit TableSender(RetryRules rules = {}, QObject* parent = nullptr);
    ~TableSender() override;

    // The log whose outbox is posted, from the file its writer chooses; the writer marks each
    // post delivered. It outlives the sender.
    void setLog(RollLog& log);
    // Posts to the destination from now on, with its secret (none: its posts wait until it is
    // given); a destination given again starts over at once, its waits forgotten.
    void setDestination(const Destination& destination, const QString& secret);
    // Stops posting to it; its posts still waiting are dropped when forgetWaiting is set.
    void removeDestination(const QString& id, bool forgetWaiting);
    void setPlayer(const QString& player);
    // A press was kept: the destinations not waiting out a failure post it once the presses
    // pause (RetryRules::settle).
    void wake();
    // Certificate authorities trusted beside the system's.
    void addCaCertificates(const QList<QSslCertificate>& certificates);
    // The message the newest press makes for that destination, answered by previewReady.
    void askPreview(const Destination& destination);

signals:
    void stateChanged(const QString& destination, const DestinationState& state);
    void delivered(qint64 press, const QString& destination);
    void previewReady(const QString& destination, const QString& text);

private:
    SenderWorker* worker();

    const RetryRules m_rules;
    WorkerThread<SenderWorker> m_worker{QStringLiteral("table sender")};
};
