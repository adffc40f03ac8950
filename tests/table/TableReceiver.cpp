#include "TableReceiver.h"

#include <QHttpServerResponder>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QTcpServer>

TableReceiver::TableReceiver(QObject* parent)
    : QAbstractHttpServer(parent) {}

quint16 TableReceiver::start(quint16 port) {
    m_port = listen(QHostAddress::LocalHost, port);
    return m_port;
}

QString TableReceiver::url(const QString& path) const {
    return QStringLiteral("http://127.0.0.1:%1%2").arg(m_port).arg(path);
}

void TableReceiver::script(std::initializer_list<Answer> answers) {
    m_script.insert(m_script.end(), answers.begin(), answers.end());
}

qint64 pressOfPost(const QJsonObject& json) {
    for (const char* key : {"press", "kestrovane.press"}) {
        if (json.contains(QLatin1StringView(key))) {
            return json.value(QLatin1StringView(key)).toInteger();
        }
    }
    // A webhook's embed ends its footer with the press's number.
    static const QRegularExpression number(QStringLiteral("(\\d+)\\s*$"));
    const QString text =
        json.value(QStringLiteral("embeds"))[0][QStringLiteral("footer")][QStringLiteral("text")]
            .toString();
    const auto match = number.match(text);
    return match.hasMatch() ? match.captured(1).toLongLong() : -1;
}

bool TableReceiver::handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) {
    Post post;
    post.method = request.method() == QHttpServerRequest::Method::Put ? "PUT" : "POST";
    post.path = request.url().path(QUrl::FullyEncoded);
    post.authorization = request.value("Authorization");
    post.idempotencyKey = request.value("Idempotency-Key");
    post.json = QJsonDocument::fromJson(request.body()).object();
    const bool hold = onPost && onPost(post);
    Answer answer;
    if (!m_script.empty()) {
        answer = m_script.front();
        m_script.pop_front();
    }
    const auto moved = m_redirects.constFind(post.path);
    if (moved != m_redirects.cend()) {
        answer = Answer::status_(moved->first, {}, {{"Location", url(moved->second).toUtf8()}});
    }
    answer.never = answer.never || hold;
    if (answer.never) {
        m_held << socket;
        m_posts << post;
        return true;
    }
    const bool matrix = post.path.startsWith(QStringLiteral("/_matrix/"));
    const int status = answer.status ? answer.status : (matrix ? 200 : 204);
    post.answered = status;
    m_posts << post;
    if (status >= 200 && status < 300) {
        const QString txn = post.path.section(u'/', -1);
        if (!matrix || m_matrixTxns.insert(txn).second) {
            m_shown << pressOfPost(post.json);
        }
    }
    QHttpServerResponder responder = makeResponder(request, socket);
    QByteArray body = answer.body;
    if (body.isEmpty() && matrix && status == 200) {
        body = QByteArrayLiteral("{\"event_id\":\"$e\"}");
    }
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
