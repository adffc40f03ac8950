// The Character window as a player meets it: from an empty profile, everything a character
// needs made in the window by keys (its pools, tests, modifiers); named tests against their
// modified targets, pools spent and refreshed, Karma re-rolls at their price, initiative
// passes, and every roll told of as facts before it is shown.
#include "character/CharacterWindow.h"
#include "CharacterStore.h"
#include "Odds.h"
#include "PressFacts.h"
#include "PressText.h"
#include "ResultList.h"
#include "ScriptedSource.h"
#include "WindowTesting.h"
#include "character/CharacterModels.h"
#include "odds/OddsModel.h"
#include "odds/OddsWindow.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

namespace {

// Answers the dialogs the next keys open, one after another, as the player would: a text
// typed over what the dialog offers and Enter, or "Yes" and "No" by their buttons.
class Answers : public QObject {
public:
    explicit Answers(QStringList answers)
        : m_answers(std::move(answers)) {
        connect(&m_timer, &QTimer::timeout, this, &Answers::answer);
        m_timer.start(1);
    }
    bool used() const { return m_answers.isEmpty(); }

private:
    void answer() {
        QWidget* dialog = QApplication::activeModalWidget();
        if (!dialog || dialog == m_answered) {
            return;
        }
        if (m_answers.isEmpty()) {
            // A dialog nobody expected fails the test rather than hanging it.
            qWarning("an unexpected dialog: %s", qPrintable(dialog->windowTitle()));
            QTest::keyClick(dialog, Qt::Key_Escape);
            return;
        }
        m_answered = dialog;
        const QString answer = m_answers.takeFirst();
        QWidget* focused = dialog->focusWidget() ? dialog->focusWidget() : dialog;
        if (auto* box = qobject_cast<QMessageBox*>(dialog)) {
            QAbstractButton* button =
                box->button(answer == QStringLiteral("Yes") ? QMessageBox::Yes : QMessageBox::No);
            button->setFocus();
            QTest::keyClick(button, Qt::Key_Space);
            return;
        }
        if (qobject_cast<QFileDialog*>(dialog)) {
            // The path as a whole, past the completer's list of names.
            qobject_cast<QLineEdit*>(focused)->setText(answer);
            QTest::keyClick(focused, Qt::Key_Return);
            return;
        }
        QTest::keyClick(focused, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(focused, answer);
        QTest::keyClick(focused, Qt::Key_Return);
    }

    QStringList m_answers;
    QTimer m_timer;
    QPointer<QWidget> m_answered;
};

// A window over a store of its own, from an empty profile, on screen and active.
struct EmptyProfile {
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("characters.sqlite"));
    CharacterStore store{path};
    ScriptedSource source;
    CharacterWindow window{store, source};
    std::vector<PressRecord> told;

    EmptyProfile() {
        QObject::connect(&window, &CharacterWindow::pressRolled, &window,
                         [this](const PressRecord& press) { told.push_back(press); });
        window.show();
        window.activateWindow();
        if (!QTest::qWaitForWindowActive(&window)) {
            qFatal("the Character window did not become active");
        }
    }

