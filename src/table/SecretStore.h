#pragma once

#include <QObject>
#include <QString>

#include <chrono>

// The desktop's secret store, through QtKeychain (on Windows, the Credential Manager): a
// destination's secret kept under its id, asked for and answered by signals, never waited for.
// Nothing is ever kept in the clear beside the store: where none answers, the caller keeps the
// secret for the run alone.
class SecretStore : public QObject {
    Q_OBJECT

public:
    enum class Outcome {
        Done,
        // Nothing is kept under that key.
        NotFound,
        // No secret store answers on this desktop.
        NoStore,
        // The store answered, and refused: locked, or the player said no.
        Refused,
    };
    Q_ENUM(Outcome)

    explicit SecretStore(QString service, QObject* parent = nullptr);

    // How long a read may go unanswered before silent() says so. A store left locked, or
    // started by the bus and never ready, holds its answer for minutes.
    static constexpr std::chrono::milliseconds Patience{3000};
    void setPatience(std::chrono::milliseconds patience) { m_patience = patience; }

    void read(const QString& key);
    void write(const QString& key, const QString& secret);
    void remove(const QString& key);

signals:
    void readDone(const QString& key, const QString& secret, SecretStore::Outcome outcome);
    void written(const QString& key, SecretStore::Outcome outcome);
    // A read has gone unanswered for the patience; readDone still follows if it answers.
    void silent(const QString& key);

private:
    QString m_service;
    std::chrono::milliseconds m_patience = Patience;
};
