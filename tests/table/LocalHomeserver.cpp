/*
 * Plays the server side of a Matrix room inside the test's own process, from one list of events
 * shared by all rooms. A token is a position in that list: /sync gives what stands at or after it,
 * /messages what stands before it. Each request is noted with its status, then a message is
 * stored, the request refused or a read answered. A new event goes into the list first and then
 * answers the held polls it concerns; a timer ends the others. start() must come before url(),
 * which needs the port.
 */
#include "LocalHomeserver.h"

#include <QDateTime>
#include <QHttpServerResponder>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTimer>

#include <limits>

namespace {

// "s12" gives 12. Text without the leading s, empty text included, gives -1, so that no event
// stands before it.
qsizetype tokenPosition(const QString& token) {
    return token.startsWith(u's') ? token.mid(1).toLongLong() : -1;
}

QString token(qsizetype position) {
    return QStringLiteral("s%1").arg(position);
}

QString value(const QUrlQuery& query, const char* key) {
    return query.queryItemValue(QLatin1StringView(key), QUrl::FullyDecoded);
}

} // namespace

LocalHomeserver::LocalHomeserver(QObject* parent)
    : QAbstractHttpServer(parent) {}

// Port 0 lets the system pick a free port. The result is 0 when listening fails, so a test can
// check the call directly.
quint16 LocalHomeserver::start() {
    m_since.start();
    m_port = listen(QHostAddress::LocalHost, 0);
    return m_port;
}

QString LocalHomeserver::url() const {
    return QStringLiteral("http://127.0.0.1:%1").arg(m_port);
}

void LocalHomeserver::inject(const QString& room, const QJsonObject& event) {
    m_events.append({room, event});
    wakeHeld();
}

QList<LocalHomeserver::Request> LocalHomeserver::requestsTo(const QString& pathEnd) const {
    QList<Request> found;
    for (const Request& r : m_requests) {
        if (r.path.endsWith(pathEnd)) {
            found << r;
        }
    }
    return found;
}

void LocalHomeserver::answer(QTcpSocket* socket, int status, const QJsonObject& body,
                             qsizetype padding) {
    if (!socket || socket->state() != QAbstractSocket::ConnectedState) {
        return;
    }
    QByteArray bytes = QJsonDocument(body).toJson(QJsonDocument::Compact);
    // The padding goes in as one more member before the closing brace, which keeps the JSON valid
    // as long as the body already has a member; a /sync answer has next_batch.
    if (padding > 0) {
        bytes.chop(1);
        bytes += ",\"padding\":\"" + QByteArray(padding, 'x') + "\"}";
    }
    socket->write("HTTP/1.1 " + QByteArray::number(status) +
                  " Answer\r\nContent-Type: application/json\r\nConnection: close\r\n"
                  "Content-Length: " +
                  QByteArray::number(bytes.size()) + "\r\n\r\n" + bytes);
    socket->disconnectFromHost();
}

QList<qsizetype> LocalHomeserver::matching(const QJsonObject& filter, const QString& room) const {
    const QJsonArray types = filter.value(QStringLiteral("types")).toArray();
    QList<qsizetype> found;
    for (qsizetype i = 0; i < m_events.size(); ++i) {
        const Event& e = m_events[i];
        if (e.room != room) {
            continue;
        }
        if (!types.isEmpty() && !types.contains(e.json.value(QStringLiteral("type")))) {
            continue;
        }
        found << i;
    }
    return found;
}

QJsonObject LocalHomeserver::syncAnswer(const QUrlQuery& query, qsizetype since) {
    // Used up by the first answer past position 0: at since 8 with 3 to give again, events from 5
    // on are sent. Stops at the first event.
    if (since > 0) {
        since = std::max<qsizetype>(0, since - std::exchange(m_giveAgain, 0));
    }
    const QJsonObject filter = QJsonDocument::fromJson(value(query, "filter").toUtf8()).object();
    const QJsonObject roomFilter = filter.value(QStringLiteral("room")).toObject();
    const QJsonObject timelineFilter = roomFilter.value(QStringLiteral("timeline")).toObject();
    const int limit = m_ignoreLimit ? std::numeric_limits<int>::max()
                                    : timelineFilter.value(QStringLiteral("limit")).toInt(10);
    QJsonObject join;
    for (const QJsonValue room : roomFilter.value(QStringLiteral("rooms")).toArray()) {
        QList<qsizetype> found = matching(timelineFilter, room.toString());
        found.removeIf([since](qsizetype i) { return i < since; });
        if (found.isEmpty()) {
            continue;
        }
        // Must be known before the cut. With matches at 0 to 14 and a limit of 10, events 5 to 14
        // are sent, limited is true and prev_batch is s5, from which /messages goes on with event
        // 4.
        const bool limited = found.size() > limit;
        found = found.mid(std::max<qsizetype>(0, found.size() - limit));
        QJsonArray events;
        for (qsizetype i : found) {
            events.append(m_events[i].json);
        }
        join.insert(room.toString(),
                    QJsonObject{{"timeline", QJsonObject{{"events", events},
                                                         {"limited", limited},
                                                         {"prev_batch", token(found.front())}}}});
    }
    QJsonObject answer{{"next_batch", token(m_events.size())}};
    if (!join.isEmpty()) {
        answer.insert("rooms", QJsonObject{{"join", join}});
    }
    return answer;
}