    // A key the player presses wherever the focus is, answering the dialogs it opens.
    bool press(Qt::Key key, Qt::KeyboardModifiers modifiers, const QStringList& answers = {}) {
        Answers given(answers);
        QWidget* focused = QApplication::focusWidget();
        // A button's access key clicks it a moment later, as it shows itself pressed.
        QAbstractButton* button = nullptr;
        for (QAbstractButton* b : window.findChildren<QAbstractButton*>()) {
            if (b->shortcut() == QKeySequence(modifiers | key) && b->isVisible()) {
                button = b;
            }
        }
        std::optional<QSignalSpy> clicked;
        if (button) {
            clicked.emplace(button, &QAbstractButton::clicked);
        }
        QTest::keyClick(focused ? focused : &window, key, modifiers);
        if (clicked && clicked->isEmpty() && !clicked->wait(5000)) {
            return false;
        }
        // After a dialog the window is the active one again, with the focus where it was.
        if (!answers.isEmpty() && !QTest::qWaitForWindowActive(&window)) {
            return false;
        }
        return given.used();
    }
    // Types into the control that has the focus, over what it holds, and Enter.
    void type(const QString& text) {
        QWidget* focused = QApplication::focusWidget();
        QTest::keyClick(focused, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(focused, text);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        // A cell's editor hands its value over, and closes, from the event loop.
        QCoreApplication::processEvents();
    }
    QString heard() const {
        return QApplication::focusWidget() ? QApplication::focusWidget()->accessibleDescription()
                                           : QString();
    }
    QString notice() { return child<QLabel>(&window, "lblNotice")->text(); }
    const Pool& pool(int row) { return window.current()->pools[row]; }

    // A new character by keys: its name, then its pools' sizes typed in the pools' table.
    void makeCharacter(const QString& name, int combat, int karma) {
        QVERIFY(press(Qt::Key_W, Qt::AltModifier, {name}));
        QTRY_VERIFY(window.current() && window.current()->id > 0);
        QVERIFY(press(Qt::Key_O, Qt::AltModifier));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
        type(QString::number(combat));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        type(QString::number(karma));
    }
    void addTest(const QString& name, int dice, int target) {
        QVERIFY(press(Qt::Key_A, Qt::AltModifier, {name}));
        QVERIFY(press(Qt::Key_D, Qt::AltModifier));
        type(QString::number(dice));
        QVERIFY(press(Qt::Key_B, Qt::AltModifier));
        type(QString::number(target));
    }
    void addModifier(Qt::Key key, const QString& reason, int value) {
        QVERIFY(press(key, Qt::AltModifier, {reason, QString::number(value)}));
    }
};

// The character as the store keeps it, read back in a store of its own.
QList<Character> keptIn(const QString& path) {
    CharacterStore store(path);
    QSignalSpy loaded(&store, &CharacterStore::loaded);
    store.load();
    return loaded.wait() ? loaded.first().at(0).value<QList<Character>>() : QList<Character>{};
}

LoggedPress logged(const PressRecord& press) {
    LoggedPress p;
    p.window = press.window;
    p.test = press.test;
    p.entries = press.entries;
    p.outcome = press.outcome;
    return p;
}

} // namespace

class CharacterWindowTest : public QObject {
    Q_OBJECT

private slots:
    // Runs once before the first test, so that every window is built with the program's appearance
    // already in force.
    void initTestCase() { appearance::apply(*qApp); }

    // The evening the window exists for, by keys alone from an empty profile: a character with
    // its pools, three tests, a wound and two test modifiers; a roll with pool dice, two Karma
    // re-rolls at 1 and 2, a new turn, and all of it kept.
    void aPlayerMakesACharacterAndPlaysAnEveningByKeys() {
        EmptyProfile p;
        QVERIFY(p.notice().contains(QStringLiteral("no character yet")));
        // Said where the window opens, with the picker.
        QCOMPARE(p.heard(), p.notice());
        p.makeCharacter(QStringLiteral("Kestrel"), 6, 5);
        QCOMPARE(p.pool(0).kind, Pool::Kind::Combat);
        QCOMPARE(p.pool(0).size, 6);
        QCOMPARE(p.pool(0).left, 6);
        QCOMPARE(p.pool(1).kind, Pool::Kind::Karma);
        QCOMPARE(p.pool(1).left, 5);
        p.addTest(QStringLiteral("Pistols"), 4, 4);
        p.addTest(QStringLiteral("Dodge"), 3, 3);
        p.addTest(QStringLiteral("Stealth"), 5, 5);
        QCOMPARE(p.window.current()->tests.size(), 3);
        // Back to Pistols in the list, where the tests' buttons' Shift+Tab leads.
        child<QListView>(&p.window, "lstTests")->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Home);
        QCOMPARE(p.window.targetText(), QStringLiteral("4"));
        p.addModifier(Qt::Key_G, QStringLiteral("Moderate wound"), 2);
        p.addModifier(Qt::Key_M, QStringLiteral("Smartlink"), -2);
        p.addModifier(Qt::Key_M, QStringLiteral("Partial light"), 1);
        QCOMPARE(p.window.targetText(), QStringLiteral("4 + 2 \u2212 2 + 1 = 5"));
        // Ticking Partial light off is heard as the target it makes.
        QVERIFY(p.press(Qt::Key_F, Qt::AltModifier));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        QCOMPARE(p.heard(), QStringLiteral("Target 4: 4 + 2 \u2212 2"));
        QCOMPARE(child<QTableView>(&p.window, "tblModifiers")->currentIndex().row(), 1);
        // The tick, which a screen reader does not read of a cell, is in the cell's name.
        QCOMPARE(child<QTableView>(&p.window, "tblModifiers")
                     ->currentIndex()
                     .data(Qt::AccessibleTextRole)
                     .toString(),
                 QStringLiteral("Partial light, does not count"));
        QVERIFY(!p.window.current()->tests[0].modifiers[1].on);

