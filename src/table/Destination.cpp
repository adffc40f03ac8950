/*
 * Decides whether an address may be posted to and builds the Matrix send address. The checks work
 * on the parsed URL alone, without a name lookup or any state.
 */
#include "Destination.h"

#include <QHostAddress>
#include <QRegularExpression>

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
    // Checked before the scheme, so that even an https address with a name or password in it is
    // turned down.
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
    // The part before the first colon may not be empty or hold spaces; the part after it may hold
    // more colons, so !abc:example.org:8448 passes with its port.
    static const QRegularExpression roomId(QStringLiteral("^![^:\\s]+:[^\\s]+$"));
    return room.size() <= 255 && roomId.match(room).hasMatch();
}

QUrl PostAddress::matrixSend(const QUrl& homeserver, const QString& room, const QString& txn) {
    // A path the homeserver already has, such as /base, stays in front of the API's own.
    QUrl url =
        homeserver.adjusted(QUrl::StripTrailingSlash | QUrl::RemoveQuery | QUrl::RemoveFragment);
    const auto segment = [](const QString& s) {
        return QString::fromLatin1(QUrl::toPercentEncoding(s));
    };
    // The segments are already percent-encoded: a slash in a room id is %2F and cannot split the
    // path. TolerantMode keeps those escapes, where DecodedMode would encode their percent signs
    // again.
    url.setPath(url.path(QUrl::FullyEncoded) + QStringLiteral("/_matrix/client/v3/rooms/") +
                    segment(room) + QStringLiteral("/send/m.room.message/") + segment(txn),
                QUrl::TolerantMode);
    return url;
}
