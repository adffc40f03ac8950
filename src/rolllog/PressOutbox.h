#pragma once

#include "LogReader.h"
#include "PressRecord.h"

#include <QString>

#include <map>
#include <optional>
#include <vector>

// The presses waiting to be posted to the table's destinations, as the sender sees them, on
// the thread that made it: the oldest press waiting for a destination with its facts and
// dice. A press's posts are in its own row, written with it (RollLog::setPostingTo), marked
// delivered or dropped by the log's writer (RollLog::markPosted, RollLog::dropPosts), so they
// go with it when the log is trimmed or cleared; the outbox only reads. Another program's lock
// is waited for here, never on the GUI thread.
class PressOutbox {
public:
    explicit PressOutbox(QString path);
    ~PressOutbox();
    PressOutbox(const PressOutbox&) = delete;
    PressOutbox& operator=(const PressOutbox&) = delete;

    struct Post {
        LogReader::Full press;
        // The same for every try of this post: the receiving service knows a post sent again.
        QString txn;
    };
    // The oldest press waiting for destination.
    std::optional<Post> next(const QString& destination);
    int waiting(const QString& destination);
    // The newest press of the log, to show what a post looks like.
    std::optional<LogReader::Full> newest();

private:
    bool ensureOpen();

    QString m_path;
    QString m_connection;
    LogReader m_reader;
    bool m_open = false;
    // Each destination's posts before this press are all delivered.
    std::map<QString, qint64> m_after;
};
