/*
 * Runs the character sheet window: it shows a character and its tests, takes edits, rolls dice and
 * pays for them from pools. Handlers copy the controls into m_characters, call keep() to save or
 * defer, then showTest() to redraw, while m_showing mutes them as code fills the controls.
 * m_current and m_test are row numbers, looked up afresh because the lists can move in memory. A
 * character waiting for the store's id carries its ticket negated as its id, and keep() skips it.
 * A test roll or re-roll emits pressRolled() before keep(), so a receiver can hold the save back
 * first.
 */
#include "CharacterWindow.h"

#include "Accessibility.h"
#include "BasicRoll.h"
#include "CharacterJson.h"
#include "CharacterModels.h"
#include "CharacterNames.h"
#include "CharacterRules.h"
#include "CharacterStore.h"
#include "PressFacts.h"
#include "PressText.h"
#include "ResultList.h"
#include "Story.h"
#include "WindowChrome.h"
#include "odds/OddsWindow.h"
#include "ui_CharacterWindow.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QInputDialog>
#include <QJsonArray>
#include <QKeyEvent>
#include <QLocale>
#include <QMessageBox>
#include <QSaveFile>
#include <QShortcut>
#include <QStandardPaths>
#include <QTimer>
#include <QUuid>

#include <algorithm>

namespace {

// Keeps a letter pressed with Alt from picking an entry of a combo box by its first letter, as
// Qt's type-ahead does: such a key is an access key whose button is disabled just then (Re-roll
// with Karma once no die failed), and it would change the picker silently.
class AccessKeysPickNothing : public QObject {
public:
    using QObject::QObject;

protected:
    // Returning true swallows the key press. Only keys that produce a letter or digit are caught,
    // so Alt+Down, which produces no text, still opens the list.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            if ((key->modifiers() & Qt::AltModifier) && !key->text().isEmpty() &&
                key->text().front().isLetterOrNumber()) {
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }
};

// A name as part of a file's name: no folder can be steered by it.
QString fileNameOf(const QString& name) {
    // Path separators, colons and control characters become underscores, and a leading dot gets
    // one in front, so the name cannot mean a folder or a hidden file: "A/B" gives "A_B" and ".x"
    // gives "_.x". The change is made on a copy; the character's own name stays as it is.
    QString safe = name;
    for (QChar& c : safe) {
        if (c == u'/' || c == u'\\' || c == u':' || c.category() == QChar::Other_Control) {
            c = u'_';
        }
    }
    return safe.startsWith(u'.') ? u'_' + safe : safe;
}

} // namespace

