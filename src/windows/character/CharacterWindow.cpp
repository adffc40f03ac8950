/*
 * Keeps a list of characters with their tests, modifiers and pools, shows one of them as a sheet,
 * and rolls its tests and initiative. m_current and m_test index the chosen character and test.
 * User edits arrive in changed(), which copies the widgets into the character, saves it and
 * redraws; the show methods go the other way, with m_showing set so that their own widget updates
 * are not taken for edits. Rolls fill one shared dice list, are reported through pressRolled, and
 * leave m_last behind for a Karma re-roll.
 */
#include "CharacterWindow.h"

#include "Accessibility.h"
#include "BasicRoll.h"
#include "CharacterJson.h"
#include "CharacterRules.h"
#include "CharacterStore.h"
#include "PressFacts.h"
#include "ResultList.h"
#include "Story.h"
#include "WindowChrome.h"
#include "odds/OddsWindow.h"
#include "ui_CharacterWindow.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QInputDialog>
#include <QJsonArray>
#include <QLocale>
#include <QMessageBox>
#include <QSaveFile>
#include <QShortcut>
#include <QStandardPaths>

#include <algorithm>

namespace {

// Both the name given to the pool in newCharacter() and the key by which rerollWithKarma() finds
// it. It is not translated, so a saved character's pool is still found under another interface
// language.
const QString KarmaPool = QStringLiteral("Karma Pool");

// The value is widened before it is negated, because the lowest int has no positive counterpart.
// Zero counts as positive and gives "+0".
QString signedNumber(int value) {
    const QLocale locale;
    //: A modifier with its sign: "+2", "-2" (written with a minus sign).
    return value < 0
               ? QCoreApplication::translate("CharacterWindow", "\u2212%1")
                     .arg(locale.toString(-static_cast<qint64>(value)))
               : QCoreApplication::translate("CharacterWindow", "+%1").arg(locale.toString(value));
}

} // namespace

CharacterWindow::CharacterWindow(CharacterStore& store, dice::UniformSource& source,
                                 QWidget* parent)
    : QWidget(parent, Qt::Window)
    , m_ui(std::make_unique<Ui::CharacterWindow>())
    , m_store(store)
    , m_source(source) {
    m_ui->setupUi(this);
    setObjectName(QStringLiteral("frmCharacter"));
    setWindowTitle(tr("Character"));
    applyCompanionChrome(this);
    setMinimumSize(560, 360);
    m_ui->lstTestDice->setDie(dice::SixSides, true);
    m_ui->lstTestDice->setAccessibleName(tr("Dice of the test"));
    m_ui->lstTests->setAccessibleName(tr("Tests"));
    m_ui->tblModifiers->setAccessibleName(tr("Modifiers of the test"));
    m_ui->tblStanding->setAccessibleName(tr("Standing modifiers"));
    m_ui->tblPools->setAccessibleName(tr("Pools"));
    m_ui->cboCharacter->setAccessibleName(tr("Character"));
    m_ui->cboPool->setAccessibleName(tr("Pool to add dice from"));
    for (QTableWidget* table : {m_ui->tblModifiers, m_ui->tblStanding, m_ui->tblPools}) {
        table->verticalHeader()->hide();
        table->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 8);
        table->setWordWrap(false);
        // The name takes the room; the figures what they need.
        table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
        table->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    }

    // Connected before store.load() is called below, so that the store's answer is not missed.
    connect(&store, &CharacterStore::loaded, this, &CharacterWindow::showCharacters);
    connect(&store, &CharacterStore::saved, this, [this](quint64 ticket, qint64 id) {
        for (Character& c : m_characters) {
            // A new character carries its negated ticket as id until the store answers. With
            // ticket 5 it has id -5, and saved(5, 42) turns that into 42, after which the ordinary
            // saves apply to it.
            if (c.id == -static_cast<qint64>(ticket)) {
                c.id = id;
                // Changes made while it was being made are kept now.
                m_store.save(c);
            }
        }
    });
    connect(&store, &CharacterStore::stateChanged, this, &CharacterWindow::showStatus);
    connect(m_ui->cboCharacter, &QComboBox::currentIndexChanged, this, &CharacterWindow::pick);
    connect(m_ui->lstTests, &QListWidget::currentRowChanged, this, &CharacterWindow::pickTest);
    connect(m_ui->cmdNewCharacter, &QPushButton::clicked, this, &CharacterWindow::newCharacter);
    connect(m_ui->cmdAddTest, &QPushButton::clicked, this, &CharacterWindow::addTest);
    connect(m_ui->cmdRemoveTest, &QPushButton::clicked, this, &CharacterWindow::removeTest);
    connect(m_ui->cmdAddModifier, &QPushButton::clicked, this, [this] { addModifier(false); });
    connect(m_ui->cmdRemoveModifier, &QPushButton::clicked, this,
            [this] { removeModifier(false); });
    connect(m_ui->cmdAddStanding, &QPushButton::clicked, this, [this] { addModifier(true); });
    connect(m_ui->cmdRemoveStanding, &QPushButton::clicked, this, [this] { removeModifier(true); });
    connect(m_ui->cmdAddPool, &QPushButton::clicked, this, &CharacterWindow::addPool);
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
    for (QSpinBox* box :
         {m_ui->spnTestDice, m_ui->spnBaseTarget, m_ui->spnReaction, m_ui->spnInitiativeDice}) {
        connect(box, &QSpinBox::valueChanged, this, &CharacterWindow::changed);
    }
    // The dice taken from a pool are a choice for the next roll and not part of the character, so
    // these two only redraw the test and save nothing.
    connect(m_ui->spnPoolDice, &QSpinBox::valueChanged, this, &CharacterWindow::showTest);
    connect(m_ui->cboPool, &QComboBox::currentIndexChanged, this, &CharacterWindow::showTest);
    for (QTableWidget* table : {m_ui->tblModifiers, m_ui->tblStanding, m_ui->tblPools}) {
        connect(table, &QTableWidget::itemChanged, this, &CharacterWindow::changed);
    }
    m_ui->cmdKarmaReroll->setEnabled(false);
    // Puts the window into its empty state, with the sheet disabled, until the store delivers
    // characters or the user makes one.
    showCharacters({});
    store.load();
    showStatus();
    m_ui->cboCharacter->setFocus();
}

