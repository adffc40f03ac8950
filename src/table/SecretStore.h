#pragma once

#include <QObject>
#include <QString>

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

    void read(const QString& key);
    void write(const QString& key, const QString& secret);
    void remove(const QString& key);

signals:
    void readDone(const QString& key, const QString& secret, SecretStore::Outcome outcome);
    void written(const QString& key, SecretStore::Outcome outcome);

private:
    QString m_service;
};