        // Two dice from the Combat Pool: 4 + 2 dice against 4.
        p.source.faces(6, {6, 1, 4, 3, 5, 2, 2});
        QVERIFY(p.press(Qt::Key_P, Qt::AltModifier));
        p.type(QStringLiteral("2"));
        QVERIFY(p.press(Qt::Key_R, Qt::AltModifier));
        QCOMPARE(lines(child<ResultList>(&p.window, "lstTestDice")),
                 (QStringList{"7", "4", "3", "5", "2", "2"}));
        QCOMPARE(p.pool(0).left, 4);
        QCOMPARE(p.heard(), QStringLiteral("Pistols: 3 successes"));
        QCOMPARE(child<QLabel>(&p.window, "lblTestResult")->accessibleName(),
                 QStringLiteral("Result of the test: 3 successes"));
        // Karma pays 1, then 2, from the Karma Pool, found by what it is.
        p.source.faces(6, {5, 5, 1});
        QVERIFY(p.press(Qt::Key_K, Qt::AltModifier));
        QCOMPARE(p.pool(1).left, 4);
        QCOMPARE(p.heard(), QStringLiteral("Re-roll for 1 Karma: 2 more, 5 in all; 4 Karma left"));
        p.source.faces(6, {6});
        QVERIFY(p.press(Qt::Key_K, Qt::AltModifier));
        QCOMPARE(p.pool(1).left, 2);
        QCOMPARE(p.told.size(), 3u);
        QCOMPARE(p.told[2].outcome.value("karmaCost").toInt(), 2);
        QCOMPARE(p.told[2].outcome.value("successesBefore").toInt(), 5);
        // Each re-roll says which dice it rolled again: those below the target then.
        QCOMPARE(pressfacts::rolledAgainIn(p.told[1].outcome, 6),
                 (std::vector<std::size_t>{2, 4, 5}));
        QCOMPARE(pressfacts::rolledAgainIn(p.told[2].outcome, 6), (std::vector<std::size_t>{5}));
        QVERIFY(p.press(Qt::Key_T, Qt::AltModifier));
        QCOMPARE(p.pool(0).left, 6);
        QCOMPARE(p.pool(1).left, 2);
        QVERIFY(p.store.flush());
        const QList<Character> kept = keptIn(p.path);
        QCOMPARE(kept.size(), 1);
        QCOMPARE(kept[0].tests.size(), 3);
        QCOMPARE(kept[0].standing.size(), 1);
        QCOMPARE(kept[0].pools[0].left, 6);
        QCOMPARE(kept[0].pools[1].left, 2);
        QCOMPARE(kept[0].tests[0].modifiers.size(), 2);
    }