CharacterWindow::~CharacterWindow() = default;

const Character* CharacterWindow::current() const {
    return m_current >= 0 && m_current < m_characters.size() ? &m_characters[m_current] : nullptr;
}

// The pointer leads into m_characters and holds only until that list changes. Null means that no
// character is chosen, which callers have to check.
Character* CharacterWindow::editing() {
    return m_current >= 0 && m_current < m_characters.size() ? &m_characters[m_current] : nullptr;
}

// Null when there is no character, or when m_test is -1 or past the end of its tests.
NamedTest* CharacterWindow::editingTest() {
    Character* c = editing();
    return c && m_test >= 0 && m_test < c->tests.size() ? &c->tests[m_test] : nullptr;
}

// Appends the given characters and rebuilds the combo box. Called with an empty list it only
// refreshes the box and shows the character at m_current, which is how new and imported characters
// are brought up.
void CharacterWindow::showCharacters(const QList<Character>& characters) {
    // Characters made here before the store answered stay.
    for (const Character& c : characters) {
        m_characters.append(c);
    }
    // Clearing and filling the combo box moves its current index, and each move would otherwise
    // make pick() change m_current.
    m_showing = true;
    m_ui->cboCharacter->clear();
    for (const Character& c : std::as_const(m_characters)) {
        m_ui->cboCharacter->addItem(c.name);
    }
    m_showing = false;
    // Keeps the choice where it can: with three characters, m_current 2 stays 2 and -1 becomes 0.
    // An empty list gives -1, which stands for no character.
    pick(m_characters.isEmpty() ? -1
                                : std::max(0, std::min<int>(m_current, m_characters.size() - 1)));
}

// Reached from the combo box and directly from showCharacters(). In the second case the box may
// still stand on another entry, so it is moved under m_showing to keep it from calling back here.
void CharacterWindow::pick(int index) {
    if (m_showing) {
        return;
    }
    m_current = index;
    // The last press refers to a character by index, so it must not outlive a change of character.
    m_last.reset();
    if (m_ui->cboCharacter->currentIndex() != index) {
        m_showing = true;
        m_ui->cboCharacter->setCurrentIndex(index);
        m_showing = false;
    }
    showSheet();
}

