/*
 * Drives the program's real windows with clicks, menu actions and close requests, then checks by
 * object name which windows are on screen. Navigation tests build a fresh Program, reach windows
 * through its menu and navigator, and read its ends counter to tell leaving a window from ending
 * the program. Tests with a matching _data function run once per row, and some rows carry a
 * function to be run on the window under test. The last tests build windows directly, with no
 * navigator, and compare texts, sizes and menus with the design.
 */
#include "AboutBox.h"
#include "KestrovaneBuild.h"
#include "MenuWindow.h"
#include "ProgramIdentity.h"
#include "RollWindow.h"
#include "RollWindows.h"
#include "ScriptedSource.h"
#include "TerminationSignals.h"
#include "TestProgram.h"
#include "WindowNavigator.h"
#include "WindowTesting.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QtTest>

#include <csignal>
#include <functional>

using Program = TestProgram<ScriptedSource>;

using WindowAction = std::function<void(QWidget*)>;
// Lets a std::function travel in a test data column. The macro specialises a Qt template, so it
// has to stand at global scope, outside the unnamed namespace below.
Q_DECLARE_METATYPE(WindowAction)

namespace {

// The button is looked up when the action runs, not when the row is made, because no window exists
// yet while a _data function fills its table. The lambda keeps only the pointer, so the name must
// outlive it; the callers pass string literals.
WindowAction clickButton(const char* name) {
    return [name](QWidget* w) { QTest::mouseClick(child<QPushButton>(w, name), Qt::LeftButton); };
}
// Triggers the action object itself, so no menu has to be popped open. The same name can be used
// on different windows, as the lookup starts from the window handed in.
WindowAction triggerMenu(const char* name) {
    return [name](QWidget* w) { child<QAction>(w, name)->trigger(); };
}
// QWidget::close sends the close event that the window system's close box would cause, so the
// window's own close handling runs.
WindowAction closeBox() {
    return [](QWidget* w) { w->close(); };
}

} // namespace

class NavigationTest : public QObject {
    Q_OBJECT

private slots:
    // Runs once before the first test, so the windows whose exact pixel sizes are compared below
    // are built with the appearance already applied.
    void initTestCase() { appearance::apply(*qApp); }

    void startsAtTheMainMenuAlone() {
        Program program;
        // The whole list is compared, so an extra window fails as surely as a missing menu.
        QCOMPARE(windowsOnScreen(), QStringList{"frmMenu"});
        QCOMPARE(program.menu()->windowTitle(), QStringLiteral("Kestrovane "));
        // Asks the window for its own focus child, which is known even when the window is not the
        // active one on the desktop.
        QCOMPARE(program.menu()->focusWidget(), child<QWidget>(program.menu(), "cmdBasic"));
    }