    // Every cell of a pool is edited in place; what the rules refuse is said and left as it
    // was, what they bend is said.
    void aPoolIsEditedInPlaceWithinItsBounds_data() {
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("left");
        QTest::addColumn<QString>("said");
        QTest::newRow("a larger size, fresh dice") << int(PoolModel::Size) << "8" << 8 << 7 << "";
        QTest::newRow("a smaller size lowers what is left")
            << int(PoolModel::Size) << "3" << 3 << 3
            << "What is left of Combat Pool was lowered to 3, its new size.";
        QTest::newRow("a size past the bound")
            << int(PoolModel::Size) << "1001" << 6 << 5 << "A pool holds from 0 to 1000 dice.";
        QTest::newRow("what is left, by hand") << int(PoolModel::Left) << "2" << 6 << 2 << "";
        QTest::newRow("more left than the size")
            << int(PoolModel::Left) << "7" << 6 << 5
            << "Combat Pool holds 6 dice: what is left is from 0 to 6.";
        QTest::newRow("the name of another pool") << int(PoolModel::Name) << "karma pool" << 6 << 5
                                                  << "There is a pool named Karma Pool already.";
        QTest::newRow("a name of spaces")
            << int(PoolModel::Name) << "   " << 6 << 5 << "nothing visible";
    }
    void aPoolIsEditedInPlaceWithinItsBounds() {
        QFETCH(int, column);
        QFETCH(QString, typed);
        QFETCH(int, size);
        QFETCH(int, left);
        QFETCH(QString, said);
        EmptyProfile p;
        p.makeCharacter(QStringLiteral("Kestrel"), 6, 3);
        QTRY_VERIFY(p.window.current()->id > 0);
        // One die spent: 5 of 6 left.
        auto* pools = child<QTableView>(&p.window, "tblPools");
        pools->model()->setData(pools->model()->index(0, PoolModel::Left), 5);
        pools->setFocus();
        pools->setCurrentIndex(pools->model()->index(0, column));
        QTest::keyClick(pools, Qt::Key_F2);
        p.type(typed);
        QCOMPARE(p.pool(0).size, size);
        QCOMPARE(p.pool(0).left, left);
        if (said.isEmpty()) {
            QVERIFY2(p.notice().isEmpty() || p.notice().contains(QStringLiteral("is made")),
                     qPrintable(p.notice()));
        } else {
            QVERIFY2(p.notice().contains(said), qPrintable(p.notice()));
            QVERIFY(p.heard().contains(said));
        }
    }

    // The Karma Pool pays under any name, a German one too; removed, it is missed in words.
    void theKarmaPoolPaysWhateverItsName() {
        EmptyProfile p;
        p.makeCharacter(QStringLiteral("Kestrel"), 0, 3);
        auto* pools = child<QTableView>(&p.window, "tblPools");
        pools->setCurrentIndex(pools->model()->index(1, PoolModel::Name));
        QTest::keyClick(pools, Qt::Key_F2);
        p.type(QStringLiteral("Karmapool"));
        QCOMPARE(p.pool(1).name, QStringLiteral("Karmapool"));
        p.addTest(QStringLiteral("Pistols"), 2, 4);
        p.source.faces(6, {1, 1, 1, 1});
        QVERIFY(p.press(Qt::Key_R, Qt::AltModifier));
        QVERIFY(p.press(Qt::Key_K, Qt::AltModifier));
        QCOMPARE(p.pool(1).left, 2);
        pools->setFocus();
        pools->setCurrentIndex(pools->model()->index(1, PoolModel::Name));
        child<QPushButton>(&p.window, "cmdRemovePool")->click();
        QCOMPARE(p.window.current()->pools.size(), 1);
        QVERIFY(p.press(Qt::Key_K, Qt::AltModifier));
        QCOMPARE(child<QLabel>(&p.window, "lblTestResult")->text(),
                 QStringLiteral("Kestrel has no Karma Pool to pay for a re-roll."));
        // Adding one again, it may be the Karma Pool under a name of the player's.
        QVERIFY(p.press(Qt::Key_L, Qt::AltModifier, {"Luck", "4", "No", "Yes"}));
        QCOMPARE(p.pool(1).kind, Pool::Kind::Karma);
        QVERIFY(p.press(Qt::Key_K, Qt::AltModifier));
        QCOMPARE(p.pool(1).left, 2);
        // A second pool of an existing name is refused with a line.
        QVERIFY(p.press(Qt::Key_L, Qt::AltModifier, {"luck "}));
        QCOMPARE(p.window.current()->pools.size(), 2);
        QVERIFY(p.notice().contains(QStringLiteral("There is a pool named Luck already.")));
    }

