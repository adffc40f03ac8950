// The program in German and French, and unchanged in English: each window's texts in the
// language of LANGUAGE, access keys that stay unique, and the Special messages worded for the
// language. Runs once per language (see CMakeLists.txt).
#include "AboutBox.h"
#include "CharacterStore.h"
#include "MenuWindow.h"
#include "PressFacts.h"
#include "PressText.h"
#include "RollLog.h"
#include "RollWindow.h"
#include "RollWindows.h"
#include "ScriptedSource.h"
#include "SecretStore.h"
#include "TablePosting.h"
#include "TableSender.h"
#include "Translations.h"
#include "WindowTesting.h"
#include "WindowsByName.h"
#include "basic/BasicWindow.h"
#include "character/CharacterWindow.h"
#include "statistics/StatisticsWindow.h"
#include "table/TableWindow.h"
#include "testroll/TestMessages.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

// An unset or empty LANGUAGE counts as English. The tests compare the whole value, so it has to be
// exactly "de" or "fr"; with other values the expected text falls back to the English one.
QString language() {
    const QString asked = qEnvironmentVariable("LANGUAGE");
    return asked.isEmpty() ? QStringLiteral("en") : asked;
}

// The access keys of the window's menu titles and buttons, one per caption that has one.
QStringList accessKeys(const QWidget* window) {
    QStringList captions;
    // A window without a menu bar gives a null pointer here and adds its buttons alone. From a
    // menu bar come the titles only, not the entries inside the menus.
    if (const auto* bar = window->findChild<QMenuBar*>()) {
        for (const QAction* menu : bar->actions()) {
            captions << menu->text();
        }
    }
    for (const QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
        captions << button->text();
    }
    QStringList keys;
    // as_const keeps the loop from detaching, and so copying, the implicitly shared list.
    for (const QString& caption : std::as_const(captions)) {
        const qsizetype at = caption.indexOf(u'&');
        // Qt writes a literal ampersand as two, so a doubled one marks no key, and one at the very
        // end has no letter after it. "Jets &basiques Shadowrun" gives "b"; lower case makes &B
        // and &b count as the same key.
        if (at >= 0 && at + 1 < caption.size() && caption[at + 1] != u'&') {
            keys << caption.mid(at + 1, 1).toLower();
        }
    }
    return keys;
}

// Every text a player reads in the window.
QStringList texts(const QWidget* window) {
    // The captions are taken raw, ampersands included, so an expected text has to carry its access
    // key too. Hidden controls are read as well, because findChildren does not look at visibility.
    QStringList all{window->windowTitle()};
    for (const QLabel* label : window->findChildren<QLabel*>()) {
        all << label->text();
    }
    for (const QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
        all << button->text();
    }
    for (const QGroupBox* group : window->findChildren<QGroupBox*>()) {
        all << group->title();
    }
    if (const auto* bar = window->findChild<QMenuBar*>()) {
        for (const QAction* menu : bar->actions()) {
            all << menu->text();
        }
    }
    return all;
}

} // namespace

// Each access key of the window's buttons and labelled controls, shown ones only, once.
bool accessKeysAreUnique(const QWidget& window) {
    // Unlike accessKeys, this leaves out the menu titles and takes in labels with a buddy, whose
    // key moves the focus to that buddy.
    QStringList captions;
    for (const QAbstractButton* button : window.findChildren<QAbstractButton*>()) {
        // isHidden is true for a control hidden itself, not for one whose parent has merely not
        // been shown. That lets the tests check windows they never show.
        if (!button->isHidden()) {
            captions << button->text();
        }
    }
    for (const QLabel* label : window.findChildren<QLabel*>()) {
        if (label->buddy() && !label->isHidden()) {
            captions << label->text();
        }
    }
    QStringList keys;
    for (const QString& caption : std::as_const(captions)) {
        const qsizetype at = caption.indexOf(u'&');
        if (at >= 0 && at + 1 < caption.size()) {
            keys << caption.mid(at + 1, 1).toLower();
        }
    }
    // The set drops repeats: keys t, r, t make a set of two against a list of three. A window
    // without keys compares 0 with 0 and passes.
    if (QSet<QString>(keys.begin(), keys.end()).size() != keys.size()) {
        qWarning() << "Access keys taken twice:" << captions.join(u'|');
        return false;
    }
    return true;
}