// Redraws everything for the current character, or disables the sheet when there is none. It ends
// on the character's first test, whichever test was chosen before.
void CharacterWindow::showSheet() {
    const Character* c = current();
    m_showing = true;
    for (QWidget* part :
         {static_cast<QWidget*>(m_ui->grpTests), static_cast<QWidget*>(m_ui->grpTest),
          static_cast<QWidget*>(m_ui->grpSheet), static_cast<QWidget*>(m_ui->cmdExport)}) {
        part->setEnabled(c != nullptr);
    }
    m_ui->lstTests->clear();
    if (c) {
        for (const NamedTest& t : c->tests) {
            m_ui->lstTests->addItem(t.name);
        }
        fillModifiers(m_ui->tblStanding, c->standing);
        m_ui->spnReaction->setValue(c->reaction);
        m_ui->spnInitiativeDice->setValue(c->initiativeDice);
    } else {
        fillModifiers(m_ui->tblStanding, {});
    }
    m_showing = false;
    showPools();
    m_test = -1;
    // Going from no row to row 0 signals pickTest(), which sets m_test and clears the previous
    // result. Without tests the row stays at -1 and no signal comes, so showTest() is called
    // directly to disable the test's controls.
    m_ui->lstTests->setCurrentRow(c && !c->tests.isEmpty() ? 0 : -1);
    showTest();
}

// The dice and the result on show belong to the test that was left. They are cleared together with
// m_last, so that a Karma re-roll cannot be applied to a different test. The row is -1 when no
// test is selected.
void CharacterWindow::pickTest(int row) {
    m_test = row;
    m_last.reset();
    m_ui->cmdKarmaReroll->setEnabled(false);
    m_ui->lstTestDice->clear();
    accessibility::showResult(m_ui->lblTestResult, QString());
    showTest();
}

void CharacterWindow::fillModifiers(QTableWidget* table, const QList<Modifier>& modifiers) {
    // The flag is put back to its former value and not simply to false, because showSheet() and
    // showTest() call this while they have it set themselves.
    const bool showing = m_showing;
    // Placing items makes the table report changes. If changed() ran in the middle of the fill, it
    // would read rows whose items do not exist yet.
    m_showing = true;
    table->setRowCount(static_cast<int>(modifiers.size()));
    for (int row = 0; row < modifiers.size(); ++row) {
        const Modifier& m = modifiers[row];
        auto* reason = new QTableWidgetItem(m.reason);
        // The reason can be ticked but not edited, so the tick is the only thing readModifiers()
        // has to take back.
        reason->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        reason->setCheckState(m.on ? Qt::Checked : Qt::Unchecked);
        table->setItem(row, 0, reason);
        auto* value = new QTableWidgetItem(signedNumber(m.value));
        value->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        value->setData(Qt::UserRole, m.value);
        table->setItem(row, 1, value);
    }
    m_showing = showing;
}

// Rows and modifiers are matched by position, so the table must show the list in its own order.
// The double bound keeps the loop inside both when their lengths differ.
void CharacterWindow::readModifiers(QTableWidget* table, QList<Modifier>& modifiers) {
    for (int row = 0; row < table->rowCount() && row < modifiers.size(); ++row) {
        modifiers[row].on = table->item(row, 0)->checkState() == Qt::Checked;
    }
}

void CharacterWindow::showPools() {
    const Character* c = current();
    const bool showing = m_showing;
    m_showing = true;
    // The choice is remembered by the pool's name, because the combo box is rebuilt and its texts
    // change with the number of dice left.
    const QString picked = m_ui->cboPool->currentData().toString();
    m_ui->cboPool->clear();
    m_ui->tblPools->setRowCount(c ? static_cast<int>(c->pools.size()) : 0);
    for (int row = 0; c && row < c->pools.size(); ++row) {
        const Pool& p = c->pools[row];
        const QLocale locale;
        const auto cell = [this, row](int column, const QString& text, bool editable) {
            auto* item = new QTableWidgetItem(text);
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable |
                           (editable ? Qt::ItemIsEditable : Qt::NoItemFlags));
            m_ui->tblPools->setItem(row, column, item);
            return item;
        };
        cell(0, p.name, false);
        cell(1, locale.toString(p.size), false);
        // What is left of a pool refreshed by hand is set by hand.
        cell(2, QString::number(p.left), true);
        cell(3, p.perTurn ? tr("Every turn") : tr("By hand"), false);
        // The plain pool name is stored as the entry's data. Code that needs the chosen pool looks
        // it up by that and not by the visible text, which includes the dice left.
        m_ui->cboPool->addItem(tr("%1 (%Ln left)", nullptr, p.left).arg(p.name), p.name);
    }
    const int again = m_ui->cboPool->findData(picked);
    // A pool that is still there is chosen again at its new row. When findData() returns -1 the
    // first pool is taken, or no entry at all if there are no pools.
    m_ui->cboPool->setCurrentIndex(std::max(again, m_ui->cboPool->count() > 0 ? 0 : -1));
    m_showing = showing;
}

