#pragma once

#include <QAbstractHttpServer>
#include <QElapsedTimer>
#include <QHttpServerRequest>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QPointer>
#include <QTcpSocket>
#include <QUrlQuery>

#include <set>

// A Matrix homeserver on 127.0.0.1 for the room's tests, as much of the client-server API as
// the program uses: a message sent (PUT .../send/m.room.message/<txn>, one event a transaction),
// /sync with a since token, a long poll held until a message comes or its timeout ends, and a
// filter's rooms, types and timeline limit; /messages backwards from a token; access tokens;
// and a 429 with retry_after_ms when told to refuse. Tokens are "s<N>": the room's first N
// events were given.
class LocalHomeserver : public QAbstractHttpServer {
    Q_OBJECT

public:
    struct Request {
        QString path;
        QUrlQuery query;
        QByteArray authorization;
        // Milliseconds since the server started.
        qint64 at = 0;
        int status = 0;
    };

    explicit LocalHomeserver(QObject* parent = nullptr);
    quint16 start();
    QString url() const;

    void addUser(const QString& token, const QString& user) { m_users[token] = user; }
    // An event as it is, whatever it holds, in room.
    void inject(const QString& room, const QJsonObject& event);
    // The next count reads are refused 429, asking for retryAfterMs; or status, without.
    void refuse(int count, int retryAfterMs, int status = 429) {
        m_refusals = count;
        m_retryAfterMs = retryAfterMs;
        m_refusalStatus = status;
    }
    // Every /sync answer gives all it has, whatever the filter's limit, as a hostile server may.
    void ignoreLimit() { m_ignoreLimit = true; }
    // The next /sync answer gives again the count events before its token.
    void giveAgain(qsizetype count) { m_giveAgain = count; }
    // The next /sync answer carries that many bytes more.
    void padNextSync(qsizetype bytes) { m_padding = bytes; }

    const QList<Request>& requests() const { return m_requests; }
    QList<Request> requestsTo(const QString& pathEnd) const;
    qsizetype events() const { return m_events.size(); }
    int held() const { return int(m_held.size()); }

protected:
    bool handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) override;
    void missingHandler(const QHttpServerRequest& request, QTcpSocket* socket) override;

private:
    struct Event {
        QString room;
        QJsonObject json;
    };
    struct Held {
        QPointer<QTcpSocket> socket;
        QUrlQuery query;
        qsizetype since = 0;
    };
    static void answer(QTcpSocket* socket, int status, const QJsonObject& body,
                       qsizetype padding = 0);
    // The events a filter lets through, by their index.
    QList<qsizetype> matching(const QJsonObject& filter, const QString& room) const;
    QJsonObject syncAnswer(const QUrlQuery& query, qsizetype since);
    void wakeHeld();

    quint16 m_port = 0;
    QElapsedTimer m_since;
    QMap<QString, QString> m_users;
    QList<Event> m_events;
    std::set<QString> m_txns;
    QList<Request> m_requests;
    QList<Held> m_held;
    int m_refusals = 0;
    int m_retryAfterMs = 0;
    int m_refusalStatus = 429;
    qsizetype m_padding = 0;
    qsizetype m_giveAgain = 0;
    bool m_ignoreLimit = false;
};