CharacterWindow::CharacterWindow(CharacterStore& store, dice::UniformSource& source,
                                 QWidget* parent)
    : QWidget(parent, Qt::Window)
    , m_ui(std::make_unique<Ui::CharacterWindow>())
    , m_store(store)
    , m_source(source)
    , m_tests(new TestListModel(this))
    , m_modifiers(new ModifierModel(this))
    , m_standing(new ModifierModel(this))
    , m_pools(new PoolModel(this)) {
    m_ui->setupUi(this);
    setObjectName(QStringLiteral("frmCharacter"));
    setWindowTitle(tr("Character"));
    applyCompanionChrome(this);
    m_ui->lstTestDice->setDie(dice::SixSides, true);
    m_ui->lstTestDice->setAccessibleName(tr("Dice of the test"));
    m_ui->lstTests->setAccessibleName(tr("Tests"));
    m_ui->tblModifiers->setAccessibleName(tr("Modifiers of the test"));
    m_ui->tblStanding->setAccessibleName(tr("Standing modifiers"));
    m_ui->tblPools->setAccessibleName(tr("Pools"));
    // A result label is read with its own caption.
    m_ui->lblShowTarget->setAccessibleName(tr("Target"));
    m_ui->lblTestResult->setAccessibleName(tr("Result of the test"));
    m_ui->lblInitiative->setAccessibleName(tr("Initiative"));
    m_ui->lblNotice->setAccessibleName(tr("Notice"));
    m_ui->lblStatus->setAccessibleName(tr("Status"));
    // "Dice from pool" labels the count beside the pool picker; the picker's own label is for a
    // screen reader alone, which reads it as the picker's name (nameCombo).
    auto* poolLabel = new QLabel(m_ui->cboPool->parentWidget());
    poolLabel->setObjectName(QStringLiteral("lblPoolPicker"));
    poolLabel->setBuddy(m_ui->cboPool);
    poolLabel->hide();
    for (QComboBox* picker : {m_ui->cboCharacter, m_ui->cboPool}) {
        // The filter is a child of the picker it watches and is deleted with it.
        picker->installEventFilter(new AccessKeysPickNothing(picker));
    }

    m_ui->lstTests->setModel(m_tests);
    m_ui->lstTests->setEditTriggers(QAbstractItemView::EditKeyPressed |
                                    QAbstractItemView::DoubleClicked);
    m_ui->lstTests->setSelectionMode(QAbstractItemView::SingleSelection);
    m_ui->tblModifiers->setModel(m_modifiers);
    m_ui->tblStanding->setModel(m_standing);
    m_ui->tblPools->setModel(m_pools);
    for (QTableView* table : {m_ui->tblModifiers, m_ui->tblStanding, m_ui->tblPools}) {
        table->verticalHeader()->hide();
        table->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 8);
        table->setWordWrap(false);
        table->setEditTriggers(QAbstractItemView::EditKeyPressed |
                               QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked);
        // The name takes the room; the figures what they need.
        table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
        table->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    }

    // The store's signals are connected before load() is called below, so its answer cannot be
    // missed. m_loaded must be set before applyLoggedSpends({}), which otherwise returns at once;
    // the empty call works off the spends that queued up before the characters were there.
    connect(&store, &CharacterStore::loaded, this, [this](const QList<Character>& characters) {
        showCharacters(characters);
        m_loaded = true;
        applyLoggedSpends({});
    });
    connect(&store, &CharacterStore::saved, this, [this](quint64 ticket, qint64 id) {
        // Finds the character that was waiting under this ticket: ticket 3 matches the id -3,
        // which is then replaced by the store's id. A character that has its id already is above 0
        // and does not match.
        for (Character& c : m_characters) {
            if (c.id == -static_cast<qint64>(ticket)) {
                c.id = id;
                // Changes made while it was being made are kept now.
                m_store.save(c);
            }
        }
    });
    connect(&store, &CharacterStore::stateChanged, this, &CharacterWindow::showStatus);
    connect(m_ui->cboCharacter, &QComboBox::currentIndexChanged, this, &CharacterWindow::pick);
    connect(m_ui->lstTests->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& now) { pickTest(now.isValid() ? now.row() : -1); });
    // A renamed test changes no figure, so it is only saved and its title redrawn, without the
    // round through testChanged().
    connect(m_tests, &TestListModel::edited, this, [this] {
        keep();
        if (const NamedTest* test = editingTest()) {
            m_ui->grpTest->setTitle(tr("Test: %1").arg(test->name));
        }
    });
    // Modifier edits go through testChanged(), which recomputes the target and also uses sender()
    // to tell a modifier from a spin box.
    connect(m_modifiers, &ModifierModel::edited, this, &CharacterWindow::testChanged);
    connect(m_standing, &ModifierModel::edited, this, &CharacterWindow::testChanged);
    connect(m_pools, &PoolModel::edited, this, &CharacterWindow::sheetChanged);
    connect(m_pools, &PoolModel::edited, this, [this] {
        // A pool's Refreshed ticked by Space, in place: what it now says is heard.
        const QModelIndex at = m_ui->tblPools->currentIndex();
        if (m_ui->tblPools->hasFocus() && at.column() == PoolModel::EveryTurn) {
            announce(at.data().toString());
        }
    });
    connect(m_pools, &PoolModel::told, this, &CharacterWindow::tell);
    for (auto* model : {m_modifiers, m_standing}) {
        connect(model, &ModifierModel::refused, this, &CharacterWindow::tell);
        connect(model, &ModifierModel::told, this, &CharacterWindow::tell);
    }
    connect(m_tests, &TestListModel::told, this, &CharacterWindow::tell);
    connect(m_pools, &PoolModel::refused, this, &CharacterWindow::tell);
    connect(m_tests, &TestListModel::refused, this, &CharacterWindow::tell);

    connect(m_ui->cmdNewCharacter, &QPushButton::clicked, this, &CharacterWindow::newCharacter);
    connect(m_ui->cmdAddTest, &QPushButton::clicked, this, &CharacterWindow::addTest);
    connect(m_ui->cmdRemoveTest, &QPushButton::clicked, this, &CharacterWindow::removeTest);
    connect(m_ui->cmdAddModifier, &QPushButton::clicked, this, [this] { addModifier(false); });
    connect(m_ui->cmdRemoveModifier, &QPushButton::clicked, this,
            [this] { removeModifier(false); });
    connect(m_ui->cmdAddStanding, &QPushButton::clicked, this, [this] { addModifier(true); });
    connect(m_ui->cmdRemoveStanding, &QPushButton::clicked, this, [this] { removeModifier(true); });
    connect(m_ui->cmdAddPool, &QPushButton::clicked, this, &CharacterWindow::addPool);
    connect(m_ui->cmdRemovePool, &QPushButton::clicked, this, &CharacterWindow::removePool);
    connect(m_ui->cmdNewTurn, &QPushButton::clicked, this, &CharacterWindow::newTurn);
    connect(m_ui->cmdRollTest, &QPushButton::clicked, this, &CharacterWindow::rollTest);
    connect(m_ui->cmdKarmaReroll, &QPushButton::clicked, this, &CharacterWindow::rerollWithKarma);
    connect(m_ui->cmdRollInitiative, &QPushButton::clicked, this, &CharacterWindow::rollInitiative);
    connect(m_ui->cmdImport, &QPushButton::clicked, this, &CharacterWindow::importCharacter);
    connect(m_ui->cmdExport, &QPushButton::clicked, this, &CharacterWindow::exportCharacter);
    connect(m_ui->cmdClose, &QPushButton::clicked, this, &QWidget::close);
    connect(m_ui->cmdOdds, &QPushButton::clicked, this, &CharacterWindow::showOdds);
    auto* odds = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_O), this);
    connect(odds, &QShortcut::activated, this, &CharacterWindow::showOdds);
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, &QWidget::close);
    for (QSpinBox* box : {m_ui->spnReaction, m_ui->spnInitiativeDice}) {
        connect(box, &QSpinBox::valueChanged, this, &CharacterWindow::sheetChanged);
    }
    for (QSpinBox* box : {m_ui->spnTestDice, m_ui->spnBaseTarget}) {
        connect(box, &QSpinBox::valueChanged, this, &CharacterWindow::testChanged);
    }
    // The dice taken from the pool are not part of the character, so nothing is saved here; only
    // an open odds window has to follow. m_showing keeps out the change that showTest() causes by
    // lowering the maximum.
    connect(m_ui->spnPoolDice, &QSpinBox::valueChanged, this, [this] {
        if (!m_showing && m_odds) {
            m_odds->follow();
        }
    });
    // showTest() refills this picker itself, so without the m_showing check the handler would call
    // itself again through that refill.
    connect(m_ui->cboPool, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_showing) {
            showTest();
        }
    });
    // The signal covers the whole application, so both handlers sort out the controls that concern
    // this window. The connection is kept in m_focusWatch because its sender is the application
    // object, which the destructor's loop over child objects does not reach.
    m_focusWatch =
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
            focusLeft(old);
            focusCame(now);
        });
    m_ui->cmdKarmaReroll->setEnabled(false);
    // Puts the window in its empty state, with the hint shown and the groups disabled, so it is
    // usable while the store is still loading.
    showCharacters({});
    store.load();
    showStatus();
    m_ui->cboCharacter->setFocus();
}

// Qt deletes the child controls and models in the base class destructor, after m_characters is
// gone. An empty function makes a model's list() null, so a late rowCount() gives 0 and does not
// call a lambda that reads destroyed members.
CharacterWindow::~CharacterWindow() {
    // The controls and models go after this window's own members: nothing they tell of as
    // they go may reach it.
    disconnect(m_focusWatch);
    for (QObject* part : findChildren<QObject*>()) {
        disconnect(part, nullptr, this, nullptr);
    }
    // The models find their lists through this window.
    m_tests->show({});
    m_modifiers->show({});
    m_standing->show({});
    m_pools->show({});
}

const Character* CharacterWindow::current() const {
    return m_current >= 0 && m_current < m_characters.size() ? &m_characters[m_current] : nullptr;
}

// The pointer leads into m_characters and is good only until that list changes. Access through the
// non-const list also detaches it from any shared copy, so a write does not reach the copy handed
// to the store.
Character* CharacterWindow::editing() {
    return m_current >= 0 && m_current < m_characters.size() ? &m_characters[m_current] : nullptr;
}

// Null when no character is shown, when no test is picked, or when m_test lies beyond the list.
// Callers use it as their check that there is a test to work on.
NamedTest* CharacterWindow::editingTest() {
    Character* c = editing();
    return c && m_test >= 0 && m_test < c->tests.size() ? &c->tests[m_test] : nullptr;
}

// Each entry of the picker stores the row of its pool as data. The check on currentIndex() is
// needed because an empty picker has no data, and toInt() of that is 0, which would look like the
// first pool.
Pool* CharacterWindow::pickedPool() {
    Character* c = editing();
    const int row = m_ui->cboPool->currentData().toInt();
    return c && m_ui->cboPool->currentIndex() >= 0 && row >= 0 && row < c->pools.size()
               ? &c->pools[row]
               : nullptr;
}

