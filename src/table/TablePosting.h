#pragma once

#include "Destination.h"
#include "SecretStore.h"
#include "TableSender.h"

#include <QCoreApplication>
#include <QObject>

#include <map>
#include <optional>
#include <vector>

class RollLog;
class RoomReader;

// The table as the program sees it: the destinations and their settings, their secrets in
// the desktop's store (or, where none answers, for this run alone), what the log queues for
// posting with each press, and the sender that posts it. The Table window shows and edits it.
class TablePosting : public QObject {
    Q_OBJECT

public:
    TablePosting(RollLog& log, SecretStore& secrets, TableSender& sender,
                 QObject* parent = nullptr);

    // Reads the destinations and asks for their secrets, and has what waits in the outbox
    // posted; once.
    void start();
    bool isStarted() const { return m_started; }

    const std::vector<Destination>& destinations() const { return m_destinations; }
    const Destination* destination(const QString& id) const;
    DestinationState stateOf(const QString& id) const;
    bool hasSecret(const QString& id) const { return m_secrets.count(id) != 0; }

    // Adds the destination, or changes the one of its id (a new one gets its id here); an
    // empty secret keeps the one it has. The reason it was refused, or nothing.
    std::optional<QString> save(Destination& destination, const QString& secret);
    // Forgets the destination, its secret and its posts still waiting.
    void remove(const QString& id);

    bool isPosting() const { return m_posting; }
    // Presses are posted from the log: none while it is turned off.
    bool logKept() const;
    void setPosting(bool on);
    QString player() const { return m_player; }
    void setPlayer(const QString& player);

    // Has reader read the Matrix destination's room with the access token posting has for
    // it, keeping its place in a small file beside the log; false, and nothing asked, when it
    // is not a Matrix destination, or its token or the log's file is not known yet.
    bool readRoom(RoomReader& reader, const QString& id) const;

    // One line about the secret store; empty while it answers.
    QString secretProblem() const { return m_secretProblem; }
    // The message the newest press makes for that destination, answered by previewReady.
    void askPreview(const Destination& destination);

signals:
    // Destinations, their states, posting or the secret store's answer changed.
    void changed();
    void previewReady(const QString& id, const QString& text);
    void delivered(qint64 press, const QString& destination);

private:
    void secretRead(const QString& id, const QString& secret, SecretStore::Outcome outcome);
    void secretWritten(const QString& id, SecretStore::Outcome outcome);
    void queueFromNow();
    void giveLog();

    RollLog& m_log;
    SecretStore& m_store;
    TableSender& m_sender;
    bool m_started = false;
    bool m_logGiven = false;
    bool m_posting = false;
    QString m_player;
    std::vector<Destination> m_destinations;
    std::map<QString, QString> m_secrets;
    std::map<QString, DestinationState> m_states;
    QString m_secretProblem;
};

// A destination's state in words: "3 presses waiting: the server answers 503; next try in
// 40 s".
class TableText {
    Q_DECLARE_TR_FUNCTIONS(TableText)

public:
    // Where posting is off, a destination with nothing waiting has nothing delivered either.
    static QString state(const Destination& destination, const DestinationState& state,
                         const QDateTime& now, bool posting);
    static QString kind(Destination::Kind kind);
    // "Delivered", "Waiting" or "Delivered to 1 of 2", for a press's row in the Roll Log.
    static QString delivery(int delivered, int waiting);
    static QString noSecretStore();
    static QString silentSecretStore();

private:
    static QString waitingText(const Destination& destination, const DestinationState& state,
                               const QDateTime& now, bool posting);
};