// Collects the ticked values, the standing ones first and then those of the test. Display, odds
// and roll all use this list, so they work from the same modifiers. Without a test it holds the
// standing ones alone.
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

// Writes the sum out term by term, then the target that TargetWith() makes of it. The two sides
// can differ because of the lower limit: base 3 with a modifier of -2 reads "3 − 2 = 2". With no
// modifier ticked, only the target is shown.
QString CharacterWindow::targetText() const {
    const Character* c = current();
    if (!c || m_test < 0 || m_test >= c->tests.size()) {
        return {};
    }
    const int base = c->tests[m_test].baseTarget;
    const std::vector<int> on = modifiersOn();
    const QLocale locale;
    QString sum = locale.toString(base);
    for (const int value : on) {
        sum += value < 0 ? tr(" \u2212 %1").arg(locale.toString(-static_cast<qint64>(value)))
                         : tr(" + %1").arg(locale.toString(value));
    }
    const dice::ModifiedTarget target = dice::TargetWith(base, on);
    //: The target number with its sum: "4 + 2 - 2 = 4"; below 2 it is 2.
    return on.empty() ? locale.toString(target.target)
                      : tr("%1 = %2").arg(sum, locale.toString(target.target));
}

// Brings the test's controls, the target line and the odds in step with the data. It is also the
// slot for the pool controls, so the m_showing check stops the calls that its own updates set off.
void CharacterWindow::showTest() {
    if (m_showing) {
        return;
    }
    const NamedTest* test = nullptr;
    if (const Character* c = current(); c && m_test >= 0 && m_test < c->tests.size()) {
        test = &c->tests[m_test];
    }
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
    m_ui->spnTestDice->setValue(test ? test->dice : 0);
    // With no test the box shows 4, the same base target that addTest() gives a new test.
    m_ui->spnBaseTarget->setValue(test ? test->baseTarget : 4);
    fillModifiers(m_ui->tblModifiers, test ? test->modifiers : QList<Modifier>{});
    // Dice from a pool, bounded by what is left of it.
    const Character* c = current();
    const Pool* pool = nullptr;
    if (c) {
        const QString name = m_ui->cboPool->currentData().toString();
        for (const Pool& p : c->pools) {
            if (p.name == name) {
                pool = &p;
            }
        }
    }
    // Lowering the maximum also lowers the value: 5 dice chosen from a pool with 3 left become 3.
    // Without a pool the box is held at 0.
    m_ui->spnPoolDice->setMaximum(pool ? pool->left : 0);
    m_showing = false;
    accessibility::showResult(m_ui->lblShowTarget, targetText());
    // Comes last, so that the odds are worked out from the pool dice after they have been bounded.
    if (m_odds) {
        m_odds->follow();
    }
}

// Gives the odds window the count and target that a roll would use now, pool dice and ticked
// modifiers included. The sum of dice is capped at characterlimits::Dice, as in rollTest().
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
        // The window asks for the entries through this callback and so gets the test chosen at
        // that moment, not the one chosen when it was opened.
        m_odds = new OddsWindow(*this, [this] { return oddsEntries(); });
        m_odds->setAttribute(Qt::WA_DeleteOnClose);
    }
    m_odds->show();
    m_odds->raise();
    m_odds->activateWindow();
}

// A problem and a notice can stand together, one to a line. The label is hidden when there is
// neither.
void CharacterWindow::showStatus() {
    QStringList lines;
    if (!m_store.problem().isEmpty()) {
        lines << m_store.problem();
    }
    if (!m_store.notice().isEmpty()) {
        lines << m_store.notice();
    }
    m_ui->lblStatus->setText(lines.join(u'\n'));
    m_ui->lblStatus->setVisible(!lines.isEmpty());
}