    // The pool-dice box follows what is left, and says so when it lowers what was asked.
    void thePoolDiceLoweredToWhatIsLeftSaySo() {
        EmptyProfile p;
        p.makeCharacter(QStringLiteral("Kestrel"), 3, 0);
        p.addTest(QStringLiteral("Pistols"), 1, 4);
        QVERIFY(p.press(Qt::Key_P, Qt::AltModifier));
        p.type(QStringLiteral("3"));
        QVERIFY(p.press(Qt::Key_R, Qt::AltModifier));
        QCOMPARE(p.pool(0).left, 0);
        QCOMPARE(child<QSpinBox>(&p.window, "spnPoolDice")->value(), 0);
        QCOMPARE(p.notice(),
                 QStringLiteral("Dice from the pool lowered to 0: that is what is left of Combat "
                                "Pool."));
    }

    // What kind of roll a press was never comes from a name the player typed.
    void aTestNamedInitiativeIsATest() {
        EmptyProfile p;
        p.makeCharacter(QStringLiteral("Kestrel"), 0, 0);
        p.addTest(QStringLiteral("initiative"), 2, 4);
        p.source.faces(6, {5, 1});
        QVERIFY(p.press(Qt::Key_R, Qt::AltModifier));
        QVERIFY(p.press(Qt::Key_V, Qt::AltModifier));
        QCOMPARE(p.told.size(), 2u);
        QCOMPARE(p.told[0].test, QStringLiteral("named"));
        QCOMPARE(PressText::windowAndTest(logged(p.told[0])),
                 QStringLiteral("Kestrel: initiative"));
        QCOMPARE(PressText::result(logged(p.told[0])), QStringLiteral("1 success"));
        QCOMPARE(PressText::windowAndTest(logged(p.told[1])),
                 QStringLiteral("Kestrel: Initiative"));
        // An older log kept the test's name where the kind now stands.
        LoggedPress old = logged(p.told[0]);
        old.test = QStringLiteral("initiative");
        QCOMPARE(PressText::windowAndTest(old), QStringLiteral("Kestrel: initiative"));
        QCOMPARE(PressText::result(old), QStringLiteral("1 success"));
    }

    // The target as the sheet makes it: the least of the rules, and the largest entry, said.
    void theTargetSaysItsBounds_data() {
        QTest::addColumn<int>("base");
        QTest::addColumn<int>("modifier");
        QTest::addColumn<QString>("shown");
        QTest::newRow("within") << 4 << 2 << "4 + 2 = 6";
        QTest::newRow("below two") << 3 << -4 << "3 \u2212 4, never below 2: 2";
        QTest::newRow("past the largest") << 32760 << 8 << "32,760 + 8, at most 32,767: 32,767";
    }
    void theTargetSaysItsBounds() {
        QFETCH(int, base);
        QFETCH(int, modifier);
        QFETCH(QString, shown);
        EmptyProfile p;
        p.makeCharacter(QStringLiteral("Kestrel"), 0, 0);
        p.addTest(QStringLiteral("Dodge"), 3, base);
        p.addModifier(Qt::Key_M, QStringLiteral("Cover"), modifier);
        QCOMPARE(p.window.targetText(), shown);
        QCOMPARE(child<QLabel>(&p.window, "lblShowTarget")->accessibleName(),
                 QStringLiteral("Target: ") + shown);
    }

