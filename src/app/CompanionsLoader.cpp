#include "CompanionsLoader.h"

#include "CompanionsBuild.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QPluginLoader>

Q_LOGGING_CATEGORY(lcCompanions, "kestrovane.companions")

std::unique_ptr<Companions> loadCompanions(dice::UniformSource& dice) {
    // Installed, the module is in its own folder of the system's libraries; built, it is beside
    // the program.
    const QString programDir = QCoreApplication::applicationDirPath();
    const QString installed =
        QDir::cleanPath(programDir + QStringLiteral("/" KESTROVANE_COMPANIONS_DIR));
    const QString name = QStringLiteral("/kestrovane-companions.so");
    for (const QString& dir : {installed, programDir}) {
        if (!QFileInfo::exists(dir + name)) {
            continue;
        }
        QPluginLoader module(dir + name);
        // Another build's module may differ in any class it shares with the program: it is
        // refused before it is loaded.
        const QString id = module.metaData().value(QLatin1String("IID")).toString();
        if (!id.isEmpty() && id != QLatin1String(KESTROVANE_COMPANIONS_BUILD_IID)) {
            qCWarning(lcCompanions).noquote()
                << "The roll log and the windows beside the roll windows are unavailable:"
                << name.mid(1) << "in" << dir << "belongs to another build";
            return nullptr;
        }
        if (auto* factory = qobject_cast<CompanionsFactory*>(module.instance())) {
            return factory->create(dice);
        }
        qCWarning(lcCompanions).noquote()
            << "The roll log and the windows beside the roll windows are unavailable:"
            << module.errorString();
        return nullptr;
    }
    qCWarning(lcCompanions).noquote()
        << "The roll log and the windows beside the roll windows are unavailable: no" << name.mid(1)
        << "in" << installed;
    return nullptr;
}