// Adds the given characters and rebuilds the picker from the whole list; an empty argument only
// rebuilds it. Callers that want a certain character shown set m_current first, as newCharacter()
// and importFrom() do.
void CharacterWindow::showCharacters(const QList<Character>& characters) {
    // Characters made here before the store answered stay.
    for (const Character& c : characters) {
        m_characters.append(c);
    }
    // Clearing and filling the picker changes its current index, and each change would run pick()
    // on a half-filled list if it were not muted.
    m_showing = true;
    m_ui->cboCharacter->clear();
    for (const Character& c : std::as_const(m_characters)) {
        m_ui->cboCharacter->addItem(c.name);
    }
    m_showing = false;
    // The list may have moved in memory: the models are shown it again.
    pick(m_characters.isEmpty() ? -1
                                : std::max(0, std::min<int>(m_current, m_characters.size() - 1)));
    showEmptyHint();
}

void CharacterWindow::showEmptyHint() {
    const QString hint =
        tr("There is no character yet: make one with New Character, or import one.");
    // The picker, where the window opens, tells it too: a screen reader reads its description
    // with it.
    if (m_characters.isEmpty()) {
        m_ui->lblNotice->setText(hint);
        m_ui->lblNotice->show();
        // The hint is compared as text when it is taken away again, so a different notice that has
        // replaced it in the meantime is not wiped.
        m_ui->cboCharacter->setAccessibleDescription(hint);
    } else if (m_ui->lblNotice->text() == hint) {
        m_ui->lblNotice->clear();
        m_ui->lblNotice->hide();
    }
    if (!m_characters.isEmpty() && m_ui->cboCharacter->accessibleDescription() == hint) {
        m_ui->cboCharacter->setAccessibleDescription(QString());
    }
}

void CharacterWindow::nameCombo(QComboBox* combo, const QString& name) {
    // A picker is read with what it shows, on the focus and as it changes. On the desktop's
    // bus Qt names a combo box by what it shows alone, and a screen reader reads one that has
    // a label by the label's name: its label is named so too.
    const QString text = combo->currentText();
    // With "Combat Pool (5 left)" showing, the name becomes the given name, a colon and that text;
    // an empty picker is read by its name alone. This has to be called again whenever the shown
    // entry changes.
    const QString named = text.isEmpty() ? name : tr("%1: %2").arg(name, text);
    combo->setAccessibleName(named);
    for (QLabel* label : findChildren<QLabel*>()) {
        if (label->buddy() == combo) {
            label->setAccessibleName(named);
        }
    }
}

// Makes a character the current one and redraws everything that depends on it. The last roll is
// forgotten because it belonged to the previous character, and a re-roll would otherwise charge
// the wrong Karma Pool.
void CharacterWindow::pick(int index) {
    if (m_showing) {
        return;
    }
    m_current = index;
    m_last.reset();
    // When code and not the player picked the row, the picker is brought along. m_showing stops
    // that from coming back here through the picker's signal.
    if (m_ui->cboCharacter->currentIndex() != index) {
        m_showing = true;
        m_ui->cboCharacter->setCurrentIndex(index);
        m_showing = false;
    }
    nameCombo(m_ui->cboCharacter, tr("Character"));
    if (m_ui->cboCharacter->hasFocus() && current()) {
        announce(current()->name);
    }
    showSheet();
}

// Points the three models at the current character and fills the controls. The lambdas call
// editing() at each use and hold no pointer, so they stay right when m_characters moves or another
// character is picked.
void CharacterWindow::showSheet() {
    Character* c = editing();
    m_showing = true;
    for (QWidget* part :
         {static_cast<QWidget*>(m_ui->grpTests), static_cast<QWidget*>(m_ui->grpTest),
          static_cast<QWidget*>(m_ui->grpSheet), static_cast<QWidget*>(m_ui->cmdExport)}) {
        part->setEnabled(c != nullptr);
    }
    m_tests->show([this]() -> QList<NamedTest>* {
        Character* shown = editing();
        return shown ? &shown->tests : nullptr;
    });
    m_standing->show([this]() -> QList<Modifier>* {
        Character* shown = editing();
        return shown ? &shown->standing : nullptr;
    });
    m_pools->show([this]() -> QList<Pool>* {
        Character* shown = editing();
        return shown ? &shown->pools : nullptr;
    });
    if (c) {
        // Unmuted, setting the reaction would run sheetChanged(), which would write the previous
        // character's initiative dice into this one.
        m_ui->spnReaction->setValue(c->reaction);
        m_ui->spnInitiativeDice->setValue(c->initiativeDice);
    }
    m_showing = false;
    m_test = -1;
    m_ui->lstTestDice->clear();
    accessibility::showResult(m_ui->lblTestResult, QString());
    accessibility::showResult(m_ui->lblInitiative, QString());
    if (c && !c->tests.isEmpty()) {
        // Making the first row current reaches pickTest() through the selection signal. With no
        // tests there is no row to change to, so pickTest(-1) is called directly to blank the test
        // panel.
        accessibility::setCurrentIndex(m_ui->lstTests, m_tests->index(0));
    } else {
        pickTest(-1);
    }
}

// Called with -1 for no test. Dice, result and m_last belong to the test that was shown before, so
// they are cleared and the Karma re-roll is switched off until the new test is rolled.
void CharacterWindow::pickTest(int row) {
    m_test = row;
    // The table edits this test's modifiers; it is shown them again only when the test changes,
    // so that a tick keeps the player's place in it.
    m_modifiers->show([this]() -> QList<Modifier>* {
        NamedTest* test = editingTest();
        return test ? &test->modifiers : nullptr;
    });
    m_last.reset();
    m_ui->cmdKarmaReroll->setEnabled(false);
    m_ui->lstTestDice->clear();
    accessibility::showResult(m_ui->lblTestResult, QString());
    showTest();
}

// Collects the values of the ticked modifiers, the character's standing ones first and then those
// of the picked test. The target shown, the odds and the roll all use this list, which keeps them
// in agreement.
std::vector<int> CharacterWindow::modifiersOn() const {
    std::vector<int> on;
    const Character* c = current();
    if (!c) {
        return on;
    }
    for (const Modifier& m : c->standing) {
        if (m.on) {
            on.push_back(m.value);
        }
    }
    if (m_test >= 0 && m_test < c->tests.size()) {
        for (const Modifier& m : c->tests[m_test].modifiers) {
            if (m.on) {
                on.push_back(m.value);
            }
        }
    }
    return on;
}

QString CharacterWindow::sumText() const {
    const Character* c = current();
    if (!c || m_test < 0 || m_test >= c->tests.size()) {
        return {};
    }
    return PressText::modifierSum(c->tests[m_test].baseTarget, modifiersOn());
}

