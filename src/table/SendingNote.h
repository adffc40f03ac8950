#pragma once

#include <QString>

#include <optional>

// The press a destination was last sent, in a small file beside the roll log, from just
// before the post goes until its delivered mark is committed. A webhook cannot tell a post
// sent again from a new one: a note found at start is a post the program ended while
// sending, which the service may have shown, and which is not sent again.
class SendingNote {
public:
    SendingNote(const QString& logPath, const QString& destination);

    std::optional<qint64> read() const;
    bool write(qint64 press) const;
    void clear() const;

private:
    QString m_path;
};
