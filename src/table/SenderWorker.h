#pragma once

#include "PressOutbox.h"
#include "TableSender.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QNetworkAccessManager>
#include <QPointer>
#include <QTimer>

#include <map>
#include <memory>
#include <optional>

class QNetworkReply;
class RollLog;

// The sender's side on its own thread: one lane a destination.
class SenderWorker : public QObject {
    Q_OBJECT

public:
    SenderWorker(RetryRules rules, TableSender& owner);
    ~SenderWorker() override;

    void setLog(RollLog& log);
    void setDestination(const Destination& destination, const QString& secret);
    void removeDestination(const QString& id, bool forgetWaiting);
    void setPlayer(const QString& player) { m_player = player; }
    // A press was kept: posts go once the presses pause.
    void pressKept();
    void addCaCertificates(const QList<QSslCertificate>& certificates);
    QString preview(const Destination& destination);

private:
    struct Lane {
        Destination destination;
        QString secret;
        bool secretKnown = false;
        int failures = 0;
        QTimer retry;
        QPointer<QNetworkReply> reply;
        qint64 sending = 0;
        // The link in the player's chain the post being sent carries, and the one it follows.
        QString link;
        QString linkedTo;
        // Delivered, but its mark not yet committed: committed before anything else is sent.
        std::optional<qint64> unmarked;
        // Until when the service's rate limit holds the next post back.
        QDeadlineTimer paceUntil;
        // Whether the note of a post sent as the last run ended was looked at.
        bool noteRead = false;
        DestinationState state;
    };
    void pumpAll();
    void settled();
    void pump(Lane& lane);
    // Commits the lane's delivered post's mark; false when it could not be yet.
    bool markDelivered(Lane& lane);
    bool ensureOutbox();
    // A webhook's post the last run ended while sending is not sent again: it may be shown.
    void readNote(Lane& lane);
    bool noted(const Lane& lane) const;
    // Holds the lane's next post back until the service's bucket has room; false when not.
    bool paced(Lane& lane);
    void abandon(Lane& lane);
    void answered(Lane& lane, QNetworkReply& reply);
    void waitThenTry(Lane& lane, std::chrono::milliseconds wait);
    void tell(Lane& lane);
    QNetworkReply* send(Lane& lane, const PressOutbox::Post& post);

    const RetryRules m_rules;
    TableSender& m_owner;
    QNetworkAccessManager m_network;
    std::unique_ptr<PressOutbox> m_outbox;
    RollLog* m_log = nullptr;
    std::map<QString, std::unique_ptr<Lane>> m_lanes;
    QList<QSslCertificate> m_extraCa;
    QString m_player;
    QTimer m_settle;
    QElapsedTimer m_sinceFirstPress;
    QElapsedTimer m_sinceLastPress;
};
