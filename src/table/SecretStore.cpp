#include "SecretStore.h"

#include <QTimer>

#include <qt6keychain/keychain.h>

namespace {

SecretStore::Outcome outcomeOf(QKeychain::Error error) {
    switch (error) {
    case QKeychain::NoError:
        return SecretStore::Outcome::Done;
    case QKeychain::EntryNotFound:
        return SecretStore::Outcome::NotFound;
    case QKeychain::AccessDenied:
    case QKeychain::AccessDeniedByUser:
        return SecretStore::Outcome::Refused;
    case QKeychain::CouldNotDeleteEntry:
    case QKeychain::NoBackendAvailable:
    case QKeychain::NotImplemented:
    case QKeychain::OtherError:
        // Errors that say neither that the entry is missing nor that access was denied all count
        // as no usable store.
        break;
    }
    return SecretStore::Outcome::NoStore;
}

// A job is no child of the store: the desktop's store may answer after the store is gone, and
// the answer then finds its job still there, which deletes itself once it has finished.
template <typename Job> Job* jobFor(const QString& service, const QString& key) {
    auto* job = new Job(service);
    job->setAutoDelete(true);
    // Never the clear-text copy in the settings that QtKeychain offers where no store is.
    job->setInsecureFallback(false);
    job->setKey(key);
    return job;
}

} // namespace

SecretStore::SecretStore(QString service, QObject* parent)
    : QObject(parent)
    , m_service(std::move(service)) {}

void SecretStore::read(const QString& key) {
    auto* job = jobFor<QKeychain::ReadPasswordJob>(m_service, key);
    // The job goes with its answer, and its timer with it.
    auto* patience = new QTimer(job);
    patience->setSingleShot(true);
    connect(patience, &QTimer::timeout, this, [this, key] { emit silent(key); });
    patience->start(m_patience);
    connect(job, &QKeychain::Job::finished, this, [this, job, key, patience] {
        patience->stop();
        const Outcome outcome = outcomeOf(job->error());
        emit readDone(key, outcome == Outcome::Done ? job->textData() : QString(), outcome);
    });
    job->start();
}

void SecretStore::write(const QString& key, const QString& secret) {
    auto* job = jobFor<QKeychain::WritePasswordJob>(m_service, key);
    job->setTextData(secret);
    connect(job, &QKeychain::Job::finished, this,
            [this, job, key] { emit written(key, outcomeOf(job->error())); });
    job->start();
}

void SecretStore::remove(const QString& key) {
    auto* job = jobFor<QKeychain::DeletePasswordJob>(m_service, key);
    job->start();
}