    // The pickers are read with their value; after a dialog the focus is back where it was; an
    // announcement is spoken once and not again when the focus comes back.
    void everyChoiceIsHeardOnceAndTheFocusComesBack() {
        EmptyProfile p;
        p.makeCharacter(QStringLiteral("Kestrel"), 2, 0);
        auto* picker = child<QComboBox>(&p.window, "cboCharacter");
        QCOMPARE(picker->accessibleName(), QStringLiteral("Character: Kestrel"));
        QCOMPARE(child<QComboBox>(&p.window, "cboPool")->accessibleName(),
                 QStringLiteral("Pool to add dice from: Combat Pool (2 left)"));
        // On the desktop's bus a screen reader reads a picker by its label's name.
        QCOMPARE(child<QLabel>(&p.window, "lblCharacter")->accessibleName(),
                 QStringLiteral("Character: Kestrel"));
        QCOMPARE(child<QLabel>(&p.window, "lblPoolPicker")->accessibleName(),
                 QStringLiteral("Pool to add dice from: Combat Pool (2 left)"));
        auto* addTest = child<QPushButton>(&p.window, "cmdAddTest");
        addTest->setFocus();
        QVERIFY(p.press(Qt::Key_Space, Qt::NoModifier, {QStringLiteral("Pistols")}));
        QCOMPARE(QApplication::focusWidget(), addTest);
        // The window's line says what was last done, as it was heard.
        QCOMPARE(p.notice(), QStringLiteral("Pistols is added to the tests, and shown."));
        QCOMPARE(p.heard(), QStringLiteral("Pistols is added to the tests, and shown."));
        // Refused in words, spoken, and not again once the focus went away and came back.
        QVERIFY(p.press(Qt::Key_Space, Qt::NoModifier, {QStringLiteral("pistols")}));
        QCOMPARE(p.heard(), QStringLiteral("There is a test named Pistols already."));
        QTest::keyClick(addTest, Qt::Key_Tab);
        QVERIFY(QApplication::focusWidget() != addTest);
        addTest->setFocus();
        QCOMPARE(p.heard(), QString());
        // A second character: the picker says the new one.
        picker->setFocus();
        QVERIFY(p.press(Qt::Key_W, Qt::AltModifier, {QStringLiteral("Raven")}));
        QCOMPARE(QApplication::focusWidget(), picker);
        QCOMPARE(picker->accessibleName(), QStringLiteral("Character: Raven"));
        QTest::keyClick(picker, Qt::Key_Up);
        QCOMPARE(picker->accessibleName(), QStringLiteral("Character: Kestrel"));
        QCOMPARE(p.heard(), QStringLiteral("Kestrel"));
    }

