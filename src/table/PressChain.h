#pragma once

#include <QJsonObject>
#include <QString>

#include <map>
#include <optional>
#include <vector>

// Each player's posts are a hash chain: a post's link is SHA-256 over the link of the player's
// previous post and this press's facts (without the link), so that a post left out, changed or
// put back in another order shows where the next one is checked. It makes honest use visible;
// a player who changes the program can still make a chain of rolls never rolled.
namespace presschain {

// The facts as hashed: compact JSON, keys in order, without "chain".
QByteArray hashedFacts(QJsonObject facts);
// The link of a post of facts after the post whose link was previous (empty for a first post).
QString link(const QString& previous, const QJsonObject& facts);

} // namespace presschain

// What the checker found in one player's posts.
struct ChainFinding {
    enum class Kind {
        // Presses from..to were not posted: ids went from from - 1 to to + 1.
        Gap,
        // The post's link does not follow from the player's previous post.
        Broken,
        // An id no greater than one already seen: posted again, or out of order.
        Rewound,
        // A re-roll of press of (found: whether that press was read).
        Reroll,
    };
    Kind kind = Kind::Gap;
    QString player;
    qint64 press = 0;
    qint64 from = 0;
    qint64 to = 0;
    bool found = false;

    qint64 notPosted() const { return to - from + 1; }
    bool operator==(const ChainFinding&) const = default;
};

// Reads the posts of the room in the order they came and tells, per player, what the chain and
// the ids show. A player's first post read is taken as it is: what came before it is unknown.
class ChainChecker {
public:
    struct Post {
        QString player;
        qint64 press = 0;
        std::optional<qint64> rerollOf;
        // Empty when the post carries no link: its chain is not checked.
        QString chain;
        QJsonObject facts;
    };
    // What this post shows; empty when it follows as it should.
    std::vector<ChainFinding> add(const Post& post);

private:
    struct Seen {
        qint64 last = 0;
        QString link;
        // The ids read, newest Remembered of them, for re-rolls.
        std::vector<qint64> presses;
    };
    static constexpr std::size_t Remembered = 1024;
    std::map<QString, Seen> m_players;
};