    void eachButtonOpensItsWindowInPlaceOfTheMenu_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("caption");
        QTest::newRow("basic") << "cmdBasic"
                               << "frmBasic"
                               << "Basic Shadowrun Rolls";
        QTest::newRow("special") << "cmdSpecial"
                                 << "frmSpecial"
                                 << "Special Shadowrun Rolls";
        QTest::newRow("normal") << "cmdNormal"
                                << "frmNormal"
                                << "Normal Dice Rolls";
    }
    void eachButtonOpensItsWindowInPlaceOfTheMenu() {
        QFETCH(QString, button);
        QFETCH(QString, window);
        QFETCH(QString, caption);
        Program program;
        QTest::mouseClick(child<QPushButton>(program.menu(), qPrintable(button)), Qt::LeftButton);
        // A list of one name proves two things: the roll window came up and the menu went away.
        QCOMPARE(windowsOnScreen(), QStringList{window});
        QCOMPARE(program.navigator.rollWindow()->windowTitle(), caption);
        QCOMPARE(program.navigator.rollWindow()->focusWidget(),
                 child<QWidget>(program.navigator.rollWindow(), "cmdMenu"));
    }

    void everyWayOutOfARollWindowBringsTheMenuBack_data() {
        QTest::addColumn<WindowAction>("leave");
        QTest::newRow("Menu button") << clickButton("cmdMenu");
        QTest::newRow("File Menu") << triggerMenu("mnuMenu");
        QTest::newRow("close box") << closeBox();
    }
    void everyWayOutOfARollWindowBringsTheMenuBack() {
        QFETCH(WindowAction, leave);
        Program program;
        // A QPointer turns null when its object is destroyed, which lets the check below tell a
        // destroyed window from one that is merely hidden.
        QPointer<RollWindow> basic = program.open("cmdBasic");
        // Both entries are moved away from their design values of 4 and 3, so finding 4 and 3
        // after reopening shows that nothing was carried over.
        child<QLineEdit>(basic, "txtNumDice")->setText("9");
        child<QLineEdit>(basic, "txtTarNum")->clear();

        leave(basic);
        QCOMPARE(windowsOnScreen(), QStringList{"frmMenu"});
        QVERIFY(basic.isNull());
        QCOMPARE(program.navigator.rollWindow(), nullptr);
        // Closing a roll window leads back to the menu and must not count as an end, unlike
        // closing the menu itself.
        QCOMPARE(program.ends, 0);

        // The next opening starts again from the design.
        RollWindow* again = program.open("cmdBasic");
        QCOMPARE(child<QLineEdit>(again, "txtNumDice")->text(), QStringLiteral("4"));
        QCOMPARE(child<QLineEdit>(again, "txtTarNum")->text(), QStringLiteral("3"));
        QCOMPARE(windowsOnScreen(), QStringList{"frmBasic"});
    }

    void exitEndsTheProgramWithNoWindowComingBack_data() {
        QTest::addColumn<QString>("rollWindowButton");
        QTest::addColumn<WindowAction>("exit");
        // An empty button name means the exit is taken from the menu window, with no roll window
        // opened first.
        QTest::newRow("Quit") << QString() << clickButton("cmdExit");
        QTest::newRow("menu File Exit") << QString() << triggerMenu("mnuExit");
        QTest::newRow("menu close box") << QString() << closeBox();
        QTest::newRow("Basic File Exit") << "cmdBasic" << triggerMenu("mnuExit");
        QTest::newRow("Special File Exit") << "cmdSpecial" << triggerMenu("mnuExit");
        QTest::newRow("Normal File Exit") << "cmdNormal" << triggerMenu("mnuExit");
    }
    void exitEndsTheProgramWithNoWindowComingBack() {
        QFETCH(QString, rollWindowButton);
        QFETCH(WindowAction, exit);
        Program program;
        // The About box is put up first, so that ending has to take away a second window besides
        // the one the exit is taken from.
        program.navigator.ShowAbout();
        // The cast is needed because the two branches give pointers to different window classes,
        // and a conditional expression must have one type.
        QWidget* where = rollWindowButton.isEmpty() ? static_cast<QWidget*>(program.menu())
                                                    : program.open(qPrintable(rollWindowButton));
        exit(where);
        // Exactly 1, so an exit that closes several windows on its way must still report the end a
        // single time.
        QCOMPARE(program.ends, 1);
        QVERIFY(program.navigator.hasEnded());
        QCOMPARE(windowsOnScreen(), QStringList{});
        // Nothing brings a window back once the program is ending.
        program.navigator.ShowAbout();
        program.navigator.OpenRollWindow(RollWindowKind::Normal);
        QCOMPARE(windowsOnScreen(), QStringList{});
    }

    void oneAboutBoxComesAndGoesBesideTheOtherWindows() {
        Program program;
        child<QAction>(program.menu(), "mnuAbout")->trigger();
        QPointer<AboutBox> about = program.navigator.aboutBox();
        QVERIFY(about);
        // The extra parentheses keep the macro from splitting the braced list at its comma.
        // frmAbout stands first although it opened last, so the names are not in order of opening.
        QCOMPARE(windowsOnScreen(), (QStringList{"frmAbout", "frmMenu"}));

        // From a roll window, and twice: still the same single box.
        RollWindow* normal = program.open("cmdNormal");
        child<QAction>(normal, "mnuAbout")->trigger();
        child<QAction>(normal, "mnuAbout")->trigger();
        QCOMPARE(program.navigator.aboutBox(), about.data());
        QCOMPARE(windowsOnScreen(), (QStringList{"frmAbout", "frmNormal"}));

        // OK hides it, leaving the roll window as it was; About shows the same box again.
        QTest::mouseClick(child<QPushButton>(about, "cmdOK"), Qt::LeftButton);
        QCOMPARE(windowsOnScreen(), QStringList{"frmNormal"});
        child<QAction>(normal, "mnuAbout")->trigger();
        QCOMPARE(program.navigator.aboutBox(), about.data());

        // Back at the menu it is still there; its close box destroys it.
        child<QPushButton>(normal, "cmdMenu")->click();
        QCOMPARE(windowsOnScreen(), (QStringList{"frmAbout", "frmMenu"}));
        about->close();
        // Qt can put off destroying a closed window until the event loop runs, so pending
        // deletions are carried out before the pointer is tested.
        processDeletions();
        QVERIFY(about.isNull());
        QCOMPARE(windowsOnScreen(), QStringList{"frmMenu"});
        QCOMPARE(program.ends, 0);

        // The next About makes a new box from its design.
        program.navigator.ShowAbout();
        QVERIFY(program.navigator.aboutBox());
        QCOMPARE(windowsOnScreen(), (QStringList{"frmAbout", "frmMenu"}));
    }

    void desktopKnowsTheProgramByItsId() {
        // These names belong to the application object, not to a window, so they stay set for the
        // tests that run afterwards.
        identity::apply();
        QCOMPARE(QGuiApplication::desktopFileName(),
                 QString::fromLatin1(kestrovane::ApplicationId));
        QCOMPARE(QGuiApplication::applicationDisplayName(), QStringLiteral("Kestrovane"));
        QCOMPARE(QGuiApplication::applicationVersion(), QStringLiteral("BETA 3.0"));
    }

