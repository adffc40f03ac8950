/*
 * Stores the destinations, the posting switch and the player's name in QSettings and reads them
 * back. Each function opens a settings object of its own, so no state is shared between calls.
 * Destinations form one array whose entries name their kind by a word, translated by kindKey on
 * writing and kindOf on reading.
 */
#include "TableSettings.h"

#include <QCoreApplication>
#include <QSettings>

#include <optional>

namespace tablesettings {

namespace {

// In the one-line functions below the object lives for a single statement, and its destructor
// writes out what was set.
QSettings settings() {
    return QSettings(QCoreApplication::applicationName(), QCoreApplication::applicationName());
}

const QString Destinations = QStringLiteral("table/destinations");

// These words are in users' saved settings: if one changes, entries saved under the old word are
// passed over on reading.
QString kindKey(Destination::Kind kind) {
    switch (kind) {
    case Destination::Kind::Matrix:
        return QStringLiteral("matrix");
    case Destination::Kind::Endpoint:
        return QStringLiteral("endpoint");
    case Destination::Kind::Webhook:
        break;
    }
    return QStringLiteral("webhook");
}

std::optional<Destination::Kind> kindOf(const QString& key) {
    // Searching through kindKey keeps both directions in step, but a new kind must be added to
    // this list too, or its saved entries won't be read back.
    for (const auto kind :
         {Destination::Kind::Webhook, Destination::Kind::Matrix, Destination::Kind::Endpoint}) {
        if (kindKey(kind) == key) {
            return kind;
        }
    }
    return std::nullopt;
}

} // namespace

std::vector<Destination> destinations() {
    QSettings s = settings();
    std::vector<Destination> found;
    const int count = s.beginReadArray(Destinations);
    for (int i = 0; i < count; ++i) {
        s.setArrayIndex(i);
        const auto kind = kindOf(s.value(QStringLiteral("kind")).toString());
        const QString id = s.value(QStringLiteral("id")).toString();
        // A destination this version does not know is passed over, not guessed at.
        if (!kind || id.isEmpty()) {
            continue;
        }
        // The values follow the field order of Destination. Homeserver and room were saved for
        // Matrix only, so they come back empty for the other kinds.
        found.push_back({id, *kind, s.value(QStringLiteral("name")).toString(),
                         s.value(QStringLiteral("homeserver")).toUrl(),
                         s.value(QStringLiteral("room")).toString()});
    }
    s.endArray();
    return found;
}

void saveDestinations(const std::vector<Destination>& destinations) {
    QSettings s = settings();
    // Clears the old array first: going from three destinations to two would otherwise leave the
    // third one's keys behind, and a former Matrix entry its room.
    s.remove(Destinations);
    s.beginWriteArray(Destinations, int(destinations.size()));
    for (int i = 0; i < int(destinations.size()); ++i) {
        const Destination& d = destinations[std::size_t(i)];
        s.setArrayIndex(i);
        s.setValue(QStringLiteral("id"), d.id);
        s.setValue(QStringLiteral("kind"), kindKey(d.kind));
        s.setValue(QStringLiteral("name"), d.name);
        if (d.kind == Destination::Kind::Matrix) {
            s.setValue(QStringLiteral("homeserver"), d.homeserver);
            s.setValue(QStringLiteral("room"), d.room);
        }
    }
    s.endArray();
}

bool posting() {
    // Off until it has been turned on once.
    return settings().value(QStringLiteral("table/posting"), false).toBool();
}

void savePosting(bool on) {
    settings().setValue(QStringLiteral("table/posting"), on);
}

QString playerName() {
    return settings().value(QStringLiteral("table/player")).toString();
}

void savePlayerName(const QString& name) {
    settings().setValue(QStringLiteral("table/player"), name);
}

} // namespace tablesettings
