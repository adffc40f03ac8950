// The program's English plurals ("1 die", "2 dice") in every Qt test, as the program itself
// installs them: the floors below the program have no translations of their own.
#include <QCoreApplication>
#include <QTranslator>

namespace {

void installEnglishPlurals() {
    auto* english = new QTranslator(QCoreApplication::instance());
    if (english->load(QStringLiteral(KESTROVANE_ENGLISH_QM))) {
        QCoreApplication::installTranslator(english);
    }
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(installEnglishPlurals)
