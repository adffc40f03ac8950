/*
 * Plays the chat services on the local machine for tests that send presses over HTTP. Each request
 * is noted as a Post, then its answer is chosen in steps, each able to override the one before:
 * the script, the rate limit for webhooks, a redirect and last a hold. The receiver also keeps
 * which presses a reader would have seen, apart from what was posted, so lost and doubled messages
 * can be told apart. start() has to run before url(), which needs the port, and before the first
 * request, which needs the clock.
 */
#include "TableReceiver.h"

#include <QHttpServerResponder>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTimer>
#include <QUrlQuery>

#include <cmath>

TableReceiver::TableReceiver(QObject* parent)
    : QAbstractHttpServer(parent) {}

// Port 0 lets the system pick a free one. The result is the port in use, or 0 if listening failed.
quint16 TableReceiver::start(quint16 port) {
    m_since.start();
    m_port = listen(QHostAddress::LocalHost, port);
    return m_port;
}

QString TableReceiver::url(const QString& path) const {
    return QStringLiteral("http://127.0.0.1:%1%2").arg(m_port).arg(path);
}

// Adds to what is still waiting; each request takes one answer from the front, whatever its path.
void TableReceiver::script(std::initializer_list<Answer> answers) {
    m_script.insert(m_script.end(), answers.begin(), answers.end());
}

// Tries the three shapes a post can have and gives -1 when none holds a number. The footer "Press
// 7" gives 7.
qint64 pressOfPost(const QJsonObject& json) {
    if (json.contains(QStringLiteral("press"))) {
        return json.value(QStringLiteral("press")).toInteger();
    }
    // A Matrix event carries the press's facts under the program's own key.
    if (json.contains(QStringLiteral("org.kestrovane.press"))) {
        return json.value(QStringLiteral("org.kestrovane.press"))[QStringLiteral("id")].toInteger();
    }
    // A webhook's embed ends its footer with the press's number.
    static const QRegularExpression number(QStringLiteral("(\\d+)\\s*$"));
    const QString text =
        json.value(QStringLiteral("embeds"))[0][QStringLiteral("footer")][QStringLiteral("text")]
            .toString();
    const auto match = number.match(text);
    return match.hasMatch() ? match.captured(1).toLongLong() : -1;
}

// A period starts with the first request after the last one ran out. With a size of 2, the first
// two requests leave 1 and 0 and come back with status 0, meaning no objection; the third gets 429
// and does not count as used.
TableReceiver::Answer TableReceiver::fromBucket() {
    const qint64 period = m_bucketPeriod.count();
    if (!m_bucketSince.isValid() || m_bucketSince.elapsed() >= period) {
        m_bucketSince.start();
        m_bucketUsed = 0;
    }
    // The clock runs on between the check above and this line, so the difference could fall below
    // zero.
    const qint64 leftMs = std::max<qint64>(0, period - m_bucketSince.elapsed());
    const QByteArray after = QByteArray::number(double(leftMs) / 1000, 'f', 3);
    const QByteArray at =
        QByteArray::number(double(QDateTime::currentMSecsSinceEpoch() + leftMs) / 1000, 'f', 3);
    const bool empty = m_bucketUsed >= m_bucketSize;
    if (!empty) {
        ++m_bucketUsed;
    }
    QList<QPair<QByteArray, QByteArray>> headers{
        {"X-RateLimit-Limit", QByteArray::number(m_bucketSize)},
        {"X-RateLimit-Remaining", QByteArray::number(m_bucketSize - m_bucketUsed)},
        {"X-RateLimit-Reset-After", after},
        {"X-RateLimit-Reset", at}};
    if (!empty) {
        return {0, {}, headers, false};
    }
    ++m_overLimit;
    // The header takes whole seconds and rounds up: 400 ms left gives 1 here, while the body says
    // 0.400.
    headers.append({"Retry-After", QByteArray::number(std::ceil(double(leftMs) / 1000))});
    return Answer::status_(
        429, R"({"message": "You are being rate limited.", "retry_after": )" + after + "}",
        headers);
}

