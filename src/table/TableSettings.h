#pragma once

#include <QString>
#include <QUrl>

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