// The one slot for edits to the spin boxes and tables of the sheet. It copies all of them into the
// character instead of working out which one changed, then saves and redraws.
void CharacterWindow::changed() {
    if (m_showing) {
        return;
    }
    Character* c = editing();
    if (!c) {
        return;
    }
    c->reaction = m_ui->spnReaction->value();
    c->initiativeDice = m_ui->spnInitiativeDice->value();
    readModifiers(m_ui->tblStanding, c->standing);
    if (NamedTest* test = editingTest()) {
        test->dice = m_ui->spnTestDice->value();
        test->baseTarget = m_ui->spnBaseTarget->value();
        readModifiers(m_ui->tblModifiers, test->modifiers);
    }
    for (int row = 0; row < m_ui->tblPools->rowCount() && row < c->pools.size(); ++row) {
        Pool& p = c->pools[row];
        bool number = false;
        const int left = m_ui->tblPools->item(row, 2)->text().toInt(&number);
        // Text that is no number or lies outside 0 to the pool's size is dropped. For a pool of
        // size 6, "4" is taken while "7" and "x" leave the old figure.
        if (number && left >= 0 && left <= p.size) {
            p.left = left;
        }
    }
    // A character still being made is kept once the store has given it its id.
    if (c->id > 0) {
        m_store.save(*c);
    }
    // Rewrites the pool table, which also replaces a refused entry with the stored figure and
    // updates the counts in the combo box.
    showPools();
    showTest();
}

void CharacterWindow::newCharacter() {
    bool ok = false;
    // Trimming before the test for emptiness means that a name of spaces alone is refused like an
    // empty one.
    const QString name =
        QInputDialog::getText(this, tr("New Character"), tr("Name of the character:"),
                              QLineEdit::Normal, QString(), &ok)
            .trimmed()
            .left(characterlimits::NameLength);
    if (!ok || name.isEmpty()) {
        return;
    }
    Character c;
    c.name = name;
    // A new character starts with two empty pools: the first refreshes every turn, while the Karma
    // Pool is refreshed by hand.
    c.pools = {{tr("Combat Pool"), 0, 0, true}, {KarmaPool, 0, 0, false}};
    const quint64 ticket = m_nextTicket++;
    // Until the store gives it its id, the ticket stands for it.
    c.id = -static_cast<qint64>(ticket);
    // The store gets a copy with id 0 and the ticket beside it, while the copy in the list keeps
    // the negative id. The saved handler matches the two through the ticket.
    Character kept = c;
    kept.id = 0;
    m_store.save(kept, ticket);
    m_characters.append(c);
    // Set before the refresh, because showCharacters() picks whatever m_current points to.
    m_current = static_cast<int>(m_characters.size()) - 1;
    showCharacters({});
}

void CharacterWindow::addTest() {
    Character* c = editing();
    if (!c || c->tests.size() >= characterlimits::Tests) {
        return;
    }
    bool ok = false;
    const QString name = QInputDialog::getText(this, tr("Add Test"), tr("Name of the test:"),
                                               QLineEdit::Normal, QString(), &ok)
                             .trimmed()
                             .left(characterlimits::NameLength);
    if (!ok || name.isEmpty()) {
        return;
    }
    // A new test has one die, base target 4 and no modifiers. It must be in the character before
    // its row is selected below, since pickTest() leads to showTest(), which checks the index
    // against the character's tests.
    c->tests.append({name, 1, 4, {}});
    m_ui->lstTests->addItem(name);
    m_ui->lstTests->setCurrentRow(m_ui->lstTests->count() - 1);
    if (c->id > 0) {
        m_store.save(*c);
    }
}

void CharacterWindow::removeTest() {
    Character* c = editing();
    if (!c || m_test < 0 || m_test >= c->tests.size()) {
        return;
    }
    c->tests.removeAt(m_test);
    if (c->id > 0) {
        m_store.save(*c);
    }
    // The indexes after the removed test have shifted, so the whole sheet is rebuilt and the first
    // remaining test is selected.
    showSheet();
}