    // A pool's Refreshed, ticked in place by Space, is heard as what it now says.
    void aPoolsRefreshedTickedInPlaceIsHeard() {
        EmptyProfile p;
        p.makeCharacter(QStringLiteral("Kestrel"), 2, 3);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
        // The Karma Pool, by hand, refreshed every turn, and by hand again.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        QVERIFY(p.pool(1).perTurn);
        QCOMPARE(p.heard(), QStringLiteral("Every turn"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        QVERIFY(!p.pool(1).perTurn);
        QCOMPARE(p.heard(), QStringLiteral("By hand"));
    }

    // The access key of a button disabled just then picks no pool by its letter.
    void aDisabledButtonsAccessKeyPicksNoPool() {
        EmptyProfile p;
        p.makeCharacter(QStringLiteral("Kestrel"), 2, 3);
        p.addTest(QStringLiteral("Pistols"), 1, 4);
        // Every die a success: nothing to re-roll with Karma.
        p.source.faces(6, {5});
        QVERIFY(p.press(Qt::Key_R, Qt::AltModifier));
        QVERIFY(!child<QPushButton>(&p.window, "cmdKarmaReroll")->isEnabled());
        auto* pools = child<QComboBox>(&p.window, "cboPool");
        pools->setFocus();
        QTest::keyClick(pools, Qt::Key_K, Qt::AltModifier);
        QCOMPARE(pools->currentIndex(), 0);
    }

    // The odds of a named test are those of its dice, pool dice included, against its
    // modified target, and follow it as it changes.
    void theOddsAreTheTestsAsItStands() {
        EmptyProfile p;
        p.makeCharacter(QStringLiteral("Kestrel"), 4, 0);
        p.addTest(QStringLiteral("Pistols"), 4, 4);
        p.addModifier(Qt::Key_M, QStringLiteral("Smartlink"), -2);
        p.addModifier(Qt::Key_G, QStringLiteral("Moderate wound"), 2);
        QVERIFY(p.press(Qt::Key_P, Qt::AltModifier));
        p.type(QStringLiteral("2"));
        QVERIFY(p.press(Qt::Key_O, Qt::ControlModifier));
        auto* odds = p.window.findChild<OddsWindow*>();
        QVERIFY(odds && odds->isVisible());
        const dice::Odds expected = dice::OddsOf({dice::TestKind::Success, {6, 4}});
        QCOMPARE(odds->figures().rowCount(), static_cast<int>(expected.outcomes.size()));
        for (int row = 0; row < odds->figures().rowCount(); ++row) {
            QCOMPARE(odds->figures().index(row, OddsModel::Exactly).data().toString(),
                     OddsModel::percent(
                         dice::ExactlyChance(expected.outcomes, static_cast<std::size_t>(row))));
        }
        // Smartlink off: 4 + 2 = 6.
        auto* modifiers = child<QTableView>(&p.window, "tblModifiers");
        modifiers->model()->setData(modifiers->model()->index(0, ModifierModel::Reason),
                                    Qt::Unchecked, Qt::CheckStateRole);
        QCOMPARE(p.window.targetText(), QStringLiteral("4 + 2 = 6"));
        const dice::Odds against6 = dice::OddsOf({dice::TestKind::Success, {6, 6}});
        QCOMPARE(odds->figures().odds().mean, against6.mean);
    }

    // Out to a file and in again as a second character, kept; a hostile file changes nothing.
    void aCharacterExportsAndImportsAgain() {
        EmptyProfile p;
        p.makeCharacter(QStringLiteral("Kestrel"), 6, 5);
        p.addTest(QStringLiteral("Pistols"), 4, 4);
        const QString file = p.dir.filePath(QStringLiteral("kestrel.json"));
        QCOMPARE(p.window.exportTo(file), std::nullopt);
        auto* import = child<QPushButton>(&p.window, "cmdImport");
        import->setFocus();
        QVERIFY(p.press(Qt::Key_I, Qt::AltModifier, {file}));
        QCOMPARE(p.window.characters().size(), 2);
        QCOMPARE(p.window.current()->tests, p.window.characters()[0].tests);
        QCOMPARE(p.window.current()->pools[1].kind, Pool::Kind::Karma);
        QCOMPARE(QApplication::focusWidget(), child<QComboBox>(&p.window, "cboCharacter"));
        QCOMPARE(p.notice(), QStringLiteral("Kestrel was imported."));
        QFile hostile(p.dir.filePath(QStringLiteral("hostile.json")));
        QVERIFY(hostile.open(QIODevice::WriteOnly));
        hostile.write(R"({"format": "kestrovane-character", "version": 1, "name": 12})");
        hostile.close();
        const auto refused = p.window.importFrom(hostile.fileName());
        QVERIFY(refused && refused->contains(QStringLiteral("\"name\" must be a text")));
        QCOMPARE(p.window.characters().size(), 2);
        QVERIFY(p.store.flush());
        QCOMPARE(keptIn(p.path).size(), 2);
    }

    void initiativeActsInItsPasses() {
        EmptyProfile p;
        p.makeCharacter(QStringLiteral("Kestrel"), 0, 0);
        QVERIFY(p.press(Qt::Key_E, Qt::AltModifier));
        p.type(QStringLiteral("5"));
        QVERIFY(p.press(Qt::Key_N, Qt::AltModifier));
        p.type(QStringLiteral("3"));
        // Reaction 5 and 6 + 6 + 6: 23.
        p.source.faces(6, {6, 6, 6});
        QVERIFY(p.press(Qt::Key_V, Qt::AltModifier));
        QCOMPARE(child<QLabel>(&p.window, "lblInitiative")->text(),
                 QStringLiteral("23 \u2014 acts at 23, 13, 3"));
        QCOMPARE(p.told.size(), 1u);
        QCOMPARE(p.told[0].test, QStringLiteral("initiative"));
        QCOMPARE(p.told[0].outcome.value("passes").toArray(), (QJsonArray{23, 13, 3}));
        QCOMPARE(p.heard(), QStringLiteral("Initiative 23 \u2014 acts at 23, 13, 3"));
    }
};

// The class is declared in a source file, so the moc output has to be included after it; without
// that include the program does not link.
QTEST_MAIN(CharacterWindowTest)
#include "CharacterWindowTest.moc"
