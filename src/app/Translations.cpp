#include "Translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace translations {

namespace {

// The language of the translation installed; empty when there is none.
QString installOne(QCoreApplication& app, const QLocale& locale, const QString& name,
                   const QString& folder) {
    auto* translator = new QTranslator(&app);
    if (translator->load(locale, name, QStringLiteral("_"), folder)) {
        QCoreApplication::installTranslator(translator);
        return translator->language();
    }
    delete translator;
    return {};
}

bool setInEnvironment(const char* name) {
    return !qEnvironmentVariableIsEmpty(name);
}

} // namespace

void install(QCoreApplication& app) {
    installOne(app, QLocale::system(), QStringLiteral("qtbase"),
               QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    QString language =
        installOne(app, QLocale::system(), QStringLiteral("kestrovane"), QStringLiteral(":/i18n"));
    if (language.isEmpty()) {
        // English has its own plurals ("1 die", "2 dice"), whatever the locale.
        installOne(app, QLocale(QLocale::English), QStringLiteral("kestrovane"),
                   QStringLiteral(":/i18n"));
        return;
    }
    // A language picked through LANGUAGE alone writes its numbers and dates as its own: Qt's
    // system locale takes its name from LANGUAGE but its figures from LANG ("de_DE" writing
    // 32,767). Where LC_ALL or LC_NUMERIC is set, or LANG is of the same language, they say how.
    const QString lang = qEnvironmentVariable("LANG").section(u'.', 0, 0);
    if (!setInEnvironment("LC_ALL") && !setInEnvironment("LC_NUMERIC") &&
        QLocale(lang).language() != QLocale(language).language()) {
        QLocale::setDefault(QLocale(language));
    }
}

} // namespace translations
