// The roll log and the odds as the program reaches them: every press of every window goes to
// the log before it is shown, the keys of a roll window open the log and the odds, and --log
// opens the log beside the main menu.
#include "CharacterStore.h"
#include "CommandLine.h"
#include "CompanionWindows.h"
#include "LogReader.h"
#include "PressText.h"
#include "ResultList.h"
#include "RollLog.h"
#include "ScriptedSource.h"
#include "SecretStore.h"
#include "TablePosting.h"
#include "TableSender.h"
#include "TestProgram.h"
#include "character/CharacterWindow.h"
#include "odds/OddsWindow.h"
#include "rolllog/RollLogWindow.h"
#include "statistics/StatisticsWindow.h"
#include "table/TableWindow.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>
#include <string_view>

// The program's windows with a roll log of their own and scripted dice.
struct LoggedProgram {
    // Declared first and so destroyed last, after the log and the characters, whose files lie in
    // it.
    QTemporaryDir dir;
    RollLog log{dir.filePath(QStringLiteral("rolls.sqlite"))};
    CharacterStore characters{dir.filePath(QStringLiteral("characters.sqlite"))};
    ScriptedSource source;
    SecretStore secrets{QStringLiteral("Kestrovane test")};
    TableSender sender;
    TablePosting table{log, secrets, sender};
    int companionsMade = 0;
    // Declared after everything its factories refer to, so it is destroyed while the stores, the
    // table and the dice still exist.
    WindowNavigator navigator{
        [this](RollWindowKind kind) { return createRollWindow(kind, source); }, [] {},
        [this] {
            // Counted on every call, so a second request for companions shows up as 2.
            ++companionsMade;
            return std::make_unique<CompanionWindows>(log, characters, table, source);
        }};

    LoggedProgram() {
        log.setKeepWait(std::chrono::seconds(30));
        // Tests start from a program already started and have only to open the windows they need.
        navigator.StartUp();
    }
};

// Counts the paints of a window.
class PaintCounter : public QObject {
public:
    // The filter sits on the window alone; paints of the controls inside it are not counted. The
    // int must outlive the counter.
    PaintCounter(QWidget& window, int& paints)
        : m_paints(paints) {
        window.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // The condition adds 1 for a paint and 0 for any other event.
        m_paints += event->type() == QEvent::Paint && watched->isWidgetType();
        // The base class answers false, so the window still receives the event and paints as
        // usual.
        return QObject::eventFilter(watched, event);
    }

private:
    int& m_paints;
};

