#pragma once

#include "PressChain.h"

#include <QJsonArray>
#include <QJsonObject>

#include <algorithm>
#include <optional>

// Posts as the program makes them, for the room's tests: a Basic press of three dice, or an
// initiative with its total and Reaction, each with its link in its player's chain.
inline QJsonObject basicFacts(qint64 id, std::optional<qint64> rerollOf = {}) {
    const QJsonObject list{
        {"label", ""}, {"sides", 6}, {"count", 3}, {"results", QJsonArray{6, 4, 1}}};
    return {{"id", id},
            {"window", "basic"},
            {"test", ""},
            {"entries", QJsonObject{{"dice", 3}, {"target", 4}}},
            {"outcome", QJsonObject{{"successes", 2}}},
            {"everyOneAOne", false},
            {"rerollOf", rerollOf ? QJsonValue(*rerollOf) : QJsonValue()},
            {"openEnded", true},
            {"dice", QJsonArray{list}}};
}

inline QJsonObject initiativeFacts(qint64 id, const QString& character, qint64 total,
                                   int reaction) {
    QJsonObject facts = basicFacts(id);
    facts["window"] = "character";
    facts["test"] = "initiative";
    // Six-sided dice that make the total with the Reaction.
    QJsonArray dice;
    for (qint64 left = total - reaction; left > 0; left -= 6) {
        dice.append(double(std::min<qint64>(left, 6)));
    }
    facts["entries"] =
        QJsonObject{{"character", character}, {"reaction", reaction}, {"dice", dice.size()}};
    facts["outcome"] = QJsonObject{{"total", double(total)}};
    facts["dice"] = QJsonArray{
        QJsonObject{{"label", ""}, {"sides", 6}, {"count", dice.size()}, {"results", dice}}};
    facts["openEnded"] = false;
    return facts;
}

// The facts with their link after the post linked previous; previous is then this post's.
inline QJsonObject chained(QJsonObject facts, QString& previous) {
    previous = presschain::link(previous, facts);
    facts["chain"] = previous;
    return facts;
}

inline QJsonObject pressContent(const QJsonObject& facts) {
    return {{"msgtype", "m.text"},
            {"body", "a press"},
            {"format", "org.matrix.custom.html"},
            {"formatted_body", "<b>a press</b>"},
            {"org.kestrovane.press", facts}};
}

inline QJsonObject messageEvent(const QString& id, const QString& sender,
                                const QJsonObject& content, qint64 at = 1'790'000'000'000) {
    return {{"type", "m.room.message"},
            {"event_id", id},
            {"sender", sender},
            {"origin_server_ts", double(at)},
            {"content", content}};
}
