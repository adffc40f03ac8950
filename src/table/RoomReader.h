#pragma once

#include "Destination.h"
#include "RetryRules.h"
#include "RoomEntry.h"
#include "WorkerThread.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QSslCertificate>

#include <chrono>

class RoomWorker;

// Where reading the room stands, for the Table window to word.
struct RoomReaderState {
    enum class Problem {
        None,
        // The server refused the access token (401 or 403).
        Refused,
        // The server answered with another error status (status).
        ServerError,
        // The server asked to wait (HTTP 429).
        RateLimited,
        // The server could not be reached, or did not answer in time.
        Unreachable,
        // An answer was larger than RoomReader::AnswerBytes, and was not read.
        TooLarge,
        // The address may not be read from (PostAddress).
        BadAddress,
    };
    Problem problem = Problem::None;
    int status = 0;
    // When the next try is due; invalid when none is waiting.
    QDateTime nextTry;
    // The room's past was read, and the reader is waiting for what comes.
    bool caughtUp = false;
};
Q_DECLARE_METATYPE(RoomReaderState)

// Reads the table's Matrix room on a thread of its own, with a network access manager of its
// own: the client-server API's /sync, filtered to the room and its messages, waiting on the
// server (a long poll) for what comes next. At the first start, with no token kept, the room's
// newest messages are read, and /messages goes back further; the token each answer ends with is
// kept in a small file (QSaveFile), so that a new run resumes where the last one stopped,
// without doubles. Errors are tried again as RetryRules say, a 429 waited out as asked.
// Every event is someone else's: answers and events are read within limits (roomentry).
class RoomReader : public QObject {
    Q_OBJECT

public:
    // The largest answer read; a larger one is dropped and tried again later.
    static constexpr qint64 AnswerBytes = 4 * 1024 * 1024;
    // Messages read at the first start: the newest of /sync, and as many again from /messages.
    static constexpr int FirstMessages = 50;
    // The most entries a single answer gives: a room flooding events gives only its newest.
    static constexpr int EntriesAnAnswer = 200;
    // How long the messages after an answer that gave some are left to gather.
    static constexpr std::chrono::milliseconds Gather{250};

    explicit RoomReader(RetryRules rules = {}, QObject* parent = nullptr);
    ~RoomReader() override;

    // Reads the Matrix destination's room with its access token, resuming from the token kept
    // in tokenFile; a reader started again starts over.
    void start(const Destination& destination, const QString& accessToken,
               const QString& tokenFile);
    void stop();
    // How long the server may hold a /sync waiting for messages.
    void setLongPoll(std::chrono::milliseconds wait);
    void addCaCertificates(const QList<QSslCertificate>& certificates);

signals:
    // The messages read, oldest first; each once, across runs.
    void entriesRead(const QList<RoomEntry>& entries);
    void stateChanged(const RoomReaderState& state);

private:
    RoomWorker* worker();

    const RetryRules m_rules;
    WorkerThread<RoomWorker> m_worker{QStringLiteral("room reader")};
};