// Tries each held poll again after a new event. One that still has nothing stays held, unless its
// socket is gone. Answers sent from here carry no padding; that waits for a /sync answered at
// once.
void LocalHomeserver::wakeHeld() {
    QList<Held> still;
    for (const Held& held : std::as_const(m_held)) {
        const QJsonObject body = syncAnswer(held.query, held.since);
        if (body.contains(QStringLiteral("rooms"))) {
            answer(held.socket, 200, body);
        } else if (held.socket) {
            still << held;
        }
    }
    m_held = still;
}

// The order of the checks matters: the access token first, then sending, then refusals, so that a
// refusal falls on a read and never on a post.
bool LocalHomeserver::handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) {
    Request r;
    r.path = request.url().path();
    r.query = QUrlQuery(request.url());
    r.authorization = request.value("Authorization");
    r.at = m_since.elapsed();
    const auto keep = [&](int status) {
        r.status = status;
        m_requests << r;
    };
    const QString user = m_users.value(QString::fromUtf8(r.authorization.mid(7)));
    if (!r.authorization.startsWith("Bearer ") || user.isEmpty()) {
        keep(401);
        answer(socket, 401, {{"errcode", "M_UNKNOWN_TOKEN"}, {"error", "Unknown token"}});
        return true;
    }
    const QStringList parts = r.path.split(u'/');
    // /_matrix/client/v3/rooms/<room>/send/m.room.message/<txn>
    if (request.method() == QHttpServerRequest::Method::Put && parts.size() == 9 &&
        parts[6] == QLatin1StringView("send")) {
        keep(200);
        // The user is part of the key because two users may both send a txn1. A transaction seen
        // before adds no event.
        const QString txn = user + u'/' + parts[8];
        const QString id = QStringLiteral("$%1").arg(m_events.size() + 1);
        if (m_txns.insert(txn).second) {
            inject(parts[5], {{"type", parts[7]},
                              {"event_id", id},
                              {"sender", user},
                              {"origin_server_ts", double(QDateTime::currentMSecsSinceEpoch())},
                              {"content", QJsonDocument::fromJson(request.body()).object()}});
        }
        answer(socket, 200, {{"event_id", id}});
        return true;
    }
    if (m_refusals > 0) {
        --m_refusals;
        keep(m_refusalStatus);
        QJsonObject body{{"errcode", "M_LIMIT_EXCEEDED"}, {"error", "Too many requests"}};
        // Only a 429 names a wait; after another status the client has to choose its own.
        if (m_refusalStatus == 429) {
            body.insert("retry_after_ms", m_retryAfterMs);
        }
        answer(socket, m_refusalStatus, body);
        return true;
    }
    if (r.path == QLatin1StringView("/_matrix/client/v3/sync")) {
        // A held poll is noted on arrival, so its time is when it was asked, not when it was
        // answered.
        keep(200);
        const QString since = value(r.query, "since");
        const qsizetype from = since.isEmpty() ? 0 : tokenPosition(since);
        const int timeout = value(r.query, "timeout").toInt();
        const QJsonObject body = syncAnswer(r.query, from);
        if (since.isEmpty() || body.contains(QStringLiteral("rooms")) || timeout <= 0) {
            answer(socket, 200, body, std::exchange(m_padding, 0));
            return true;
        }
        m_held << Held{socket, r.query, from};
        // The timer also fires for a poll that an event has already answered; it then finds the
        // socket no longer held and does nothing. On a real timeout the answer starts at the end
        // of the list, since a matching event would have answered the poll before.
        QTimer::singleShot(timeout, this, [this, socket = QPointer<QTcpSocket>(socket), r] {
            const auto at = std::find_if(m_held.begin(), m_held.end(),
                                         [&](const Held& h) { return h.socket == socket; });
            if (at != m_held.end()) {
                m_held.erase(at);
                answer(socket, 200, syncAnswer(r.query, m_events.size()));
            }
        });
        return true;
    }
    // /_matrix/client/v3/rooms/<room>/messages
    if (parts.size() == 7 && parts[6] == QLatin1StringView("messages") &&
        value(r.query, "dir") == QLatin1StringView("b")) {
        keep(200);
        const QJsonObject filter =
            QJsonDocument::fromJson(value(r.query, "filter").toUtf8()).object();
        const qsizetype from = tokenPosition(value(r.query, "from"));
        const int limit = value(r.query, "limit").toInt();
        QList<qsizetype> found = matching(filter, parts[5]);
        // The event at from was given already, so it is left out. With from s5, a limit of 2 and
        // matches at 0 to 4, events 4 and 3 are sent in that order and end is s3, where the next
        // page goes on.
        found.removeIf([from](qsizetype i) { return i >= from; });
        found = found.mid(std::max<qsizetype>(0, found.size() - limit));
        QJsonArray chunk;
        for (auto i = found.size() - 1; i >= 0; --i) {
            chunk.append(m_events[found[i]].json);
        }
        QJsonObject body{{"chunk", chunk}, {"start", value(r.query, "from")}};
        if (!found.isEmpty()) {
            body.insert("end", token(found.front()));
        }
        answer(socket, 200, body);
        return true;
    }
    keep(404);
    answer(socket, 404, {{"errcode", "M_UNRECOGNIZED"}});
    return true;
}

void LocalHomeserver::missingHandler(const QHttpServerRequest&, QTcpSocket* socket) {
    answer(socket, 404, {{"errcode", "M_UNRECOGNIZED"}});
}