// With standing set, the modifier goes to the character and counts for all its tests; otherwise it
// goes to the chosen test alone. The list pointer is null when there is no such owner, and the
// method then ends before it asks anything.
void CharacterWindow::addModifier(bool standing) {
    Character* c = editing();
    QList<Modifier>* list = standing ? (c ? &c->standing : nullptr)
                                     : (editingTest() ? &editingTest()->modifiers : nullptr);
    if (!list || list->size() >= characterlimits::Modifiers) {
        return;
    }
    bool ok = false;
    const QString reason =
        QInputDialog::getText(this, tr("Add Modifier"), tr("Reason for the modifier:"),
                              QLineEdit::Normal, QString(), &ok)
            .trimmed()
            .left(characterlimits::NameLength);
    if (!ok || reason.isEmpty()) {
        return;
    }
    const int value = QInputDialog::getInt(
        this, tr("Add Modifier"), tr("Its value, with a sign (+2, -2):"), 1,
        -characterlimits::ModifierValue, characterlimits::ModifierValue, 1, &ok);
    // Cancelling the second dialog drops the reason already entered, so no half-made modifier is
    // added.
    if (!ok) {
        return;
    }
    list->append({reason, value, true});
    if (c->id > 0) {
        m_store.save(*c);
    }
    // showTest() refills only the test's own table, so the standing table has to be refreshed
    // here.
    if (standing) {
        fillModifiers(m_ui->tblStanding, c->standing);
    }
    showTest();
}

void CharacterWindow::removeModifier(bool standing) {
    Character* c = editing();
    QTableWidget* table = standing ? m_ui->tblStanding : m_ui->tblModifiers;
    QList<Modifier>* list = standing ? (c ? &c->standing : nullptr)
                                     : (editingTest() ? &editingTest()->modifiers : nullptr);
    const int row = table->currentRow();
    // The table row serves directly as the index into the list. It is -1 when no row has been
    // selected.
    if (!list || row < 0 || row >= list->size()) {
        return;
    }
    list->removeAt(row);
    if (c->id > 0) {
        m_store.save(*c);
    }
    if (standing) {
        fillModifiers(m_ui->tblStanding, c->standing);
    }
    showTest();
}

void CharacterWindow::addPool() {
    Character* c = editing();
    if (!c || c->pools.size() >= characterlimits::Pools) {
        return;
    }
    bool ok = false;
    const QString name = QInputDialog::getText(this, tr("Add Pool"), tr("Name of the pool:"),
                                               QLineEdit::Normal, QString(), &ok)
                             .trimmed()
                             .left(characterlimits::NameLength);
    // A name already in use is refused, because pools are found by name, both in the combo box and
    // when a roll is paid from one.
    if (!ok || name.isEmpty() || c->pool(name)) {
        return;
    }
    const int size = QInputDialog::getInt(this, tr("Add Pool"), tr("Its size:"), 1, 0,
                                          characterlimits::PoolSize, 1, &ok);
    if (!ok) {
        return;
    }
    // Any answer other than Yes makes it a pool that is refreshed by hand.
    const bool perTurn =
        QMessageBox::question(this, tr("Add Pool"), tr("Does %1 refresh every turn?").arg(name),
                              QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
    // The size is given twice, once as the pool's size and once as what is left, so the pool
    // starts full.
    c->pools.append({name, size, size, perTurn});
    if (c->id > 0) {
        m_store.save(*c);
    }
    showPools();
    showTest();
}

void CharacterWindow::newTurn() {
    Character* c = editing();
    if (!c) {
        return;
    }
    c->newTurn();
    if (c->id > 0) {
        m_store.save(*c);
    }
    showPools();
    // Raises the limit on the pool dice again to match the refreshed pool.
    showTest();
    announce(tr("New turn: every pool that refreshes each turn is full again."));
}

void CharacterWindow::announce(const QString& summary) {
    accessibility::announce(m_ui->cmdRollTest, summary);
    // This is the window's own focus widget, which it keeps even while another window is active.
    // The comparison below stops the roll button from being told twice.
    QWidget* focused = focusWidget();
    if (focused && focused != m_ui->cmdRollTest) {
        accessibility::announce(focused, summary);
    }
}

// Rolls the chosen test with its pool dice, spends them, reports the press and remembers it for a
// Karma re-roll. The order matters: the pool is charged before the character is saved, and the
// press is reported while the refill is still open.
void CharacterWindow::rollTest() {
    Character* c = editing();
    NamedTest* test = editingTest();
    if (!c || !test) {
        return;
    }
    const std::vector<int> on = modifiersOn();
    const dice::ModifiedTarget target = dice::TargetWith(test->baseTarget, on);
    Pool* pool = c->pool(m_ui->cboPool->currentData().toString());
    // Bounded once more by what the pool holds, independently of the limit on the spin box. With
    // no pool chosen, nothing is added.
    const int fromPool = pool ? std::min(m_ui->spnPoolDice->value(), pool->left) : 0;
    const int count = std::min(test->dice + fromPool, characterlimits::Dice);
    ResultList* list = m_ui->lstTestDice;
    const std::int64_t successes = dice::RollBasic(
        m_source, {static_cast<dice::Number>(count), target.target}, list->beginRefill());
    if (pool) {
        pool->left -= fromPool;
    }
    // Records only the modifiers that counted. Standing ones carry an extra "standing" mark, so
    // the record can tell them from those of the test.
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
    }
    // Fetches the results that RollBasic() has just filled. The reference is used again below to
    // look for failures.
    const dice::Results& dice = list->beginRefill();
    const bool everyOneAOne = dice::EveryDieShowsOne(dice);
    emit pressRolled({QLatin1StringView(presskeys::Character),
                      test->name,
                      entries,
                      pressfacts::successOutcome(successes),
                      everyOneAOne,
                      false,
                      {{QString(), dice}}});
    list->endRefill();
    if (c->id > 0) {
        m_store.save(*c);
    }
    // Keeps the target as it was rolled, so that modifiers ticked afterwards do not alter a
    // re-roll of these dice. The 0 is the number of re-rolls already made.
    m_last = LastPress{m_current, m_test, target.target, 0, successes, entries};
    // The button is enabled only if a die fell short: with target 4, the dice 5 and 3 enable it,
    // and 5 and 4 do not.
    m_ui->cmdKarmaReroll->setEnabled(std::any_of(
        dice.begin(), dice.end(), [&](dice::DieResult d) { return d < target.target; }));
    showPools();
    showTest();
    const QString result = tr("%Ln successes", nullptr, static_cast<int>(successes));
    accessibility::showResult(m_ui->lblTestResult, result);
    announce(everyOneAOne ? tr("%1: %Ln dice, every one a 1", nullptr, count).arg(test->name)
                          : tr("%1: %2").arg(test->name, result));
}