QString CharacterWindow::targetText() const {
    const Character* c = current();
    if (!c || m_test < 0 || m_test >= c->tests.size()) {
        return {};
    }
    return PressText::targetWithSum(c->tests[m_test].baseTarget, modifiersOn());
}

// The label is updated on every call; announced adds the spoken line and is set only when a
// modifier was changed, so redrawing the window does not speak.
void CharacterWindow::showTarget(bool announced) {
    accessibility::showResult(m_ui->lblShowTarget, targetText());
    const Character* c = current();
    if (!announced || !c || m_test < 0 || m_test >= c->tests.size()) {
        return;
    }
    // "Target 6: 4 + 2", the new target first.
    const dice::ModifiedTarget target =
        dice::TargetWith(c->tests[m_test].baseTarget, modifiersOn());
    //: Heard as a modifier is ticked: the new target, then its sum.
    announce(tr("Target %1: %2").arg(QLocale().toString(target.target), sumText()));
}

// Rebuilds the entries because each shows what is left. The earlier value of m_showing is put back
// at the end, so a caller that had muted the handlers stays muted.
void CharacterWindow::showPoolPicker() {
    const Character* c = current();
    const bool showing = m_showing;
    m_showing = true;
    const int picked =
        m_ui->cboPool->currentIndex() >= 0 ? m_ui->cboPool->currentData().toInt() : 0;
    m_ui->cboPool->clear();
    for (int row = 0; c && row < c->pools.size(); ++row) {
        const Pool& p = c->pools[row];
        m_ui->cboPool->addItem(tr("%1 (%Ln left)", nullptr, p.left).arg(p.name), row);
    }
    // The picked pool is found again by its row. If row 2 was picked and only two pools remain,
    // findData() gives -1 and the first pool is taken; with no pools the result is -1 and nothing
    // is picked.
    const int again = m_ui->cboPool->findData(picked);
    m_ui->cboPool->setCurrentIndex(std::max(again, m_ui->cboPool->count() > 0 ? 0 : -1));
    m_showing = showing;
    nameCombo(m_ui->cboPool, tr("Pool to add dice from"));
}

// Redraws the test panel from the model, from the controls through the pool picker to the target
// and the odds. Handlers call it after they have stored their change, since it overwrites the spin
// boxes with the stored values.
void CharacterWindow::showTest() {
    if (m_showing) {
        return;
    }
    NamedTest* test = editingTest();
    m_showing = true;
    for (QWidget* part :
         {static_cast<QWidget*>(m_ui->spnTestDice), static_cast<QWidget*>(m_ui->spnBaseTarget),
          static_cast<QWidget*>(m_ui->tblModifiers), static_cast<QWidget*>(m_ui->cmdAddModifier),
          static_cast<QWidget*>(m_ui->cmdRemoveModifier), static_cast<QWidget*>(m_ui->cmdRollTest),
          static_cast<QWidget*>(m_ui->cmdRemoveTest), static_cast<QWidget*>(m_ui->spnPoolDice),
          static_cast<QWidget*>(m_ui->cboPool), static_cast<QWidget*>(m_ui->cmdOdds)}) {
        part->setEnabled(test != nullptr);
    }
    m_ui->grpTest->setTitle(test ? tr("Test: %1").arg(test->name) : tr("Test"));
    // Muted because setting the dice would otherwise run testChanged() while the other box still
    // holds the previous test's base target, and store that in this test.
    m_ui->spnTestDice->setValue(test ? test->dice : 0);
    m_ui->spnBaseTarget->setValue(test ? test->baseTarget : 4);
    m_showing = false;
    showPoolPicker();
    // Dice from a pool, bounded by what is left of it; lowered, and said so.
    const Pool* pool = pickedPool();
    // The wish is read before the maximum is set, because a spin box lowers its own value to a new
    // maximum. If 4 dice were asked for and 1 is left after a roll, the box drops to 1 and the
    // notice says so.
    const int wanted = m_ui->spnPoolDice->value();
    m_showing = true;
    m_ui->spnPoolDice->setMaximum(pool ? pool->left : 0);
    m_showing = false;
    if (pool && wanted > pool->left) {
        tell(tr("Dice from the pool lowered to %1: that is what is left of %2.")
                 .arg(QLocale().toString(pool->left), pool->name));
    }
    showTarget(false);
    if (m_odds) {
        m_odds->follow();
    }
}

// Gives the odds window the dice and target a roll would use now: a test of 5 dice with 2 from the
// pool and a base target of 4 with +2 gives 7 dice against 6. Nothing is given without a picked
// test.
std::optional<dice::TestEntries> CharacterWindow::oddsEntries() const {
    const Character* c = current();
    if (!c || m_test < 0 || m_test >= c->tests.size()) {
        return std::nullopt;
    }
    const NamedTest& test = c->tests[m_test];
    const int fromPool = m_ui->spnPoolDice->value();
    const auto dice =
        static_cast<dice::Number>(std::min(test.dice + fromPool, characterlimits::Dice));
    return dice::TestEntries{dice::TestKind::Success,
                             {dice, dice::TargetWith(test.baseTarget, modifiersOn()).target}};
}

void CharacterWindow::showOdds() {
    if (!m_odds) {
        // The odds window is handed a function, not figures, so it can ask for the present entries
        // each time it is told to follow. It is deleted when closed, and m_odds has to be null
        // again by then for the next press to make a new one.
        m_odds = new OddsWindow(*this, [this] { return oddsEntries(); });
        m_odds->setAttribute(Qt::WA_DeleteOnClose);
    }
    m_odds->show();
    m_odds->raise();
    m_odds->activateWindow();
}

void CharacterWindow::showStatus() {
    QStringList lines;
    if (!m_store.problem().isEmpty()) {
        lines << m_store.problem();
    }
    if (!m_store.notice().isEmpty()) {
        lines << m_store.notice();
    }
    // The waiting line appears only if a change was really held back, not for a hold during which
    // nothing was edited.
    if (m_heldForLog && m_changedWhileHeld) {
        lines << tr("Changes to the characters wait for the roll log, which another program is "
                    "using: they are kept once the log has kept the last roll.");
    }
    m_ui->lblStatus->setText(lines.join(u'\n'));
    m_ui->lblStatus->setVisible(!lines.isEmpty());
}

// Shows a line in the notice label and speaks it. An empty line hides the label and is not spoken.
void CharacterWindow::tell(const QString& line) {
    m_ui->lblNotice->setText(line);
    m_ui->lblNotice->setVisible(!line.isEmpty());
    if (!line.isEmpty()) {
        announce(line);
    }
}

// Saves the current character after a change, or notes that something changed while saves are held
// for the log. Callers must have written the change into m_characters already.
void CharacterWindow::keep() {
    if (m_heldForLog) {
        m_changedWhileHeld = true;
        showStatus();
        return;
    }
    // A character still being made is kept once the store has given it its id.
    if (const Character* c = current(); c && c->id > 0) {
        m_store.save(*c);
    }
}

