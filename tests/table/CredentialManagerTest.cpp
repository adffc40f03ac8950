// The Windows port's secret store, against Windows' (Wine's) own Credential Manager.
#include "SecretStore.h"

#include <QSettings>
#include <QSignalSpy>
#include <QTest>

// QSignalSpy keeps each signal argument in a QVariant, and this lets the cases take the outcome
// back out with value<SecretStore::Outcome>().
Q_DECLARE_METATYPE(SecretStore::Outcome)

class CredentialManagerTest : public QObject {
    Q_OBJECT

private slots:
    // Written, read back as it was (every character), replaced, and gone once removed; the
    // answers come from the event loop, as the desktop stores' do.
    void aSecretIsKeptReadAndRemoved() {
        SecretStore store(QStringLiteral("Kestrovane test"));
        QSignalSpy written(&store, &SecretStore::written);
        QSignalSpy read(&store, &SecretStore::readDone);
        const QString key = QStringLiteral("destination-1");
        // A Latin-1 letter, a character beyond Latin-1, a slash, a space and quotes: a store that
        // narrowed or escaped the text would fail the comparison below.
        const QString secret = QStringLiteral("syt_t\u00f6ken/\u263a \"quoted\"");

        store.write(key, secret);
        // No event loop has run since write(), so a signal already counted here would mean the
        // answer came from inside the call.
        QCOMPARE(written.size(), 0);
        QVERIFY(written.wait());
        QCOMPARE(written.takeFirst().at(1).value<SecretStore::Outcome>(),
                 SecretStore::Outcome::Done);

        store.read(key);
        QVERIFY(read.wait());
        QList<QVariant> answer = read.takeFirst();
        QCOMPARE(answer.at(0).toString(), key);
        QCOMPARE(answer.at(1).toString(), secret);
        QCOMPARE(answer.at(2).value<SecretStore::Outcome>(), SecretStore::Outcome::Done);

        store.write(key, QStringLiteral("second"));
        QVERIFY(written.wait());
        store.read(key);
        QVERIFY(read.wait());
        QCOMPARE(read.takeFirst().at(1).toString(), QStringLiteral("second"));

        // The removal is not waited for. The read is asked for right behind it and must still find
        // nothing, so this also relies on requests taking effect in the order they were made.
        store.remove(key);
        store.read(key);
        QVERIFY(read.wait());
        answer = read.takeFirst();
        QCOMPARE(answer.at(1).toString(), QString());
        // An empty text alone could also be a stored empty secret; the outcome is what tells that
        // the key is gone.
        QCOMPARE(answer.at(2).value<SecretStore::Outcome>(), SecretStore::Outcome::NotFound);
    }

    // Each destination's secret is its own.
    void secretsAreKeptApart() {
        SecretStore store(QStringLiteral("Kestrovane test"));
        QSignalSpy written(&store, &SecretStore::written);
        QSignalSpy read(&store, &SecretStore::readDone);
        store.write(QStringLiteral("a"), QStringLiteral("first"));
        store.write(QStringLiteral("b"), QStringLiteral("other"));
        // wait() would return at the first signal, so the count is polled until both writes have
        // answered.
        QTRY_COMPARE(written.size(), 2);
        store.read(QStringLiteral("a"));
        QVERIFY(read.wait());
        QCOMPARE(read.takeFirst().at(1).toString(), QStringLiteral("first"));
        store.remove(QStringLiteral("a"));
        store.remove(QStringLiteral("b"));
    }
};

QTEST_GUILESS_MAIN(CredentialManagerTest)
#include "CredentialManagerTest.moc"