#ifdef Q_OS_UNIX
    // The desktop logging out ends the program as Quit does, through the event loop.
    void terminationSignalsArriveAsEvents_data() {
        QTest::addColumn<int>("signal");
        QTest::newRow("SIGTERM") << SIGTERM;
        QTest::newRow("SIGINT") << SIGINT;
    }
    void terminationSignalsArriveAsEvents() {
        QFETCH(int, signal);
        Program program;
        // Built and connected before the raise, since the default action of either signal would
        // kill the test process. Being declared after program, it is also destroyed first, while
        // the navigator it is connected to still exists.
        TerminationSignals termination;
        connect(&termination, &TerminationSignals::received, &program.navigator,
                &WindowNavigator::EndProgram);
        program.open("cmdBasic");
        std::raise(signal);
        // The signal is passed on through the event loop, so the end may not have happened when
        // raise returns. QTRY_COMPARE keeps processing events until the count is 1 or its timeout
        // runs out.
        QTRY_COMPARE(program.ends, 1);
        QCOMPARE(windowsOnScreen(), QStringList{});
    }
#endif

    void aboutBoxShowsTheCredits() {
        AboutBox about;
        QCOMPARE(about.windowTitle(), QStringLiteral("Kestrovane"));
        QCOMPARE(child<QLabel>(&about, "lblVersion")->text(), QStringLiteral("Version: BETA 3.0 "));
        QCOMPARE(child<QLabel>(&about, "lblAuthor")->text(), QStringLiteral("By: Tarnwick"));
        const QString contact = child<QLabel>(&about, "lblContact")->text();
        // Only the opening words and the ending are compared. The leading space and the double
        // spaces are part of the expected text.
        QVERIFY(contact.startsWith(" If you have any suggestions or comments you can send them "
                                   "to me.  Also please send me any bugs you may find.  I can be "
                                   "reached at "));
        QVERIFY(contact.endsWith("@example.org"));
        QCOMPARE(about.size(), QSize(230, 266));
    }

    void mainMenuShowsItsDesign() {
        MenuWindow menu;
        QCOMPARE(child<QLabel>(&menu, "lblTitle")->text(), QStringLiteral("Kestrovane "));
        QCOMPARE(child<QLabel>(&menu, "lblVersion")->text(), QStringLiteral("Version BETA 3.0"));
        QCOMPARE(child<QLabel>(&menu, "lblAuthor")->text(), QStringLiteral("By: Tarnwick"));
        QVERIFY(child<QLabel>(&menu, "lblLicense")->text().contains("@example.org"));
        QVERIFY(
            child<QPushButton>(&menu, "cmdBasic")
                ->toolTip()
                .startsWith(
                    "This includes the basic X number 6 sided dice verses a target number.  The"));
        QCOMPARE(child<QPushButton>(&menu, "cmdNormal")->toolTip(),
                 QStringLiteral("This has an assortment of rolls that are usable for many games."));
        QCOMPARE(child<QPushButton>(&menu, "cmdExit")->toolTip(), QString());
        QCOMPARE(menu.centralWidget()->size(), QSize(411, 244));

        // The Edit menu is there but greyed, and Clear Form can never be chosen.
        QMenu* edit = child<QMenu>(&menu, "mnuEdit");
        // A menu is greyed through the action that stands for it in the menu bar, so that action
        // is the one to ask. Clear Form is disabled in its own right as well.
        QVERIFY(!edit->menuAction()->isEnabled());
        QVERIFY(!child<QAction>(&menu, "mnuClear")->isEnabled());
        const QList<QAction*> bar = menu.menuBar()->actions();
        QCOMPARE(bar.size(), 3);
        QCOMPARE(bar[2], child<QAction>(&menu, "mnuAbout"));
        // About sits directly on the bar and acts when clicked; a null menu shows that it drops
        // nothing down.
        QCOMPARE(bar[2]->menu(), nullptr);
    }

    void rollWindowsShareTheirFrame_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("separator");
        QTest::addColumn<QSize>("clientArea");
        QTest::newRow("basic") << int(RollWindowKind::Basic) << "Seperator1" << QSize(192, 199);
        QTest::newRow("normal") << int(RollWindowKind::Normal) << "Seperator1" << QSize(689, 312);
        // Separator names are spelled as the windows spell them, and this one differs from the
        // other two. Tidying the spelling here alone would break the comparison of the File menu.
        QTest::newRow("special") << int(RollWindowKind::Special) << "Sperator1" << QSize(632, 207);
    }
    void rollWindowsShareTheirFrame() {
        QFETCH(int, kind);
        QFETCH(QString, separator);
        QFETCH(QSize, clientArea);
        ScriptedSource source;
        // The unique_ptr takes over the window that the factory returns. The source is declared
        // first so that it outlives the window that was given it.
        std::unique_ptr<RollWindow> window(createRollWindow(RollWindowKind(kind), source));
        window->show();
        QCOMPARE(window->centralWidget()->size(), clientArea);
        // Equal minimum and maximum sizes mean that the window cannot be resized.
        QCOMPARE(window->minimumSize(), window->maximumSize());
        // The hint combines the minimise and maximise bits, so the test passes only when neither
        // is set.
        QVERIFY(!(window->windowFlags() & Qt::WindowMinMaxButtonsHint));

        // Separators are actions too, so comparing object names pins the order of the whole File
        // menu, line included.
        QStringList file;
        for (const QAction* action : child<QMenu>(window.get(), "mnuFile")->actions()) {
            file << action->objectName();
        }
        QCOMPARE(file, (QStringList{"mnuMenu", separator, "mnuExit"}));
        QCOMPARE(child<QAction>(window.get(), "mnuClear")->text(), QStringLiteral("&Clear All"));
        QCOMPARE(window->menuBar()->actions().last(), child<QAction>(window.get(), "mnuAbout"));
    }
};

QTEST_MAIN(NavigationTest)
#include "NavigationTest.moc"