void CharacterWindow::holdChangesForLog(bool held) {
    m_heldForLog = held;
    if (!held && m_changedWhileHeld) {
        m_changedWhileHeld = false;
        // The hold records only that something changed, not which character, and the player may
        // have picked another one since. So every character that has its id is saved.
        for (const Character& c : std::as_const(m_characters)) {
            if (c.id > 0) {
                m_store.save(c);
            }
        }
    }
    showStatus();
}

// Builds the record of a payment for the log entry and notes the same id in the character, so the
// payment can be recognised on both sides. It must run before the character is saved, or the saved
// copy would lack the id. Pool dice and Karma are written only when above 0.
QJsonObject CharacterWindow::spendOf(Character& c, const QString& pool, int dice, int karma) {
    const QString id = QUuid::createUuid().toString(QUuid::WithoutBraces);
    c.noteSpent(id);
    QJsonObject spend{{"id", id}, {"characterId", c.id}};
    if (dice > 0) {
        spend.insert(QStringLiteral("pool"), pool);
        spend.insert(QStringLiteral("dice"), dice);
    }
    if (karma > 0) {
        spend.insert(QStringLiteral("karma"), karma);
    }
    return spend;
}

// Reads payments back out of logged presses. Presses of other windows, and those that paid
// nothing, have no usable spend entry and are skipped.
QList<PoolSpend> CharacterWindow::spendsIn(const std::vector<LoggedPress>& presses) {
    QList<PoolSpend> spends;
    for (const LoggedPress& press : presses) {
        const QJsonObject spend = press.entries.value(QStringLiteral("spend")).toObject();
        if (press.window != QLatin1StringView(presskeys::Character) || spend.isEmpty()) {
            continue;
        }
        const auto count = [&spend](const char* key) {
            // A missing or non-numeric count reads as 0, and so does one below 0 or above the pool
            // limit. The range is checked on the double because converting one too large for an
            // int is undefined.
            const double n = spend.value(QLatin1StringView(key)).toDouble();
            return n >= 0 && n <= characterlimits::PoolSize ? static_cast<int>(n) : 0;
        };
        spends.append({spend.value(QStringLiteral("characterId")).toInteger(),
                       spend.value(QStringLiteral("id")).toString(),
                       spend.value(QStringLiteral("pool")).toString(), count("dice"),
                       count("karma")});
    }
    return spends;
}

// Queues the payments until the characters are loaded, then applies them by character id. A
// character still waiting for its id is passed over.
void CharacterWindow::applyLoggedSpends(const QList<PoolSpend>& spends) {
    m_spendsToApply += spends;
    if (!m_loaded || m_spendsToApply.isEmpty()) {
        return;
    }
    QList<qint64> changed;
    for (const PoolSpend& spend : std::as_const(m_spendsToApply)) {
        for (Character& c : m_characters) {
            // apply() has to run before the check for duplicates: with the two swapped, a second
            // payment of the same character would be skipped. changed lists each id once, so each
            // character is saved once after all its payments.
            if (c.id == spend.character && c.id > 0 && c.apply(spend) && !changed.contains(c.id)) {
                changed.append(c.id);
            }
        }
    }
    m_spendsToApply.clear();
    for (const Character& c : std::as_const(m_characters)) {
        if (changed.contains(c.id)) {
            m_store.save(c);
        }
    }
    if (!changed.isEmpty()) {
        m_pools->refresh();
        showTest();
    }
}

void CharacterWindow::sheetChanged() {
    if (m_showing) {
        return;
    }
    Character* c = editing();
    if (!c) {
        return;
    }
    // Pool edits come here too; the two boxes then still hold the stored values, so copying them
    // changes nothing.
    c->reaction = m_ui->spnReaction->value();
    c->initiativeDice = m_ui->spnInitiativeDice->value();
    keep();
    showTest();
}

void CharacterWindow::testChanged() {
    if (m_showing) {
        return;
    }
    // With no test picked a standing modifier can still be changed. The boxes are then not copied,
    // but the character is saved all the same.
    if (NamedTest* test = editingTest()) {
        test->dice = m_ui->spnTestDice->value();
        test->baseTarget = m_ui->spnBaseTarget->value();
    }
    keep();
    showTest();
    // A modifier ticked or changed is heard as the target it makes.
    if (sender() == m_modifiers || sender() == m_standing) {
        showTarget(true);
    }
}

// Runs a modal dialog and gives the focus back afterwards. The old control is held in a QPointer,
// which turns null if the control is deleted while the dialog is open. m_focusReturning stays set
// until the timer fires, and announce() reads it to avoid a second reading of the same line.
void CharacterWindow::withFocusKept(const std::function<void()>& dialog) {
    const QPointer<QWidget> had = focusWidget();
    dialog();
    m_focusReturning = true;
    // What the caller says of the dialog's outcome goes on the control before the focus comes
    // back to it (unless the desktop was quicker): a screen reader reads it with the focus,
    // once. Told of the change after the focus, it would also read it as it changes.
    QTimer::singleShot(0, this, [this, had] {
        m_focusReturning = false;
        // A dialog opened meanwhile gives the focus back itself, as it goes.
        if (QApplication::activeModalWidget()) {
            return;
        }
        // The desktop gives this window the focus back as the dialog goes; a list the dialog
        // still had open then (a file name's completions) keeps Qt from taking it, and asking
        // the desktop again changes nothing: no control would have the focus, nor be heard.
        if (QGuiApplication::focusWindow() == windowHandle() && !isActiveWindow()) {
            QApplication::setActiveWindow(this);
        }
        activateWindow();
        // The control the caller gave the focus to, or the one that had it.
        QWidget* now = focusWidget();
        // A control that was disabled or hidden meanwhile cannot take the focus; if neither
        // candidate can, the character picker does.
        QWidget* back = now && now->isEnabled() && now->isVisible()   ? now
                        : had && had->isEnabled() && had->isVisible() ? had.data()
                                                                      : nullptr;
        (back ? back : static_cast<QWidget*>(m_ui->cboCharacter))->setFocus(Qt::OtherFocusReason);
    });
}

