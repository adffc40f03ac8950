// Saves a picture of every window, as the player sees it after a roll, into the folder named
// on the command line. Run by `make screenshots`.
#include "AboutBox.h"
#include "Appearance.h"
#include "CharacterStore.h"
#include "MenuWindow.h"
#include "RandomSource.h"
#include "RollLog.h"
#include "RollWindow.h"
#include "RollWindows.h"
#include "SecretStore.h"
#include "TablePosting.h"
#include "TableSender.h"
#include "Translations.h"
#include "character/CharacterWindow.h"
#include "odds/OddsWindow.h"
#include "rolllog/RollLogWindow.h"
#include "table/TableWindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QSpinBox>
#include <QTemporaryDir>

#include <memory>

namespace {

void save(QWidget& window, const QDir& folder, const QString& name) {
    window.show();
    QApplication::processEvents();
    window.grab().save(folder.filePath(name + QStringLiteral(".png")));
}

template <typename T> T* child(QWidget& window, const char* name) {
    return window.findChild<T*>(QLatin1String(name));
}

// The sample character's own names, as a player writes them in the language of the pictures;
// they are the player's, so no translation has them.
QString sample(const char* english) {
    struct Named {
        const char* english;
        const char* german;
        const char* french;
    };
    static constexpr Named Names[] = {
        {"Moderate wound", "Mittlere Wunde", "Blessure moyenne"},
        {"Pistols", "Pistolen", "Pistolets"},
        {"Smartlink", "Smartlink", "Smartlink"},
        {"Partial light", "Halbdunkel", "Pénombre"},
        {"Dodge", "Ausweichen", "Esquive"},
        {"Stealth", "Heimlichkeit", "Discrétion"},
    };
    const QLocale::Language language = QLocale().language();
    for (const Named& n : Names) {
        if (qstrcmp(n.english, english) == 0) {
            return QString::fromUtf8(language == QLocale::German   ? n.german
                                     : language == QLocale::French ? n.french
                                                                   : n.english);
        }
    }
    return QString::fromUtf8(english);
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    appearance::apply(app);
    // In the user's language, as the program shows it: LANGUAGE=de for the German pictures.
    translations::install(app);
    const QDir folder(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("."));
    if (!folder.mkpath(QStringLiteral("."))) {
        qFatal("Cannot make the folder %s", qPrintable(folder.path()));
    }
    // The same dice in every run: a fixed seed, and a counter in place of the clock.
    dice::RandomSource source(2026, 0,
                              [presses = std::uint64_t{0}]() mutable { return ++presses; });

    MenuWindow menu;
    save(menu, folder, QStringLiteral("menu"));

    AboutBox about;
    save(about, folder, QStringLiteral("about"));

    // The presses below, in a log of their own.
    QTemporaryDir logFolder;
    // The pictures' settings are their own: the player's destinations and name stay as they are.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, logFolder.path());
    RollLog log(logFolder.filePath(QStringLiteral("rolls.sqlite")));
    log.setKeepWait(std::chrono::seconds(30));
    const auto logged = [&log](RollWindow* window) {
        QObject::connect(window, &RollWindow::pressRolled, &log,
                         [&log](const PressRecord& press) { log.record(press); });
        return window;
    };

    std::unique_ptr<RollWindow> basic(logged(createRollWindow(RollWindowKind::Basic, source)));
    child<QLineEdit>(*basic, "txtNumDice")->setText(QStringLiteral("12"));
    child<QLineEdit>(*basic, "txtTarNum")->setText(QStringLiteral("5"));
    child<QPushButton>(*basic, "cmdRoll")->click();
    save(*basic, folder, QStringLiteral("basic"));

    std::unique_ptr<RollWindow> normal(logged(createRollWindow(RollWindowKind::Normal, source)));
    const char* counts[][2] = {
        {"txt2", "3"}, {"txt6", "4"}, {"txt10", "2"}, {"txt20", "5"}, {"txt100", "2"}};
    for (const auto& [box, count] : counts) {
        child<QLineEdit>(*normal, box)->setText(QLatin1String(count));
    }
    child<QCheckBox>(*normal, "chkReroll")->setChecked(true);
    child<QPushButton>(*normal, "cmdRoll")->click();
    save(*normal, folder, QStringLiteral("normal"));

    std::unique_ptr<RollWindow> special(logged(createRollWindow(RollWindowKind::Special, source)));
    child<QRadioButton>(*special, "optContest")->click();
    const char* contest[][2] = {{"txtContestAtt1", "6"},
                                {"txtContestAtt2", "5"},
                                {"txtContestTar1", "4"},
                                {"txtContestTar2", "5"}};
    for (const auto& [box, value] : contest) {
        child<QLineEdit>(*special, box)->setText(QLatin1String(value));
    }
    child<QPushButton>(*special, "Command1")->click();
    save(*special, folder, QStringLiteral("testroll"));

    // Beside the designed windows: the odds of the Basic window's entries and of the contest,
    // and the log of the presses above.
    auto* basicOdds = new OddsWindow(*basic);
    save(*basicOdds, folder, QStringLiteral("odds"));
    auto* contestOdds = new OddsWindow(*special);
    save(*contestOdds, folder, QStringLiteral("odds-contest"));
    RollLogWindow logWindow(log);
    // Its rows are read on a thread of their own.
    logWindow.show();
    while (!logWindow.presses().pressAt(logWindow.presses().rowCount() - 1)) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    }
    save(logWindow, folder, QStringLiteral("rolllog"));

    // A character with three tests, two pools and a wound, after a roll with pool dice.
    CharacterStore characters(logFolder.filePath(QStringLiteral("characters.sqlite")));
    Character kestrel;
    kestrel.name = QStringLiteral("Kestrel");
    kestrel.reaction = 5;
    kestrel.initiativeDice = 2;
    kestrel.standing = {{sample("Moderate wound"), 2, true}};
    kestrel.tests = {{sample("Pistols"),
                      6,
                      4,
                      {{sample("Smartlink"), -2, true}, {sample("Partial light"), 1, false}}},
                     {sample("Dodge"), 4, 4, {}},
                     {sample("Stealth"), 5, 5, {}}};
    // The pools a new character gets, named as the window names them.
    kestrel.pools = {{QCoreApplication::translate("CharacterWindow", "Combat Pool"), 6, 6, true,
                      Pool::Kind::Combat},
                     {QCoreApplication::translate("CharacterWindow", "Karma Pool"), 3, 3, false,
                      Pool::Kind::Karma}};
    characters.save(kestrel);
    characters.flush();
    CharacterWindow characterWindow(characters, source);
    characterWindow.show();
    while (characterWindow.characters().isEmpty()) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    }
    characterWindow.findChild<QSpinBox*>(QStringLiteral("spnPoolDice"))->setValue(2);
    characterWindow.findChild<QPushButton*>(QStringLiteral("cmdRollTest"))->click();
    save(characterWindow, folder, QStringLiteral("character"));

    // The table before posting is turned on, with the next message the last roll makes.
    SecretStore secrets(QStringLiteral("Kestrovane screenshots"));
    TableSender sender;
    TablePosting table(log, secrets, sender);
    table.setPlayer(QStringLiteral("Kestrel"));
    TableWindow tableWindow(table);
    tableWindow.show();
    auto* preview = tableWindow.findChild<QPlainTextEdit*>(QStringLiteral("txtPreview"));
    while (!preview->toPlainText().contains(QStringLiteral("Kestrel"))) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    }
    save(tableWindow, folder, QStringLiteral("table"));
    return 0;
}
