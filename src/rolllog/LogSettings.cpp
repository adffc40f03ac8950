/*
 * Keeps one choice in QSettings, under the application's name as both organization and
 * application; where nothing was saved it reads as true.
 */
#include "LogSettings.h"

#include <QCoreApplication>
#include <QSettings>

namespace logsettings {

namespace {

const QString KeepingKey = QStringLiteral("rollLog/keep");

QSettings settings() {
    return QSettings(QCoreApplication::applicationName(), QCoreApplication::applicationName());
}

} // namespace

bool keeping() {
    return settings().value(KeepingKey, true).toBool();
}

void saveKeeping(bool keeping) {
    settings().setValue(KeepingKey, keeping);
}

} // namespace logsettings