void CharacterWindow::newCharacter() {
    bool ok = false;
    QString name;
    withFocusKept([&] {
        name = QInputDialog::getText(this, tr("New Character"), tr("Name of the character:"),
                                     QLineEdit::Normal, QString(), &ok);
    });
    if (!ok) {
        return;
    }
    QString why;
    const auto kept = characternames::clean(name, why);
    if (!kept) {
        tell(why);
        return;
    }
    Character c;
    c.name = kept->name;
    // A player of these rules has both pools; their sizes are the sheet's.
    c.pools = {{tr("Combat Pool"), 0, 0, true, Pool::Kind::Combat},
               {tr("Karma Pool"), 0, 0, false, Pool::Kind::Karma}};
    const quint64 ticket = m_nextTicket++;
    // Until the store gives it its id, the ticket stands for it.
    c.id = -static_cast<qint64>(ticket);
    Character stored = c;
    // The store gets the id 0 and the window's own copy the negated ticket. With ticket 3 the
    // window holds -3 until saved() brings the real id, and edits made in between are saved at
    // that point.
    stored.id = 0;
    m_store.save(stored, ticket);
    m_characters.append(c);
    // The new character is made current first, because showCharacters() rebuilds the picker around
    // m_current.
    m_current = static_cast<int>(m_characters.size()) - 1;
    showCharacters({});
    const QString made = tr("%1 is made, with an empty Combat Pool and Karma Pool: set their "
                            "sizes in Pools, and add tests.")
                             .arg(c.name);
    tell(kept->change.isEmpty() ? made : kept->change + u' ' + made);
}

void CharacterWindow::addTest() {
    if (!editing()) {
        return;
    }
    bool ok = false;
    QString name;
    withFocusKept([&] {
        name = QInputDialog::getText(this, tr("Add Test"), tr("Name of the test:"),
                                     QLineEdit::Normal, QString(), &ok);
    });
    if (!ok) {
        return;
    }
    // The limits and the checks for a taken name are left to the model, whose refusal is shown as
    // it is.
    if (const auto refused = m_tests->add(name)) {
        tell(*refused);
        return;
    }
    const QModelIndex added = m_tests->index(m_tests->rowCount() - 1);
    // Making the new row current shows the test through pickTest(). The notice takes the name from
    // the model and not from the dialog, since it may have been cleaned.
    accessibility::setCurrentIndex(m_ui->lstTests, added);
    // The focus is back where it was: the new test is said and shown, as it was kept.
    tell(tr("%1 is added to the tests, and shown.").arg(added.data().toString()));
}

void CharacterWindow::removeTest() {
    if (!editingTest()) {
        return;
    }
    const int row = m_test;
    // Nothing shows the test while it goes.
    m_test = -1;
    m_modifiers->show({});
    m_tests->remove(row);
    const int left = m_tests->rowCount();
    if (left > 0) {
        accessibility::setCurrentIndex(m_ui->lstTests, m_tests->index(std::min(row, left - 1)));
    }
    if (m_test < 0) {
        pickTest(left > 0 ? std::min(row, left - 1) : -1);
    }
    // Once no test is picked showTest() disables the button just pressed, and a disabled button
    // cannot keep the focus, so it moves on to Add Test.
    if (!m_ui->cmdRemoveTest->isEnabled()) {
        m_ui->cmdAddTest->setFocus();
    }
}

void CharacterWindow::addModifier(bool standing) {
    Character* c = editing();
    ModifierModel* model = standing ? m_standing : m_modifiers;
    if (!c || (!standing && !editingTest())) {
        return;
    }
    bool ok = false;
    QString reason;
    int value = 1;
    withFocusKept([&] {
        reason = QInputDialog::getText(this, tr("Add Modifier"), tr("Reason for the modifier:"),
                                       QLineEdit::Normal, QString(), &ok);
        // A blank reason skips the question for the value with ok still true, so add() gets it and
        // judges the name. Cancelling either dialog leaves ok false and nothing is added.
        if (ok && !reason.trimmed().isEmpty()) {
            value = QInputDialog::getInt(
                this, tr("Add Modifier"), tr("Its value, with a sign (+2, -2):"), 1,
                -characterlimits::ModifierValue, characterlimits::ModifierValue, 1, &ok);
        }
    });
    if (!ok) {
        return;
    }
    if (const auto refused = model->add(reason, value)) {
        tell(*refused);
    }
}

void CharacterWindow::removeModifier(bool standing) {
    // Without a current cell the row is -1, which the model ignores.
    QTableView* table = standing ? m_ui->tblStanding : m_ui->tblModifiers;
    (standing ? m_standing : m_modifiers)->remove(table->currentIndex().row());
}

