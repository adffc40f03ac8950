#pragma once

#include <QAbstractHttpServer>
#include <QByteArray>
#include <QElapsedTimer>
#include <QHttpServerRequest>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QPointer>
#include <QTcpSocket>

#include <chrono>
#include <deque>
#include <functional>
#include <set>

// A chat service on 127.0.0.1 for the sender's tests: it plays a webhook (POST /hook), a
// Matrix server (PUT /_matrix/client/v3/rooms/<room>/send/m.room.message/<txn>) and an
// endpoint (POST /press), answering each post as scripted: a status with headers and body,
// late, or never. A post answered 2xx is shown, as a chat shows it; a Matrix transaction sent
// again is the same event, shown once, as a Matrix server does. A webhook asked to wait
// (?wait=true) answers 200 with the message it made, else 204. Its bucket, when set, is the
// chat services' own: so many posts a period from the first of them, every answer saying
// what is left (X-RateLimit-Remaining, -Reset-After in seconds, -Reset since the epoch), and
// a post beyond it refused 429 with Retry-After.
class TableReceiver : public QAbstractHttpServer {
    Q_OBJECT

public:
    struct Answer {
        int status = 0; // 0: the service's own success
        QByteArray body;
        QList<QPair<QByteArray, QByteArray>> headers;
        // Never answered: the connection is held open.
        bool never = false;

        static Answer status_(int status, QByteArray body = {},
                              QList<QPair<QByteArray, QByteArray>> headers = {}) {
            return {status, std::move(body), std::move(headers), false};
        }
        static Answer silence() { return {0, {}, {}, true}; }
    };
    struct Post {
        QByteArray method;
        QString path;
        QByteArray authorization;
        QByteArray idempotencyKey;
        QString query;
        QJsonObject json;
        int answered = 0;
        // When it came, in milliseconds since the receiver started.
        qint64 at = 0;
    };

    explicit TableReceiver(QObject* parent = nullptr);
    // Listens on 127.0.0.1, on port when given; the port, or 0.
    quint16 start(quint16 port = 0);
    QString url(const QString& path) const;

    // Answers for the next posts, in order; after them, success.
    void script(std::initializer_list<Answer> answers);
    // Posts to from are answered status (a 3xx) with a Location of to on this receiver.
    void redirect(const QString& from, int status, const QString& to) {
        m_redirects[from] = {status, to};
    }
    const QList<Post>& posts() const { return m_posts; }
    // The press ids shown, in the order they were shown.
    QList<qint64> shown() const { return m_shown; }
    // Told as each post comes, before it is answered; true holds it unanswered.
    std::function<bool(const Post&)> onPost;
    // A post held is shown all the same: the service took it and its answer was lost.
    bool showsHeld = false;

    void setBucket(int posts, std::chrono::milliseconds period) {
        m_bucketSize = posts;
        m_bucketPeriod = period;
    }
    // Posts refused 429 by the bucket.
    int overLimit() const { return m_overLimit; }
    // Every post is shown as it comes and answered this late, as a service under load does.
    void setAnswerDelay(std::chrono::milliseconds delay) { m_delay = delay; }

protected:
    bool handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) override;
    void missingHandler(const QHttpServerRequest& request, QTcpSocket* socket) override;

private:
    // The bucket's answer to a webhook post: headers, or a 429 when it is empty.
    Answer fromBucket();
    void answerLate(QTcpSocket* socket, int status, const QByteArray& body);

    quint16 m_port = 0;
    int m_bucketSize = 0;
    std::chrono::milliseconds m_bucketPeriod{0};
    QElapsedTimer m_bucketSince;
    QElapsedTimer m_since;
    int m_bucketUsed = 0;
    int m_overLimit = 0;
    std::chrono::milliseconds m_delay{0};
    qint64 m_messages = 0;
    bool m_tls = false;
    std::deque<Answer> m_script;
    QList<Post> m_posts;
    QList<qint64> m_shown;
    std::set<QString> m_matrixTxns;
    QMap<QString, QPair<int, QString>> m_redirects;
    QList<QPointer<QTcpSocket>> m_held;
};

// The press a post is of, whatever the destination's kind.
qint64 pressOfPost(const QJsonObject& json);