// Re-rolls the failed dice of the last test press and pays for it from the Karma Pool. It does
// nothing unless that press belongs to the character and test now shown.
void CharacterWindow::rerollWithKarma() {
    Character* c = editing();
    if (!c || !m_last || m_last->character != m_current || m_last->test != m_test) {
        return;
    }
    // The price depends on how many re-rolls this press has already had. That count goes up only
    // after a re-roll has been paid for and made.
    const int cost = dice::KarmaCost(m_last->rerolls);
    Pool* karma = c->pool(KarmaPool);
    // Checked before any die is rolled, so a refusal leaves the dice, the pool and the re-roll
    // count untouched. A character without this pool is treated as having 0 points left.
    if (!karma || karma->left < cost) {
        const QString refusal =
            tr("Karma Pool cannot pay: this re-roll costs %Ln points, and %1 are left.", nullptr,
               cost)
                .arg(karma ? karma->left : 0);
        accessibility::showResult(m_ui->lblTestResult, refusal);
        announce(refusal);
        return;
    }
    ResultList* list = m_ui->lstTestDice;
    const std::int64_t successes =
        dice::RerollFailures(m_source, m_last->target, list->beginRefill());
    karma->left -= cost;
    // Works on a copy, so that the stored entries stay as first rolled and each re-roll adds its
    // own cost to them.
    QJsonObject entries = m_last->entries;
    entries.insert(QStringLiteral("karmaCost"), cost);
    const dice::Results& dice = list->beginRefill();
    const bool everyOneAOne = dice::EveryDieShowsOne(dice);
    QJsonObject outcome = pressfacts::successOutcome(successes);
    outcome.insert(QStringLiteral("karmaCost"), cost);
    emit pressRolled({QLatin1StringView(presskeys::Character),
                      m_last->entries.value("test").toString(),
                      entries,
                      outcome,
                      everyOneAOne,
                      true,
                      {{QString(), dice}}});
    list->endRefill();
    // Taken before m_last is updated, because the announcement needs the gain: 2 before and 3 now
    // is spoken as 1 more, 3 in all.
    const std::int64_t before = m_last->successes;
    ++m_last->rerolls;
    m_last->successes = successes;
    if (c->id > 0) {
        m_store.save(*c);
    }
    m_ui->cmdKarmaReroll->setEnabled(std::any_of(
        dice.begin(), dice.end(), [this](dice::DieResult d) { return d < m_last->target; }));
    showPools();
    const QString result = tr("%Ln successes", nullptr, static_cast<int>(successes));
    accessibility::showResult(m_ui->lblTestResult, result);
    announce(tr("Re-roll for %Ln Karma: %1 more, %2 in all", nullptr, cost)
                 .arg(QLocale().toString(static_cast<qlonglong>(successes - before)),
                      QLocale().toString(static_cast<qlonglong>(successes))));
}

