#pragma once

#include "TableSettings.h"

#include <QCoreApplication>
#include <QString>
#include <QUrl>

#include <optional>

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
