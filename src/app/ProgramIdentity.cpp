#include "ProgramIdentity.h"

#include "KestrovaneBuild.h"

#include <QGuiApplication>

namespace identity {

void apply() {
    // The display name is left to default to this name: a display name of its own would be
    // added to the end of every window's title bar, after the window's own caption.
    QGuiApplication::setApplicationName(QString::fromLatin1(kestrovane::Title));
    QGuiApplication::setApplicationVersion(QString::fromUtf8(kestrovane::Version));
    QGuiApplication::setOrganizationDomain(QStringLiteral("kestrovane.org"));
    QGuiApplication::setDesktopFileName(QString::fromLatin1(kestrovane::ApplicationId));
}

} // namespace identity