void TableReceiver::answerLate(QTcpSocket* socket, int status, const QByteArray& body) {
    // The client may give up during the delay and the socket be deleted, so the timer holds a
    // QPointer and looks at it again before writing.
    QTimer::singleShot(m_delay, this, [socket = QPointer<QTcpSocket>(socket), status, body] {
        if (!socket || socket->state() != QAbstractSocket::ConnectedState) {
            return;
        }
        socket->write("HTTP/1.1 " + QByteArray::number(status) +
                      " Late\r\nContent-Type: application/json\r\nConnection: close\r\n"
                      "Content-Length: " +
                      QByteArray::number(body.size()) + "\r\n\r\n" + body);
        socket->disconnectFromHost();
    });
}

bool TableReceiver::handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) {
    Post post;
    post.method = request.method() == QHttpServerRequest::Method::Put ? "PUT" : "POST";
    post.path = request.url().path(QUrl::FullyEncoded);
    post.query = request.url().query();
    post.at = m_since.elapsed();
    post.authorization = request.value("Authorization");
    post.idempotencyKey = request.value("Idempotency-Key");
    post.json = QJsonDocument::fromJson(request.body()).object();
    // Runs before the script is read, so a held request still uses up its scripted answer.
    const bool hold = onPost && onPost(post);
    Answer answer;
    if (!m_script.empty()) {
        answer = m_script.front();
        m_script.pop_front();
    }
    const bool webhook = post.path.startsWith(QStringLiteral("/hook"));
    if (webhook && m_bucketSize > 0) {
        const Answer bucket = fromBucket();
        // A spent bucket beats the script. Otherwise a scripted status stays, though the request
        // has taken its place in the bucket.
        if (bucket.status == 429 || answer.status == 0) {
            answer.status = bucket.status;
            answer.body = bucket.body;
        }
        answer.headers += bucket.headers;
    }
    const auto moved = m_redirects.constFind(post.path);
    if (moved != m_redirects.cend()) {
        answer = Answer::status_(moved->first, {}, {{"Location", url(moved->second).toUtf8()}});
    }
    answer.never = answer.never || hold;
    const bool matrix = post.path.startsWith(QStringLiteral("/_matrix/"));
    const bool waits = QUrlQuery(request.url()).queryItemValue(QStringLiteral("wait")) ==
                       QLatin1StringView("true");
    // A held request counts as 200 so that showsHeld can let its message appear, while the Post
    // records 0 for no answer.
    const int status = answer.never    ? 200
                       : answer.status ? answer.status
                                       : (matrix || (webhook && waits) ? 200 : 204);
    post.answered = answer.never ? 0 : status;
    m_posts << post;
    QByteArray body = answer.body;
    if (status >= 200 && status < 300 && (!answer.never || showsHeld)) {
        const QString txn = post.path.section(u'/', -1);
        // A Matrix transaction id makes one message however often it is sent; a webhook post makes
        // a new one each time.
        if (!matrix || m_matrixTxns.insert(txn).second) {
            m_shown << pressOfPost(post.json);
            ++m_messages;
        }
        if (body.isEmpty() && webhook && waits) {
            body = "{\"id\":\"" + QByteArray::number(1000 + m_messages) + "\",\"type\":0}";
        }
    }
    if (body.isEmpty() && matrix && status == 200) {
        // A transaction sent again is answered with the event it made.
        body = "{\"event_id\":\"$" + post.path.section(u'/', -1).toUtf8() + "\"}";
    }
    if (answer.never) {
        // The socket is kept open without a reply, so the client runs into its own time limit.
        m_held << socket;
        return true;
    }
    if (m_delay.count() > 0) {
        answerLate(socket, status, status == 204 ? QByteArray() : body);
        return true;
    }
    QHttpServerResponder responder = makeResponder(request, socket);
    responder.writeStatusLine(QHttpServerResponder::StatusCode(status));
    for (const auto& header : answer.headers) {
        responder.writeHeader(header.first, header.second);
    }
    responder.writeHeader(QByteArrayLiteral("Content-Type"), QByteArrayLiteral("application/json"));
    responder.writeHeader(QByteArrayLiteral("Content-Length"), QByteArray::number(body.size()));
    responder.writeBody(body);
    return true;
}

void TableReceiver::missingHandler(const QHttpServerRequest& request, QTcpSocket* socket) {
    makeResponder(request, socket).write(QHttpServerResponder::StatusCode::NotFound);
}