// One process tests one language, picked by LANGUAGE before it starts. Each data row carries the
// wording of all three languages and the test picks the one to expect, so a new row needs all
// three. Qt Test runs the slots in the order they are declared, which the last test depends on.
class TranslationTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this before the first test, so every window built later comes up with the
    // style and the language already in place.
    void initTestCase() {
        appearance::apply(*qApp);
        translations::install(*qApp);
    }

    // One telling text per window is enough here: it proves that the window's translation is
    // loaded, and the sweep in the test looks for leftovers.
    void windowsSpeakTheLanguage_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("english");
        QTest::addColumn<QString>("german");
        QTest::addColumn<QString>("french");
        QTest::newRow("main menu") << "menu"
                                   << "&Basic Shadowrun Dice Rolls"
                                   << "&Grundwürfe für Shadowrun"
                                   << "Jets &basiques Shadowrun";
        // French sets a no-break space (U+00A0) before the colon. The comparison is exact, so an
        // ordinary space in its place would fail.
        QTest::newRow("about box") << "about"
                                   << "By: Tarnwick"
                                   << "Von: Tarnwick"
                                   << "Par\u00a0: Tarnwick";
        QTest::newRow("Basic") << "basic"
                               << "Target Num"
                               << "Mindestwurf"
                               << "Seuil";
        QTest::newRow("Normal") << "normal"
                                << "Reroll Maximum Rolls"
                                << "Höchstwerte nachwürfeln"
                                << "Relancer les maximums";
        QTest::newRow("Special") << "special"
                                 << "Success Contest"
                                 << "Wettstreit"
                                 << "Duel de succès";
    }
    void windowsSpeakTheLanguage() {
        QFETCH(QString, window);
        QFETCH(QString, english);
        QFETCH(QString, german);
        QFETCH(QString, french);
        // Declared before the window that is built with it, so it is destroyed after that window.
        ScriptedSource source;
        const auto shown = windowNamed(window, source);
        const QStringList all = texts(shown.get());
        const QString expected = language() == "de"   ? german
                                 : language() == "fr" ? french
                                                      : english;
        // contains compares whole list entries, so a text that merely includes the expected words
        // does not pass. On failure the message shows every text found.
        QVERIFY2(all.contains(expected), qPrintable(all.join(u'|')));
        // The last branch below takes every name it does not know as TestRollWindow, so a new row
        // in the data needs a branch of its own to be looked up in the right context.
        if (language() != "en") {
            // No English text is left that the language translates.
            const char* form = window == "menu"     ? "MenuWindow"
                               : window == "about"  ? "AboutBox"
                               : window == "basic"  ? "BasicWindow"
                               : window == "normal" ? "NormalWindow"
                                                    : "TestRollWindow";
            // translate returns its source text unchanged when the context has no translation for
            // it. A text already in German therefore comes back as it is, while a leftover "Target
            // Num" would come back as "Mindestwurf" and fail. Texts without a translation pass.
            // Both the window's own context and the shared RollWindow one are tried.
            for (const QString& text : all) {
                for (const char* context : {form, "RollWindow"}) {
                    const QString translated =
                        QCoreApplication::translate(context, text.toUtf8().constData());
                    QVERIFY2(translated == text,
                             qPrintable(text + QStringLiteral(" is still English")));
                }
            }
        }
        // Each access key opens one thing only.
        const QStringList keys = accessKeys(shown.get());
        QCOMPARE(QSet<QString>(keys.begin(), keys.end()).size(), keys.size());
    }

    void specialMessagesReadRight_data() {
        QTest::addColumn<int>("winner");
        QTest::addColumn<QString>("english");
        QTest::addColumn<QString>("german");
        QTest::addColumn<QString>("french");
        QTest::newRow("character 1 wins")
            << int(dice::Winner::Character1)
            << "Character 1 wins with: 3 successes!  A difference of: 2"
            << "Charakter 1 gewinnt mit: 3 Erfolgen!  Unterschied: 2"
            << "Le personnage 1 l'emporte avec\u00a0: 3 succès\u00a0!  Écart\u00a0: 2";
        QTest::newRow("character 2 wins")
            << int(dice::Winner::Character2)
            << "Character 2 wins with: 3 successes!  A difference of: 2"
            << "Charakter 2 gewinnt mit: 3 Erfolgen!  Unterschied: 2"
            << "Le personnage 2 l'emporte avec\u00a0: 3 succès\u00a0!  Écart\u00a0: 2";
        // The findings in the test carry a difference of 2 for this row too, so the exact
        // comparison also proves that a tie does not mention it.
        QTest::newRow("tie") << int(dice::Winner::Tie) << "There is a tie with: 3 successes!"
                             << "Unentschieden mit: 3 Erfolgen!"
                             << "Égalité avec\u00a0: 3 succès\u00a0!";
    }
    void specialMessagesReadRight() {
        QFETCH(int, winner);
        QFETCH(QString, english);
        QFETCH(QString, german);
        QFETCH(QString, french);
        // The findings are made by hand and go straight to testMessage, so neither a window nor
        // dice take part. The winner comes as an int from the data and is cast back.
        const dice::TestFindings found{
            .winner = dice::Winner(winner), .successes = 3, .difference = 2};
        const QString expected = language() == "de"   ? german
                                 : language() == "fr" ? french
                                                      : english;
        QCOMPARE(testMessage(dice::TestKind::Opposed, found), expected);
    }

    // The Character window too: its texts in the language, each access key once.
    void theCharacterWindowSpeaksTheLanguage() {
        // Declared first, so the directory is removed last, after the store whose file lies in it
        // is gone.
        QTemporaryDir dir;
        CharacterStore store(dir.filePath(QStringLiteral("characters.sqlite")));
        ScriptedSource source;
        CharacterWindow window(store, source);
        const QString expected = language() == "de"   ? QStringLiteral("New &Turn")
                                 : language() == "fr" ? QStringLiteral("Nouveau &tour")
                                                      : QStringLiteral("New &Turn");
        const QString shown = child<QAbstractButton>(&window, "cmdNewTurn")->text();
        QCOMPARE(shown, language() == "de" ? QStringLiteral("Neue &Runde") : expected);
        // The message is empty because accessKeysAreUnique itself logs the captions when a key is
        // taken twice.
        QVERIFY2(accessKeysAreUnique(window), "");
    }

    // And the Table window, as a webhook's form and a Matrix room's.
    void theTableWindowSpeaksTheLanguage() {
        QTemporaryDir dir;
        RollLog log(dir.filePath(QStringLiteral("rolls.sqlite")));
        SecretStore secrets(QStringLiteral("Kestrovane test"));
        TableSender sender;
        // The posting is built from the log, the secrets and the sender, and the window from the
        // posting. This order of declaration destroys them the other way round.
        TablePosting posting(log, secrets, sender);
        TableWindow window(posting);
        const QString shown = child<QAbstractButton>(&window, "chkPosting")->text();
        QCOMPARE(shown, language() == "de" ? QStringLiteral("Jeden Wurf an den &Tisch senden")
                        : language() == "fr"
                            ? QStringLiteral("&Publier chaque lancer \u00e0 la table")
                            : QStringLiteral("&Post every press to the table"));
        QVERIFY(accessKeysAreUnique(window));
        // The check passes over hidden controls, so it is repeated once the click has changed the
        // form.
        child<QAbstractButton>(&window, "optMatrix")->click();
        QVERIFY(accessKeysAreUnique(window));
    }

    // The Statistics window's figures in the language's words and numbers: 2 successes of 4
    // dice against 3, where 2.67 were expected and fewer than 2 has the chance 9/81.
    void theStatisticsSpeakTheLanguage() {
        // The language's own numbers, as a player of it has them; the test's locale after.
        struct LocaleOfTheLanguage {
            // The member is initialised before the constructor's body runs, so it holds the
            // default locale from before the change. The destructor puts it back even when a
            // failed comparison returns early from the test.
            QLocale before;
            LocaleOfTheLanguage() { QLocale::setDefault(QLocale(language())); }
            ~LocaleOfTheLanguage() { QLocale::setDefault(before); }
        } numbers;
        QTemporaryDir dir;
        RollLog log(dir.filePath(QStringLiteral("rolls.sqlite")));
        log.setKeepWait(std::chrono::seconds(30));
        ScriptedSource source;
        // Five faces for four dice: the 6 is rolled on with the 3 to make 9, and the other dice
        // get 1, 5 and 2. Against 3, the 9 and the 5 are the two successes.
        source.faces(6, {6, 3, 1, 5, 2});
        BasicWindow basic(source);
        // Connected before the click, since a press signalled earlier would not reach the log and
        // the window would have nothing to count.
        connect(&basic, &RollWindow::pressRolled, &log,
                [&log](const PressRecord& press) { log.record(press); });
        child<QLineEdit>(&basic, "txtNumDice")->setText(QStringLiteral("4"));
        child<QLineEdit>(&basic, "txtTarNum")->setText(QStringLiteral("3"));
        rollButton(&basic)->click();
        StatisticsWindow window(log);
        // Each die succeeds with 4 faces of 6, so four dice expect 4 x 2/3 = 2.67, shown as 2.7.
        // No success has the chance 1/81 and exactly one 8/81, together 9/81 or 11.1%.
        const QString german = QStringLiteral(
            "2 Erfolge, wo 2,7 erwartet waren: mehr Glück als an 11,1 % der Abende mit diesen "
            "Würfen.");
        const QString french = QStringLiteral(
            "2 succès alors que 2,7 étaient attendus : plus chanceux que 11,1\u202f% des soirées "
            "avec ces lancers.");
        const QString english = QStringLiteral(
            "2 successes where 2.7 were expected: luckier than 11.1% of evenings with these "
            "rolls.");
        const QString expected = language() == "de"   ? german
                                 : language() == "fr" ? french
                                                      : english;
        // The figures may arrive only after the event loop has run, so this comparison retries
        // until they do or time runs out. The plain one after it relies on that wait.
        QTRY_COMPARE(child<QLabel>(&window, "lblSuccesses")->text(), expected);
        QCOMPARE(child<QLabel>(&window, "lblPicked")->text(),
                 language() == "de"   ? QStringLiteral("1 Wurf betrachtet.")
                 : language() == "fr" ? QStringLiteral("1 lancer examiné.")
                                      : QStringLiteral("1 press looked at."));
        QVERIFY(accessKeysAreUnique(window));
        child<QTabWidget>(&window, "tabStatistics")->setCurrentIndex(1);
        QVERIFY(accessKeysAreUnique(window));
    }

    // Counts take their language's plural, in the log's words as in the announcements.
    void countsTakeTheirPlural_data() {
        // One, none and many are the cases where plural rules part. German "Würfel" is the same in
        // both numbers, so there "Erfolg" and "Erfolge" show the plural; in French "dé" and "dés"
        // do, as "succès" never changes.
        QTest::addColumn<int>("dice");
        QTest::addColumn<int>("successes");
        QTest::addColumn<QString>("english");
        QTest::addColumn<QString>("german");
        QTest::addColumn<QString>("french");
        QTest::newRow("one") << 1 << 1 << "1 die, target 4 | 1 success"
                             << "1 Würfel, Mindestwurf 4 | 1 Erfolg"
                             << "1 dé, seuil 4 | 1 succès";
        QTest::newRow("none") << 2 << 0 << "2 dice, target 4 | 0 successes"
                              << "2 Würfel, Mindestwurf 4 | 0 Erfolge"
                              << "2 dés, seuil 4 | 0 succès";
        QTest::newRow("many") << 12 << 5 << "12 dice, target 4 | 5 successes"
                              << "12 Würfel, Mindestwurf 4 | 5 Erfolge"
                              << "12 dés, seuil 4 | 5 succès";
    }
    void countsTakeTheirPlural() {
        QFETCH(int, dice);
        QFETCH(int, successes);
        QFETCH(QString, english);
        QFETCH(QString, german);
        QFETCH(QString, french);
        LoggedPress press;
        press.window = QLatin1StringView(presskeys::Basic);
        // The local variable dice does not hide the namespace here, because a name before :: is
        // looked up among namespaces and types only.
        press.entries = pressfacts::basicEntries(static_cast<dice::Number>(dice), 4);
        press.outcome = pressfacts::successOutcome(successes);
        const QString expected = language() == "de"   ? german
                                 : language() == "fr" ? french
                                                      : english;
        QCOMPARE(PressText::entries(press) + QStringLiteral(" | ") + PressText::result(press),
                 expected);
    }

    // A language asked for through LANGUAGE alone writes numbers as its own; the locale's own
    // variables, where set, say otherwise. Last: it changes the locale of the whole test.
    void aLanguageBringsItsNumbers() {
        if (language() == "en") {
            QSKIP("English is the locale's own language here");
        }
        // Before the environment is changed, numbers are written as the system's locale writes
        // them. 32767 is large enough to show the thousands separator.
        QCOMPARE(QLocale().toString(32767), QLocale::system().toString(32767));
        const QByteArray all = qgetenv("LC_ALL");
        const QByteArray lang = qgetenv("LANG");
        // LC_ALL overrides LANG, so it has to go for LANG to count. With LANG at American English,
        // only LANGUAGE still asks for German or French, and install has to run while the
        // environment stands like this.
        qunsetenv("LC_ALL");
        qputenv("LANG", "en_US.UTF-8");
        translations::install(*qApp);
        // The environment is put back before the comparisons, since a failing one leaves the
        // function at once. A variable that was unset comes back empty, which locale lookup treats
        // the same.
        qputenv("LC_ALL", all);
        qputenv("LANG", lang);
        QCOMPARE(QLocale().language(), language() == "de" ? QLocale::German : QLocale::French);
        QCOMPARE(QLocale().toString(32767), language() == "de" ? "32.767" : "32\u202f767");
    }
};

// Creates the QApplication that the windows and the qApp of initTestCase need. The moc file is
// included afterwards because the class with Q_OBJECT is defined in this source file, not in a
// header.
QTEST_MAIN(TranslationTest)
#include "TranslationTest.moc"
