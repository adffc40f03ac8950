#include "SecretStore.h"

#include <QMetaObject>

#include <windows.h>
// After windows.h, whose types it uses.
#include <wincred.h>

// On Windows the secrets go to the player's own Credential Manager, a generic credential per
// destination, readable only by the player's account. Its calls answer at once, from the
// local security service; the signals still come from the event loop, as the desktop stores'
// answers do, so callers see one behaviour.

namespace {

std::wstring targetOf(const QString& service, const QString& key) {
    return (service + QLatin1Char('/') + key).toStdWString();
}

SecretStore::Outcome outcomeOf(DWORD error) {
    switch (error) {
    case ERROR_SUCCESS:
        return SecretStore::Outcome::Done;
    case ERROR_NOT_FOUND:
        return SecretStore::Outcome::NotFound;
    case ERROR_ACCESS_DENIED:
    case ERROR_NO_SUCH_LOGON_SESSION:
        return SecretStore::Outcome::Refused;
    default:
        return SecretStore::Outcome::NoStore;
    }
}

} // namespace

SecretStore::SecretStore(QString service, QObject* parent)
    : QObject(parent)
    , m_service(std::move(service)) {}

void SecretStore::read(const QString& key) {
    const std::wstring target = targetOf(m_service, key);
    PCREDENTIALW credential = nullptr;
    QString secret;
    Outcome outcome = Outcome::Done;
    if (CredReadW(target.c_str(), CRED_TYPE_GENERIC, 0, &credential)) {
        secret = QString::fromUtf8(reinterpret_cast<const char*>(credential->CredentialBlob),
                                   qsizetype(credential->CredentialBlobSize));
        CredFree(credential);
    } else {
        outcome = outcomeOf(GetLastError());
    }
    QMetaObject::invokeMethod(
        this, [this, key, secret, outcome] { emit readDone(key, secret, outcome); },
        Qt::QueuedConnection);
}

void SecretStore::write(const QString& key, const QString& secret) {
    std::wstring target = targetOf(m_service, key);
    QByteArray blob = secret.toUtf8();
    CREDENTIALW credential = {};
    credential.Type = CRED_TYPE_GENERIC;
    credential.TargetName = target.data();
    credential.CredentialBlobSize = DWORD(blob.size());
    credential.CredentialBlob = reinterpret_cast<LPBYTE>(blob.data());
    credential.Persist = CRED_PERSIST_LOCAL_MACHINE;
    const Outcome outcome = CredWriteW(&credential, 0) ? Outcome::Done : outcomeOf(GetLastError());
    SecureZeroMemory(blob.data(), size_t(blob.size()));
    QMetaObject::invokeMethod(
        this, [this, key, outcome] { emit written(key, outcome); }, Qt::QueuedConnection);
}

void SecretStore::remove(const QString& key) {
    const std::wstring target = targetOf(m_service, key);
    CredDeleteW(target.c_str(), CRED_TYPE_GENERIC, 0);
}