void CharacterWindow::addPool() {
    Character* c = editing();
    if (!c) {
        return;
    }
    bool ok = false;
    QString name;
    int size = 0;
    bool perTurn = true;
    Pool::Kind kind = Pool::Kind::Other;
    // All questions run inside one call, so the focus is given back once at the end and not
    // between the dialogs. An early return from the lambda leaves ok false, and the check after it
    // then stops.
    withFocusKept([&] {
        name = QInputDialog::getText(this, tr("Add Pool"), tr("Name of the pool:"),
                                     QLineEdit::Normal, QString(), &ok);
        if (!ok) {
            return;
        }
        // A name the pools cannot take is said before anything else is asked.
        if (const auto refused = m_pools->nameRefusal(name)) {
            tell(*refused);
            ok = false;
            return;
        }
        size = QInputDialog::getInt(this, tr("Add Pool"), tr("Its size:"), 1, 0,
                                    characterlimits::PoolSize, 1, &ok);
        if (!ok) {
            return;
        }
        perTurn = QMessageBox::question(this, tr("Add Pool"),
                                        tr("Does %1 refresh every turn?").arg(name.trimmed()),
                                        QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
        // A character without a Karma Pool may make one under any name.
        if (!c->pool(Pool::Kind::Karma) &&
            QMessageBox::question(this, tr("Add Pool"),
                                  tr("Does %1 pay for re-rolls with Karma?").arg(name.trimmed()),
                                  QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes) {
            kind = Pool::Kind::Karma;
        }
    });
    if (!ok) {
        return;
    }
    if (const auto refused = m_pools->add(name, size, perTurn, kind)) {
        tell(*refused);
    }
}

void CharacterWindow::removePool() {
    m_pools->remove(m_ui->tblPools->currentIndex().row());
}

void CharacterWindow::newTurn() {
    Character* c = editing();
    if (!c) {
        return;
    }
    // The character refreshes its own pools; the model did not make the change, so saving,
    // repainting the table and redrawing the test have to be done here.
    c->newTurn();
    keep();
    m_pools->refresh();
    showTest();
    announce(tr("New turn: every pool that refreshes each turn is full again."));
}

// Speaks a line on the roll button and, if another control has the focus, on that one as well.
// Each control used is added to m_announced, so that focusLeft() can clear its description later.
void CharacterWindow::announce(const QString& summary) {
    accessibility::announce(m_ui->cmdRollTest, summary);
    m_announced << QPointer<QWidget>(m_ui->cmdRollTest);
    QWidget* focused = focusWidget();
    // A cell's editor is gone in a moment: its table, where the focus returns, is told.
    for (QWidget* w = focused; w; w = w->parentWidget()) {
        if (auto* view = qobject_cast<QAbstractItemView*>(w)) {
            focused = view;
            break;
        }
    }
    if (focused && focused != m_ui->cmdRollTest && m_focusReturning && isActiveWindow() &&
        !qobject_cast<QAbstractItemView*>(focused)) {
        // The desktop gave the focus back before this was said, and a screen reader reads the
        // control's description with that focus: told of the change as well, it says it twice.
        focused->setAccessibleDescription(summary);
        m_announced << QPointer<QWidget>(focused);
    } else if (focused && focused != m_ui->cmdRollTest) {
        accessibility::announce(focused, summary);
        m_announced << QPointer<QWidget>(focused);
    }
}

void CharacterWindow::focusCame(QWidget* now) {
    auto* view = qobject_cast<QAbstractItemView*>(now);
    if (!view || view->window() != this) {
        return;
    }
    // Once Qt has told of the view itself: its current item is where the keys act.
    QTimer::singleShot(0, view, [view] {
        if (!view->hasFocus()) {
            return;
        }
        accessibility::focusCurrentItem(view);
        // What was said on the view before its item had the focus (from a cell's editor, or
        // as a dialog closed) is heard on the item now: it is said there only once.
        if (const QString said = view->accessibleDescription(); !said.isEmpty()) {
            accessibility::announce(view, said);
        }
    });
}

void CharacterWindow::focusLeft(QWidget* old) {
    // What was announced on a control was spoken then; coming back to it reads it no more.
    if (!old || !m_announced.contains(old)) {
        return;
    }
    old->setAccessibleDescription(QString());
    m_announced.removeAll(old);
}

// Rolls the picked test, takes the pool dice, reports the press and saves. The facts are gathered
// before keep(), while the pointers still hold, and m_last then keeps what a Karma re-roll needs.
void CharacterWindow::rollTest() {
    // Both are good until the character is kept: its lists are then shared with the copy
    // being written, and move at the next change.
    Character* c = editing();
    NamedTest* test = editingTest();
    if (!c || !test) {
        return;
    }
    const std::vector<int> on = modifiersOn();
    const dice::ModifiedTarget target = dice::TargetWith(test->baseTarget, on);
    Pool* pool = pickedPool();
    // With 4 dice asked for and 3 left, 3 are taken, so the pool cannot drop below 0.
    const int fromPool = pool ? std::min(m_ui->spnPoolDice->value(), pool->left) : 0;
    const int count = std::min(test->dice + fromPool, characterlimits::Dice);
    ResultList* list = m_ui->lstTestDice;
    const std::int64_t successes = dice::RollBasic(
        m_source, {static_cast<dice::Number>(count), target.target}, list->beginRefill());
    if (pool) {
        pool->left -= fromPool;
    }
    QJsonArray used;
    for (const Modifier& m : c->standing) {
        if (m.on) {
            used.append(QJsonObject{{"reason", m.reason}, {"value", m.value}, {"standing", true}});
        }
    }
    for (const Modifier& m : test->modifiers) {
        if (m.on) {
            used.append(QJsonObject{{"reason", m.reason}, {"value", m.value}});
        }
    }
    QJsonObject entries{{"character", c->name},    {"test", test->name},
                        {"dice", count},           {"testDice", test->dice},
                        {"poolDice", fromPool},    {"base", test->baseTarget},
                        {"target", target.target}, {"modifiers", used}};
    if (pool && fromPool > 0) {
        entries.insert(QStringLiteral("pool"), pool->name);
        // A payment is recorded only for a character with a real id, because applyLoggedSpends()
        // finds the character by it and a negated ticket means nothing later.
        if (c->id > 0) {
            entries.insert(QStringLiteral("spend"), spendOf(*c, pool->name, fromPool, 0));
        }
    }
    const dice::Results& dice = list->beginRefill();
    const bool everyOneAOne = dice::EveryDieShowsOne(dice);
    // The press goes out before keep(). A receiver that answers by calling holdChangesForLog(true)
    // thus holds back the save of the spent dice until the log has the roll that spent them.
    emit pressRolled({QLatin1StringView(presskeys::Character),
                      QLatin1StringView(presskeys::NamedTest),
                      entries,
                      pressfacts::successOutcome(successes),
                      everyOneAOne,
                      false,
                      {{QString(), dice}}});
    list->endRefill();
    keep();
    // The re-roll count starts at 0, and the row of the character and of the test are stored so
    // that rerollWithKarma() can tell whether the dice shown still belong to them.
    m_last = LastPress{m_current, m_test, target.target, 0, successes, entries};
    // A re-roll makes sense only while a die is below the target: with target 5, dice of 3, 5 and
    // 8 enable it through the 3.
    m_ui->cmdKarmaReroll->setEnabled(std::any_of(
        dice.begin(), dice.end(), [&](dice::DieResult d) { return d < target.target; }));
    m_pools->refresh();
    showTest();
    const QString result = tr("%Ln successes", nullptr, static_cast<int>(successes));
    accessibility::showResult(m_ui->lblTestResult, result);
    // The test's name from the facts: keeping the character moved its lists.
    const QString name = entries.value(QStringLiteral("test")).toString();
    announce(everyOneAOne ? tr("%1: %Ln dice, every one a 1", nullptr, count).arg(name)
                          : tr("%1: %2").arg(name, result));
}

// Rolls the failures of the last press again and pays with Karma. It needs m_last to match the
// character and test now shown, and uses the target of that press, so later changes to modifiers
// do not affect it.
void CharacterWindow::rerollWithKarma() {
    Character* c = editing();
    if (!c || !m_last || m_last->character != m_current || m_last->test != m_test) {
        return;
    }
    // The cost depends on how many re-rolls this press has had already, which is why m_last counts
    // them.
    const int cost = dice::KarmaCost(m_last->rerolls);
    Pool* karma = c->pool(Pool::Kind::Karma);
    if (!karma || karma->left < cost) {
        const QString refusal =
            karma ? tr("%1 cannot pay: this re-roll costs %Ln points; %2 left.", nullptr, cost)
                        .arg(karma->name, QLocale().toString(karma->left))
                  : tr("%1 has no Karma Pool to pay for a re-roll.").arg(c->name);
        accessibility::showResult(m_ui->lblTestResult, refusal);
        announce(refusal);
        return;
    }
    ResultList* list = m_ui->lstTestDice;
    // The mask of failed dice has to be taken before the re-roll, which overwrites those dice in
    // the same list.
    const QByteArray rolledAgain = pressfacts::rolledAgainMask(list->beginRefill(), m_last->target);
    const std::int64_t successes =
        dice::RerollFailures(m_source, m_last->target, list->beginRefill());
    karma->left -= cost;
    // Copied out because keep() comes before the announcement and the pool pointer should not be
    // used after it.
    const int karmaLeft = karma->left;
    QJsonObject entries = m_last->entries;
    entries.insert(QStringLiteral("karmaCost"), cost);
    // The re-roll's own spend: its Karma, never the first roll's pool dice again.
    entries.remove(QStringLiteral("spend"));
    if (c->id > 0) {
        entries.insert(QStringLiteral("spend"), spendOf(*c, QString(), 0, cost));
    }
    const dice::Results& dice = list->beginRefill();
    const bool everyOneAOne = dice::EveryDieShowsOne(dice);
    QJsonObject outcome = pressfacts::rerollOutcome(successes, m_last->successes, rolledAgain);
    outcome.insert(QStringLiteral("karmaCost"), cost);
    emit pressRolled({QLatin1StringView(presskeys::Character),
                      QLatin1StringView(presskeys::NamedTest),
                      entries,
                      outcome,
                      everyOneAOne,
                      true,
                      {{QString(), dice}}});
    list->endRefill();
    // RerollFailures() gives the successes of the whole list, so the earlier count is kept for the
    // difference: 3 before and 4 now is said as 1 more, 4 in all.
    const std::int64_t before = m_last->successes;
    ++m_last->rerolls;
    m_last->successes = successes;
    keep();
    m_ui->cmdKarmaReroll->setEnabled(std::any_of(
        dice.begin(), dice.end(), [this](dice::DieResult d) { return d < m_last->target; }));
    m_pools->refresh();
    showTest();
    const QString result = tr("%Ln successes", nullptr, static_cast<int>(successes));
    accessibility::showResult(m_ui->lblTestResult, result);
    //: "Re-roll for 2 Karma: 1 more, 4 in all; 3 Karma left".
    announce(tr("Re-roll for %Ln Karma: %1 more, %2 in all; %3 Karma left", nullptr, cost)
                 .arg(QLocale().toString(static_cast<qlonglong>(successes - before)),
                      QLocale().toString(static_cast<qlonglong>(successes)),
                      QLocale().toString(karmaLeft)));
}

// Rolls initiative into the same dice list the tests use. It costs no pool dice and changes
// nothing in the character, so there is no save.
void CharacterWindow::rollInitiative() {
    Character* c = editing();
    if (!c) {
        return;
    }
    ResultList* list = m_ui->lstTestDice;
    list->setDie(dice::SixSides, false);
    const std::int64_t total = dice::RollInitiative(
        m_source, c->reaction, static_cast<dice::Number>(c->initiativeDice), list->beginRefill());
    const std::vector<std::int64_t> passes = dice::InitiativePasses(total);
    QJsonArray acts;
    QStringList shown;
    const QLocale locale;
    for (const std::int64_t at : passes) {
        // JSON numbers are doubles, so the 64-bit counts are converted; the text for the player is
        // built from the integers.
        acts.append(static_cast<double>(at));
        shown << locale.toString(static_cast<qlonglong>(at));
    }
    emit pressRolled(
        {QLatin1StringView(presskeys::Character),
         QLatin1StringView(presskeys::Initiative),
         {{"character", c->name}, {"reaction", c->reaction}, {"dice", c->initiativeDice}},
         {{"total", static_cast<double>(total)}, {"passes", acts}},
         false,
         false,
         {{QString(), list->beginRefill()}}});
    list->endRefill();
    // The dice of the last test are gone from the list, so there is nothing left for a Karma
    // re-roll to work on.
    m_last.reset();
    m_ui->cmdKarmaReroll->setEnabled(false);
    //: Initiative: "23 - acts at 23, 13, 3".
    const QString result =
        passes.empty()
            ? tr("%1 \u2014 acts in no pass").arg(locale.toString(static_cast<qlonglong>(total)))
            : tr("%1 \u2014 acts at %2")
                  .arg(locale.toString(static_cast<qlonglong>(total)), shown.join(tr(", ")));
    accessibility::showResult(m_ui->lblInitiative, result);
    announce(tr("Initiative %1").arg(result));
    // Puts back the setting the constructor gave the list, ready for the next test.
    list->setDie(dice::SixSides, true);
}

std::optional<QString> CharacterWindow::exportTo(const QString& path) {
    const Character* c = current();
    if (!c) {
        return tr("There is no character to export.");
    }
    // QSaveFile writes to a temporary file and replaces the target only in commit(). If opening,
    // writing or committing fails, a file already at that path keeps its old content.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(CharacterJson::write(*c)) < 0 ||
        !file.commit()) {
        return tr("The character could not be written to %1: %2")
            .arg(QDir::toNativeSeparators(path), file.errorString());
    }
    return std::nullopt;
}

// Reads a character and adds it as a new one, shown at once. Nothing is changed when the file
// cannot be read; the return value is then the text for the player.
std::optional<QString> CharacterWindow::importFrom(const QString& path) {
    QString problem;
    QStringList changes;
    std::optional<Character> read = CharacterJson::readFile(path, problem, &changes);
    if (!read) {
        return tr("%1 was not imported: %2").arg(QDir::toNativeSeparators(path), problem);
    }
    const quint64 ticket = m_nextTicket++;
    // Saved before its id is replaced in the window's copy, so the store does not get the negated
    // ticket as an id.
    m_store.save(*read, ticket);
    read->id = -static_cast<qint64>(ticket);
    m_characters.append(*read);
    m_current = static_cast<int>(m_characters.size()) - 1;
    showCharacters({});
    // What was altered while reading is kept for importCharacter(), which adds it to its notice.
    m_imported = changes.join(u' ');
    return std::nullopt;
}

void CharacterWindow::exportCharacter() {
    const Character* c = current();
    if (!c) {
        return;
    }
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    QString path;
    withFocusKept([&] {
        path = QFileDialog::getSaveFileName(this, tr("Export the Character"),
                                            folder + u'/' + fileNameOf(c->name) +
                                                QStringLiteral(".json"),
                                            tr("Characters (*.json)"));
    });
    // An empty path means the player cancelled, so nothing is said.
    if (path.isEmpty()) {
        return;
    }
    if (const auto problem = exportTo(path)) {
        // The problem is shown in a dialog first and then left in the notice, where it can still
        // be read once the dialog is closed.
        withFocusKept([&] { QMessageBox::warning(this, windowTitle(), *problem); });
        tell(*problem);
    } else {
        tell(tr("%1 was exported to %2.").arg(c->name, QDir::toNativeSeparators(path)));
    }
}

void CharacterWindow::importCharacter() {
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    QString path;
    withFocusKept([&] {
        path = QFileDialog::getOpenFileName(this, tr("Import a Character"), folder,
                                            tr("Characters (*.json)"));
    });
    if (path.isEmpty()) {
        return;
    }
    if (const auto problem = importFrom(path)) {
        withFocusKept([&] { QMessageBox::warning(this, tr("Import a Character"), *problem); });
        tell(*problem);
    } else {
        // The character picker has the focus, on the character just brought in.
        m_ui->cboCharacter->setFocus(Qt::OtherFocusReason);
        // importFrom() has just made the new character current, so current() is not null here and
        // its name is the imported one.
        const QString imported = tr("%1 was imported.").arg(current()->name);
        tell(m_imported.isEmpty() ? imported : imported + u' ' + m_imported);
    }
}
