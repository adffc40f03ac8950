#pragma once

#include <QCoreApplication>
#include <QString>
#include <QUrl>

#include <optional>
#include <vector>

// Where the table's posts go. What is secret about a destination (a webhook's or an
// endpoint's address, a Matrix access token) is not here: it is kept in the desktop's secret
// store under the destination's id (SecretStore).
struct Destination {
    enum class Kind { Webhook, Matrix, Endpoint };
    // Stable across runs: names the destination's posts in the outbox and its secret.
    QString id;
    Kind kind = Kind::Webhook;
    QString name;
    // A Matrix room's server and room id ("!abc:example.org"); empty for the others.
    QUrl homeserver;
    QString room;

    // Whether the secret is the address posts go to, or a token sent beside it.
    bool secretIsAddress() const { return kind != Kind::Matrix; }
};

// The destinations, the player's name and whether posting is on, kept in the settings (no
// secret among them).
namespace tablesettings {

std::vector<Destination> destinations();
void saveDestinations(const std::vector<Destination>& destinations);
bool posting();
void savePosting(bool on);
QString playerName();
void savePlayerName(const QString& name);

} // namespace tablesettings

// What may be posted to: https for any host, plain http only on this machine's loopback, so
// that nothing leaves the machine unencrypted. The one-line reason when not; nothing when it
// may.
class PostAddress {
    Q_DECLARE_TR_FUNCTIONS(PostAddress)

public:
    static std::optional<QString> problemWith(const QUrl& url);
    static bool isLoopback(const QUrl& url);
    // A Matrix room's send address for one transaction; room and txn are one path segment
    // each, whatever they hold.
    static QUrl matrixSend(const QUrl& homeserver, const QString& room, const QString& txn);
    // A room id as the client-server API takes it.
    static bool isRoomId(const QString& room);
};