void CharacterWindow::rollInitiative() {
    Character* c = editing();
    if (!c) {
        return;
    }
    ResultList* list = m_ui->lstTestDice;
    // The initiative dice go into the same list as the test dice, with this setting off. It is
    // switched back on at the end of the method, so the next test finds the list as the
    // constructor set it up.
    list->setDie(dice::SixSides, false);
    const std::int64_t total = dice::RollInitiative(
        m_source, c->reaction, static_cast<dice::Number>(c->initiativeDice), list->beginRefill());
    const std::vector<std::int64_t> passes = dice::InitiativePasses(total);
    QJsonArray acts;
    QStringList shown;
    const QLocale locale;
    for (const std::int64_t at : passes) {
        // Converted to double because that is how QJsonValue takes a number that is not an int;
        // qlonglong is used for the text shown.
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
    // The list now holds initiative dice, so the earlier test press is forgotten. Otherwise a
    // Karma re-roll would be applied to these dice.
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
    list->setDie(dice::SixSides, true);
}

// Returns nothing on success and otherwise the message to show, so the caller decides how to
// present it.
std::optional<QString> CharacterWindow::exportTo(const QString& path) {
    const Character* c = current();
    if (!c) {
        return tr("There is no character to export.");
    }
    QSaveFile file(path);
    // The steps run in order and stop at the first failure. QSaveFile replaces the target only in
    // commit(), so a failed export leaves an existing file as it was.
    if (!file.open(QIODevice::WriteOnly) || file.write(CharacterJson::write(*c)) < 0 ||
        !file.commit()) {
        return tr("The character could not be written to %1: %2")
            .arg(QDir::toNativeSeparators(path), file.errorString());
    }
    return std::nullopt;
}

// Reads a character from a file and adds it as a new one; like exportTo(), it returns a message
// only on failure. The list and the store are left alone until the file has been read
// successfully.
std::optional<QString> CharacterWindow::importFrom(const QString& path) {
    QFile file(path);
    QString problem;
    std::optional<Character> read;
    if (!file.open(QIODevice::ReadOnly)) {
        problem = file.errorString();
    } else if (file.size() > CharacterJson::MaxBytes) {
        problem = tr("The file is larger than %1 KiB.").arg(CharacterJson::MaxBytes / 1024);
    } else {
        // The read is limited as well as the size check above, so no more than one byte past the
        // limit is loaded even if the file is longer than its reported size.
        read = CharacterJson::read(file.read(CharacterJson::MaxBytes + 1), problem);
    }
    if (!read) {
        return tr("%1 was not imported: %2").arg(QDir::toNativeSeparators(path), problem);
    }
    const quint64 ticket = m_nextTicket++;
    m_store.save(*read, ticket);
    // From here the character is handled like one made by newCharacter(): the negative ticket
    // stands in until the store sends the real id, and edits made meanwhile are saved then.
    read->id = -static_cast<qint64>(ticket);
    m_characters.append(*read);
    m_current = static_cast<int>(m_characters.size()) - 1;
    showCharacters({});
    return std::nullopt;
}

void CharacterWindow::exportCharacter() {
    const Character* c = current();
    if (!c) {
        return;
    }
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // Suggests the character's name as the file name in the documents folder. An empty path means
    // that the dialog was cancelled, which is not reported as a problem.
    const QString path = QFileDialog::getSaveFileName(
        this, tr("Export the Character"), folder + u'/' + c->name + QStringLiteral(".json"),
        tr("Characters (*.json)"));
    if (path.isEmpty()) {
        return;
    }
    if (const auto problem = exportTo(path)) {
        QMessageBox::warning(this, windowTitle(), *problem);
    }
}

void CharacterWindow::importCharacter() {
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QString path = QFileDialog::getOpenFileName(this, tr("Import a Character"), folder,
                                                      tr("Characters (*.json)"));
    if (path.isEmpty()) {
        return;
    }
    // Only a failure is shown in a message; after a success the imported character is already the
    // one on the sheet.
    if (const auto problem = importFrom(path)) {
        QMessageBox::warning(this, tr("Import a Character"), *problem);
    }
}
