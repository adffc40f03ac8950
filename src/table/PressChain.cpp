/*
 * Computes the SHA-256 link from one post to the next and checks posts against it, player by
 * player. add compares a post's id and link with what the same player's last accepted post left in
 * m_players, reports what differs, then makes this post the one to compare with next. A rewound
 * post is reported and changes nothing.
 */
#include "PressChain.h"

#include <QCryptographicHash>
#include <QJsonDocument>

#include <algorithm>

namespace presschain {

QByteArray hashedFacts(QJsonObject facts) {
    // A link cannot cover itself. The facts come in by value, so the caller's object keeps its
    // "chain".
    facts.remove(QStringLiteral("chain"));
    return QJsonDocument(facts).toJson(QJsonDocument::Compact);
}

QString link(const QString& previous, const QJsonObject& facts) {
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(previous.toLatin1());
    // Previous link, newline, facts: this byte sequence is the format, and changing it would make
    // links already posted fail the check.
    hash.addData(QByteArrayView("\n"));
    hash.addData(hashedFacts(facts));
    return QString::fromLatin1(hash.result().toHex());
}

} // namespace presschain

std::vector<ChainFinding> ChainChecker::add(const Post& post) {
    std::vector<ChainFinding> found;
    auto [at, first] = m_players.try_emplace(post.player);
    Seen& seen = at->second;
    if (!first && post.press <= seen.last) {
        found.push_back({ChainFinding::Kind::Rewound, post.player, post.press, 0, 0, false});
        return found;
    }
    // Press 7 after press 4 reports 5 to 6, both ends included.
    if (!first && post.press > seen.last + 1) {
        found.push_back({ChainFinding::Kind::Gap, post.player, post.press, seen.last + 1,
                         post.press - 1, false});
    }
    // The link covers the previous post, posted or not: a press left out is a gap, and the
    // chain still holds across it.
    if (!first && !post.chain.isEmpty() && !seen.link.isEmpty() &&
        post.chain != presschain::link(seen.link, post.facts)) {
        found.push_back({ChainFinding::Kind::Broken, post.player, post.press, 0, 0, false});
    }
    if (post.rerollOf) {
        // An id older than the newest 1024 counts as not read.
        const bool read = std::find(seen.presses.cbegin(), seen.presses.cend(), *post.rerollOf) !=
                          seen.presses.cend();
        found.push_back(
            {ChainFinding::Kind::Reroll, post.player, post.press, *post.rerollOf, 0, read});
    }
    seen.last = post.press;
    // Taken over even after a Broken finding, so one altered post is not reported again at each
    // later one.
    seen.link = post.chain;
    seen.presses.push_back(post.press);
    if (seen.presses.size() > Remembered) {
        seen.presses.erase(seen.presses.begin());
    }
    return found;
}
