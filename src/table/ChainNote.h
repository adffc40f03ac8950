#pragma once

#include <QString>

// A Matrix destination's hash chain, in a small file beside the roll log: the press last
// delivered there, its link, and the link it followed. Written once a post is delivered and
// before its mark is committed, so that a post sent again after a kill (the same transaction,
// shown once) carries the same link, and the next press follows the one that was shown.
class ChainNote {
public:
    ChainNote(const QString& logPath, const QString& destination);

    // The link the post of press follows: the last delivered post's, or, for that press sent
    // again, the one it followed the first time; empty for the destination's first post.
    QString previousFor(qint64 press) const;
    bool write(qint64 press, const QString& link, const QString& previous) const;
    void clear() const;

private:
    QString m_path;
};