// Private slots are run by Qt Test in the order declared. The tests make their own navigator and
// stores where they need them, so no window or log passes from one to the next.
class AtTheTableNavigationTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs this once, before the first test.
    void initTestCase() { appearance::apply(*qApp); }

    // What another program finds in the file at the moment a window first shows a press
    // is that press: it was committed before anything of it was shown.
    void everyWindowsPressIsKeptBeforeItIsShown() {
        LoggedProgram program;
        WindowNavigator& navigator = program.navigator;
        const QString path = program.dir.filePath(QStringLiteral("rolls.sqlite"));
        // Runs on over the three windows, which share one log: the second window's press must find
        // 2 kept, the third's 3.
        qint64 pressed = 0;
        for (const RollWindowKind kind :
             {RollWindowKind::Basic, RollWindowKind::Normal, RollWindowKind::Special}) {
            navigator.OpenRollWindow(kind);
            RollWindow* window = navigator.rollWindow();
            std::vector<qint64> keptWhenShown;
            for (ResultList* list : window->findChildren<ResultList*>()) {
                const auto shown = [&] {
                    // A fresh reader on the file counts what is committed there, not what the log
                    // object holds in memory.
                    keptWhenShown.push_back(LogReader(path).bounds().count());
                };
                // Rows added, rows changed and a whole reset are all watched, since a list may
                // show its dice by any of them. The window is the connections' context, so they
                // end when it is deleted.
                connect(list->model(), &QAbstractItemModel::rowsInserted, window, shown);
                connect(list->model(), &QAbstractItemModel::dataChanged, window, shown);
                connect(list->model(), &QAbstractItemModel::modelReset, window, shown);
            }
            // The Basic window is pressed with the entries it opens with; the others are given
            // theirs here.
            if (kind == RollWindowKind::Normal) {
                child<QLineEdit>(window, "txt6")->setText(QStringLiteral("2"));
            } else if (kind == RollWindowKind::Special) {
                child<QLineEdit>(window, "txtOppossed1")->setText(QStringLiteral("2"));
                child<QLineEdit>(window, "txtOppossed2")->setText(QStringLiteral("3"));
            }
            rollButton(window)->click();
            ++pressed;
            // all_of is true of an empty list, so without this a window that showed nothing would
            // pass.
            QVERIFY(!keptWhenShown.empty());
            // A count one short would mean that dice were shown before their press was committed.
            QVERIFY(std::all_of(keptWhenShown.begin(), keptWhenShown.end(),
                                [pressed](qint64 kept) { return kept == pressed; }));
            navigator.LeaveRollWindow(window);
            // The window has to be gone before this round's keptWhenShown is, because its
            // connections write there.
            processDeletions();
        }
        QStringList windows;
        for (const auto& press : LogReader(path).batch(0, 10)) {
            windows << press.press.window;
        }
        QCOMPARE(windows, (QStringList{"basic", "normal", "special"}));
    }

    void theKeysOpenTheLogAndTheOdds() {
        LoggedProgram program;
        WindowNavigator& navigator = program.navigator;
        navigator.OpenRollWindow(RollWindowKind::Basic);
        RollWindow* basic = navigator.rollWindow();
        basic->activateWindow();
        // Without an active window there may be no focus widget for the key to be sent to.
        QVERIFY(QTest::qWaitForWindowActive(basic));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_O, Qt::ControlModifier);
        auto* odds = basic->findChild<OddsWindow*>();
        QVERIFY(odds && odds->isVisible());
        // Its focus is on the figures, from the first.
        QCOMPARE(odds->focusWidget(), child<QWidget>(odds, "tblOdds"));
        // Once per roll window.
        navigator.ShowOdds(basic);
        QCOMPARE(basic->findChildren<OddsWindow*>().size(), 1);

        basic->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(basic));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_L, Qt::ControlModifier);
        QVERIFY(navigator.rollLogWindow() && navigator.rollLogWindow()->isVisible());
        QCOMPARE(navigator.rollLogWindow()->focusWidget(),
                 child<QWidget>(navigator.rollLogWindow(), "tblPresses"));

        // The odds go with their roll window; the log stays.
        QPointer<OddsWindow> gone(odds);
        navigator.LeaveRollWindow(basic);
        processDeletions();
        QVERIFY(!gone);
        QVERIFY(navigator.rollLogWindow()->isVisible());
        navigator.EndProgram();
        // Ending the program hides the log window but leaves it reachable through the navigator
        // here.
        QVERIFY(!navigator.rollLogWindow()->isVisible());
    }

    // The companions, and the libraries behind them, come once: with the first of their
    // windows from the main menu, or once a roll window is painted, or with its first press
    // if that comes sooner. The main menu alone needs none.
    void theCompanionsComeOnceWithTheFirstNeed() {
        using Need = std::function<void(WindowNavigator&)>;
        // Each need is run on a program of its own; its name is the message shown if a check
        // fails.
        for (const auto& [need, firstNeed] : std::initializer_list<std::pair<const char*, Need>>{
                 {"log", [](WindowNavigator& navigator) { navigator.ShowRollLog(); }},
                 {"character", [](WindowNavigator& navigator) { navigator.ShowCharacter(); }},
                 {"table", [](WindowNavigator& navigator) { navigator.ShowTable(); }},
                 {"roll window",
                  [](WindowNavigator& navigator) {
                      // Inside a lambda a failed QVERIFY records the failure and leaves only the
                      // lambda; the test itself goes on to the count below.
                      QVERIFY(QTest::qWaitForWindowExposed(navigator.rollWindow()));
                      // Being exposed is not yet being painted: the paint, and the request that
                      // follows it, may still be waiting in the event queue.
                      QCoreApplication::processEvents();
                  }},
                 {"press", [](WindowNavigator& navigator) {
                      // Clicked before any events are processed, so the press comes ahead of the
                      // first paint and is itself the first need.
                      rollButton(navigator.rollWindow())->click();
                  }}}) {
            LoggedProgram program;
            WindowNavigator& navigator = program.navigator;
            // Lets whatever StartUp() left in the queue run, so the zero below is not merely
            // early.
            QCoreApplication::processEvents();
            QVERIFY2(program.companionsMade == 0, need);
            if (std::string_view(need) == "roll window" || std::string_view(need) == "press") {
                navigator.OpenRollWindow(RollWindowKind::Basic);
                // No events have run since the window was opened, so opening alone must not have
                // asked.
                QVERIFY2(program.companionsMade == 0, need);
            }
            firstNeed(navigator);
            QVERIFY2(program.companionsMade == 1, need);
            // From here every other way of needing the companions is tried as well, and the count
            // has to stay at 1.
            navigator.OpenRollWindow(RollWindowKind::Basic);
            RollWindow* basic = navigator.rollWindow();
            QCoreApplication::processEvents();
            rollButton(basic)->click();
            navigator.ShowRollLog();
            navigator.ShowOdds(basic);
            navigator.ShowCharacter();
            navigator.ShowTable();
            QVERIFY2(program.companionsMade == 1, need);
            // The windows must really be there; otherwise a count of 1 could come from calls that
            // opened nothing.
            QVERIFY2(navigator.rollLogWindow() && navigator.characterWindow() &&
                         navigator.tableWindow() && basic->findChild<OddsWindow*>(),
                     need);
            navigator.EndProgram();
        }
    }

    // The companions' libraries load once the roll window is painted, never before: the
    // window's first paint does not wait for them.
    void theCompanionsComeAfterTheRollWindowsFirstPaint() {
        ScriptedSource source;
        int painted = 0;
        // -1 stands for not asked yet, which keeps it apart from 0, asked before any paint.
        int paintedWhenAsked = -1;
        WindowNavigator navigator{
            [&source](RollWindowKind kind) { return createRollWindow(kind, source); }, [] {},
            [&] {
                paintedWhenAsked = painted;
                // No companions are handed over: this test looks only at when they are asked for.
                return std::unique_ptr<Companions>();
            }};
        navigator.StartUp();
        navigator.OpenRollWindow(RollWindowKind::Basic);
        // Installed before the event loop runs again, so the window's first paint is not missed.
        PaintCounter counter(*navigator.rollWindow(), painted);
        // Runs the event loop until the request comes or the wait is over.
        QTRY_VERIFY(paintedWhenAsked >= 0);
        QVERIFY(paintedWhenAsked > 0);
        navigator.EndProgram();
    }

    // A program ended before its roll window's first moment loads nothing more.
    void anEndedProgramLoadsNoCompanions() {
        LoggedProgram program;
        program.navigator.OpenRollWindow(RollWindowKind::Normal);
        program.navigator.EndProgram();
        // No events ran between opening and ending, so a request still waiting in the queue would
        // come through here and be counted.
        QCoreApplication::processEvents();
        QCOMPARE(program.companionsMade, 0);
    }

    // Where the companions cannot be had (their module is missing), the roll windows still
    // roll and show, none of the windows beside them opens, and they are asked for once.
    void withoutCompanionsTheRollWindowsStillRoll() {
        ScriptedSource source;
        int asked = 0;
        WindowNavigator navigator{
            [&source](RollWindowKind kind) { return createRollWindow(kind, source); }, [] {},
            [&asked] {
                ++asked;
                return std::unique_ptr<Companions>();
            }};
        navigator.StartUp();
        navigator.OpenRollWindow(RollWindowKind::Basic);
        RollWindow* basic = navigator.rollWindow();
        child<QLineEdit>(basic, "txtNumDice")->setText(QStringLiteral("1"));
        child<QLineEdit>(basic, "txtTarNum")->setText(QStringLiteral("4"));
        // One die showing 5 against a target of 4 is one success, the 1 expected in the label
        // below.
        source.faces(6, {5});
        rollButton(basic)->click();
        QCOMPARE(child<QLabel>(basic, "lblShowNumSuc")->text(), QStringLiteral("1"));
        navigator.ShowRollLog();
        navigator.ShowOdds(basic);
        navigator.ShowCharacter();
        navigator.ShowTable();
        // No face is scripted for this press: it is here as another occasion to ask, not for its
        // result.
        rollButton(basic)->click();
        // Two presses and four requests for windows make six occasions; one question means the
        // navigator remembers that it got nothing.
        QCOMPARE(asked, 1);
        QVERIFY(!navigator.rollLogWindow() && !navigator.characterWindow() &&
                !navigator.tableWindow() && !basic->findChild<OddsWindow*>());
        QVERIFY(basic->isVisible());
        navigator.EndProgram();
    }

    void logOnTheCommandLineOpensTheLog() {
        // The first item is the program's own name, as in the arguments Qt gives, so the option
        // comes second.
        QVERIFY(commandline::read({QStringLiteral("kestrovane"), QStringLiteral("--log")}).openLog);
        QVERIFY(!commandline::read({QStringLiteral("kestrovane")}).openLog);
        QVERIFY(commandline::read({QStringLiteral("kestrovane"), QStringLiteral("--character")})
                    .openCharacter);
        QVERIFY(
            commandline::read({QStringLiteral("kestrovane"), QStringLiteral("--table")}).openTable);
    }

    // The result list's context menu offers the Statistics with Ctrl+I, which opens the one
    // Statistics window from any control of the roll window; --statistics asks for it too.
    void theStatisticsAreReachedByTheirKey() {
        QVERIFY(commandline::read({QStringLiteral("kestrovane"), QStringLiteral("--statistics")})
                    .openStatistics);
        QVERIFY(!commandline::read({QStringLiteral("kestrovane")}).openStatistics);
        LoggedProgram program;
        WindowNavigator& navigator = program.navigator;
        navigator.OpenRollWindow(RollWindowKind::Basic);
        RollWindow* basic = navigator.rollWindow();
        auto* list = basic->findChild<ResultList*>(QStringLiteral("lstDiceList"));
        QVERIFY(list);
        QAction* offered = nullptr;
        for (QAction* action : list->actions()) {
            if (action->objectName() == QLatin1String("actStatistics")) {
                offered = action;
            }
        }
        // The action is looked up by its object name, so a translated or reworded menu text does
        // not matter.
        QVERIFY(offered);
        QCOMPARE(offered->shortcut(), QKeySequence(QStringLiteral("Ctrl+I")));
        program.source.faces(6, {5, 5, 1, 2});
        // Pressed before the window opens, so the statistics have exactly one press to look at.
        rollButton(basic)->click();
        basic->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(basic));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_I, Qt::ControlModifier);
        auto* statistics = qobject_cast<StatisticsWindow*>(navigator.statisticsWindow());
        // The cast gives null both for no window and for one of another type, so this check covers
        // the two.
        QVERIFY(statistics && statistics->isVisible());
        QCOMPARE(statistics->objectName(), QStringLiteral("frmStatistics"));
        // The figures may come after the window is shown, so the label is waited for instead of
        // read once.
        QTRY_COMPARE(statistics->findChild<QLabel*>(QStringLiteral("lblPicked"))->text(),
                     QStringLiteral("1 press looked at."));
        navigator.ShowStatistics();
        // The same pointer means the open window was brought back, not a second one made.
        QCOMPARE(navigator.statisticsWindow(), statistics);
        navigator.EndProgram();
        QVERIFY(!statistics->isVisible());
    }

    // Ctrl+T opens the one Table window beside the roll window, from any control of it.
    void theKeyOpensTheTable() {
        LoggedProgram program;
        WindowNavigator& navigator = program.navigator;
        navigator.OpenRollWindow(RollWindowKind::Special);
        RollWindow* special = navigator.rollWindow();
        special->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(special));
        // Sent to whichever control has the focus, so the shortcut has to work from inside the
        // roll window and not just on the window itself.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_T, Qt::ControlModifier);
        auto* table = qobject_cast<TableWindow*>(navigator.tableWindow());
        QVERIFY(table && table->isVisible());
        QCOMPARE(table->objectName(), QStringLiteral("frmTable"));
        navigator.ShowTable();
        // Asking again gives the same window.
        QCOMPARE(navigator.tableWindow(), table);
        navigator.EndProgram();
        QVERIFY(!table->isVisible());
    }

    // Ctrl+K opens the Character window; its presses go to the log as the character's facts,
    // and clearing the log leaves the character as it was.
    void aCharactersPressesAreLoggedAndTheCharacterOutlivesTheLog() {
        LoggedProgram program;
        Character kestrel;
        kestrel.name = QStringLiteral("Kestrel");
        // Two dice against 4, with a modifier of -2.
        kestrel.tests = {
            {QStringLiteral("Pistols"), 2, 4, {{QStringLiteral("Smartlink"), -2, true}}}};
        program.characters.save(kestrel);
        // The Character window loads from the store, so the character is written out before it
        // opens.
        QVERIFY(program.characters.flush());
        WindowNavigator& navigator = program.navigator;
        navigator.OpenRollWindow(RollWindowKind::Basic);
        RollWindow* basic = navigator.rollWindow();
        basic->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(basic));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_K, Qt::ControlModifier);
        auto* window = qobject_cast<CharacterWindow*>(navigator.characterWindow());
        QVERIFY(window && window->isVisible());
        // The characters arrive some time after the window is shown; a roll before that would have
        // no test to use.
        QTRY_COMPARE(window->characters().size(), 1);
        program.source.faces(6, {5, 1});
        child<QPushButton>(window, "cmdRollTest")->click();
        const QString path = program.dir.filePath(QStringLiteral("rolls.sqlite"));
        // Read straight after the click with no wait: the press has to be in the file by the time
        // click() returns.
        const auto rows = LogReader(path).batch(0, 10);
        QCOMPARE(rows.size(), 1u);
        QCOMPARE(rows[0].press.window, QStringLiteral("character"));
        QCOMPARE(rows[0].press.test, QStringLiteral("named"));
        QCOMPARE(rows[0].press.entries.value("test").toString(), QStringLiteral("Pistols"));
        QCOMPARE(rows[0].press.entries.value("character").toString(), QStringLiteral("Kestrel"));
        // The target is logged with the modifier taken in: 4 - 2 = 2.
        QCOMPARE(rows[0].press.entries.value("target").toInt(), 2);
        QCOMPARE(PressText::windowAndTest(rows[0].press), QStringLiteral("Kestrel: Pistols"));
        // The spy is in place before clear() is called, so the signal cannot slip by before the
        // wait.
        QSignalSpy cleared(&program.log, &RollLog::cleared);
        program.log.clear();
        QVERIFY(cleared.wait());
        QVERIFY(LogReader(path).batch(0, 10).empty());
        // A second store on the same file shows what was written to disk; the first could answer
        // from memory.
        CharacterStore again(program.dir.filePath(QStringLiteral("characters.sqlite")));
        QSignalSpy loaded(&again, &CharacterStore::loaded);
        again.load();
        QVERIFY(loaded.wait());
        // The signal's first argument is the list of characters, so one entry means Kestrel is
        // still there.
        QCOMPARE(loaded.first().at(0).value<QList<Character>>().size(), 1);
        navigator.EndProgram();
    }
};

// Makes the QApplication that qApp and the widgets need, then runs the slots. The class is
// declared in a source file, so its generated meta-object code has to be included after it.
QTEST_MAIN(AtTheTableNavigationTest)
#include "AtTheTableNavigationTest.moc"
