#include "Destination.h"

#include <QHostAddress>
#include <QRegularExpression>
#include <QSettings>

namespace tablesettings {

namespace {

QSettings settings() {
    return QSettings(QCoreApplication::applicationName(), QCoreApplication::applicationName());
}

const QString Destinations = QStringLiteral("table/destinations");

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
        found.push_back({id, *kind, s.value(QStringLiteral("name")).toString(),
                         s.value(QStringLiteral("homeserver")).toUrl(),
                         s.value(QStringLiteral("room")).toString()});
    }
    s.endArray();
    return found;
}

void saveDestinations(const std::vector<Destination>& destinations) {
    QSettings s = settings();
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

bool PostAddress::isLoopback(const QUrl& url) {
    const QString host = url.host();
    if (host.compare(QLatin1StringView("localhost"), Qt::CaseInsensitive) == 0) {
        return true;
    }
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
}

std::optional<QString> PostAddress::problemWith(const QUrl& url) {
    if (!url.isValid() || url.host().isEmpty() || url.isRelative()) {
        return tr("That is not a web address: it begins with https:// and names a server.");
    }
    if (!url.userName().isEmpty() || !url.password().isEmpty()) {
        return tr("The address carries a name or password before the server; give the "
                  "address without it.");
    }
    if (url.scheme() == QLatin1StringView("https")) {
        return std::nullopt;
    }
    if (url.scheme() == QLatin1StringView("http") && isLoopback(url)) {
        return std::nullopt;
    }
    if (url.scheme() == QLatin1StringView("http")) {
        return tr("Only https:// addresses are posted to, so that nothing leaves this computer "
                  "unencrypted; http:// is for this computer alone.");
    }
    return tr("That is not a web address: it begins with https:// and names a server.");
}

bool PostAddress::isRoomId(const QString& room) {
    static const QRegularExpression roomId(QStringLiteral("^![^:\\s]+:[^\\s]+$"));
    return room.size() <= 255 && roomId.match(room).hasMatch();
}

QUrl PostAddress::matrixSend(const QUrl& homeserver, const QString& room, const QString& txn) {
    QUrl url =
        homeserver.adjusted(QUrl::StripTrailingSlash | QUrl::RemoveQuery | QUrl::RemoveFragment);
    const auto segment = [](const QString& s) {
        return QString::fromLatin1(QUrl::toPercentEncoding(s));
    };
    url.setPath(url.path(QUrl::FullyEncoded) + QStringLiteral("/_matrix/client/v3/rooms/") +
                    segment(room) + QStringLiteral("/send/m.room.message/") + segment(txn),
                QUrl::TolerantMode);
    return url;
}
