/*
 * Backs the editable lists of a character sheet with Qt item models for modifiers, pools and named
 * tests. Each model reaches its list through the function given to show(), so with none set add()
 * returns a refusal text and setData() returns false. A refusal in add() goes back to the caller
 * as text, while one in setData() goes out through refused(). Names pass through keptName() on
 * both paths, and edited() is emitted once the list holds the new value, so a listener can save
 * straight from that signal.
 */
#include "CharacterModels.h"

#include "CharacterNames.h"

#include <QCoreApplication>
#include <QLocale>

namespace {

// A name the player typed, as it is kept (characternames::clean), with the line that says what
// was cleaned told by the model; or nothing, with why.
template <typename Model>
std::optional<QString> keptName(Model* model, const QString& typed, QString& why) {
    // The model is a template parameter because each model class declares its own told() signal.
    // On a refusal nothing is emitted here: the reason is left in why, and the caller chooses
    // between returning it and emitting refused().
    const auto cleaned = characternames::clean(typed, why);
    if (!cleaned) {
        return std::nullopt;
    }
    if (!cleaned->change.isEmpty()) {
        emit model->told(cleaned->change);
    }
    return cleaned->name;
}

// Case is ignored, so "Combat Pool" and "combat pool" count as the same name.
bool sameName(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// A whole number typed into a cell: an int from the editor, or text as the locale writes it.
std::optional<int> wholeNumber(const QVariant& value) {
    // Text goes through the locale so that what data() shows can be typed back, group separators
    // included. Text that is no number, or one too large for an int, leaves ok false and gives
    // nothing, which the callers treat like a value out of range.
    bool ok = false;
    const int n = value.typeId() == QMetaType::QString ? QLocale().toInt(value.toString(), &ok)
                                                       : value.toInt(&ok);
    return ok ? std::optional<int>(n) : std::nullopt;
}

} // namespace

// ---- Modifiers ----

ModifierModel::ModifierModel(QObject* parent)
    : SheetList(parent) {}

// The value is widened to 64 bits before it is negated, because the lowest int has no positive
// counterpart in an int. The sign comes from the translated pattern and the digits from the
// locale: -2 is formatted as 2 behind a minus sign, and 0 comes out as "+0".
QString ModifierModel::signedNumber(int value) {
    const QLocale locale;
    //: A modifier with its sign: "+2", "−2" (written with a minus sign).
    return value < 0 ? tr("\u2212%1").arg(locale.toString(-static_cast<qint64>(value)))
                     : tr("+%1").arg(locale.toString(value));
}

// All checks come before the row is appended, so a refusal leaves the list untouched. The texts
// for a value out of range here and in setData() are the same.
std::optional<QString> ModifierModel::add(const QString& reason, int value) {
    if (!list()) {
        return tr("There is no test to add a modifier to.");
    }
    if (list()->size() >= characterlimits::Modifiers) {
        return tr("A list holds at most %n modifiers.", nullptr, characterlimits::Modifiers);
    }
    QString why;
    const auto name = keptName(this, reason, why);
    if (!name) {
        return why;
    }
    if (value < -characterlimits::ModifierValue || value > characterlimits::ModifierValue) {
        return tr("A modifier is from %1 to %2.")
            .arg(signedNumber(-characterlimits::ModifierValue),
                 signedNumber(characterlimits::ModifierValue));
    }
    // A new modifier starts switched on, so it counts towards the target at once.
    appendRow({*name, value, true});
    emit edited();
    return std::nullopt;
}

// takeRow() turns down a row outside the list, such as the -1 of a view with no current cell.
// Nothing is then emitted, and listeners do not save an unchanged sheet.
void ModifierModel::remove(int row) {
    if (takeRow(row)) {
        emit edited();
    }
}

// A valid parent means a cell, and cells of a flat table have no children, so they report no
// columns.
int ModifierModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : Columns;
}

QVariant ModifierModel::data(const QModelIndex& index, int role) const {
    const Modifier* found = at(index);
    if (!found) {
        return {};
    }
    const Modifier& m = *found;
    if (index.column() == Reason) {
        switch (role) {
        case Qt::DisplayRole:
        case Qt::EditRole:
            return m.reason;
        case Qt::CheckStateRole:
            return m.on ? Qt::Checked : Qt::Unchecked;
        case Qt::AccessibleTextRole:
            // A cell's tick is for the eye alone: a screen reader reads none, so the name says it.
            //: A modifier's cell as a screen reader reads it: "Smartlink, counts".
            return m.on ? tr("%1, counts").arg(m.reason) : tr("%1, does not count").arg(m.reason);
        default:
            return {};
        }
    }
    switch (role) {
    case Qt::DisplayRole:
        return signedNumber(m.value);
    // The editor gets the plain int, not the signed text, so the sign pattern of signedNumber()
    // need not be parsed back.
    case Qt::EditRole:
        return m.value;
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
    default:
        return {};
    }
}

// Column and role together choose the field: the Reason column takes both a tick and a text, the
// Value column a number. Each refusal returns before the field is written, and any other
// combination returns false without a signal.
bool ModifierModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    Modifier* found = at(index);
    if (!found) {
        return false;
    }
    Modifier& m = *found;
    if (index.column() == Reason && role == Qt::CheckStateRole) {
        // The tick arrives as an int inside the QVariant; a value other than Qt::Checked switches
        // the modifier off.
        m.on = value.toInt() == Qt::Checked;
    } else if (index.column() == Reason && role == Qt::EditRole) {
        QString why;
        const auto name = keptName(this, value.toString(), why);
        if (!name) {
            emit refused(why);
            return false;
        }
        m.reason = *name;
    } else if (index.column() == Value && role == Qt::EditRole) {
        const auto n = wholeNumber(value);
        if (!n || *n < -characterlimits::ModifierValue || *n > characterlimits::ModifierValue) {
            emit refused(tr("A modifier is from %1 to %2.")
                             .arg(signedNumber(-characterlimits::ModifierValue),
                                  signedNumber(characterlimits::ModifierValue)));
            return false;
        }
        m.value = *n;
    } else {
        return false;
    }
    // The view is told before edited() goes out, so it is up to date when listeners save or
    // recompute the target.
    emit dataChanged(index, index);
    emit edited();
    return true;
}

Qt::ItemFlags ModifierModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
    if (index.column() == Reason) {
        flags |= Qt::ItemIsUserCheckable;
    }
    return flags;
}

QVariant ModifierModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) {
        return {};
    }
    return section == Reason ? tr("Modifier") : tr("Value");
}

// ---- Pools ----

PoolModel::PoolModel(QObject* parent)
    : SheetList(parent) {}

// Repaints every cell after code outside the model changed the pools. It does not emit edited(),
// so whoever made the change must save it. An empty list is skipped because it has no last row to
// make an index from.
void PoolModel::refresh() {
    if (list() && !list()->isEmpty()) {
        emit dataChanged(index(0, 0), index(rowCount() - 1, Columns - 1));
    }
}

// The row in except is left out of the comparison, so a pool can be renamed to its own name in
// other capitals. A new pool has no row yet and passes -1, which matches none.
std::optional<QString> PoolModel::nameRefused(const QString& name, int except) const {
    for (int row = 0; list() && row < list()->size(); ++row) {
        if (row != except && sameName((*list())[row].name, name)) {
            return tr("There is a pool named %1 already.").arg((*list())[row].name);
        }
    }
    return std::nullopt;
}

// Runs the same name checks as add() but emits nothing and adds nothing, so a dialog can ask
// before it goes on to the size. add() checks again when the pool is really made.
std::optional<QString> PoolModel::nameRefusal(const QString& typed) const {
    QString why;
    const auto cleaned = characternames::clean(typed, why);
    return cleaned ? nameRefused(cleaned->name, -1) : std::optional<QString>(why);
}

std::optional<QString> PoolModel::add(const QString& name, int size, bool perTurn,
                                      Pool::Kind kind) {
    if (!list()) {
        return tr("There is no character to add a pool to.");
    }
    if (list()->size() >= characterlimits::Pools) {
        return tr("A character has at most %n pools.", nullptr, characterlimits::Pools);
    }
    QString why;
    const auto kept = keptName(this, name, why);
    if (!kept) {
        return why;
    }
    if (const auto taken = nameRefused(*kept, -1)) {
        return taken;
    }
    if (size < 0 || size > characterlimits::PoolSize) {
        return tr("A pool holds from 0 to %n dice.", nullptr, characterlimits::PoolSize);
    }
    // The size is given twice, as size and as what is left: a new pool of 6 starts with 6 left.
    appendRow({*kept, size, size, perTurn, kind});
    emit edited();
    return std::nullopt;
}

void PoolModel::remove(int row) {
    if (takeRow(row)) {
        emit edited();
    }
}

int PoolModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : Columns;
}

// Size and Left share one branch that differs only in the number read. The display role gives text
// in the locale's form, the edit role the plain int that the cell's editor works on.
QVariant PoolModel::data(const QModelIndex& index, int role) const {
    const Pool* found = at(index);
    if (!found) {
        return {};
    }
    const Pool& p = *found;
    const QLocale locale;
    switch (index.column()) {
    case Name:
        if (role == Qt::DisplayRole || role == Qt::EditRole) {
            return p.name;
        }
        if (role == Qt::ToolTipRole && p.kind == Pool::Kind::Karma) {
            return tr("Pays for re-rolls with Karma.");
        }
        return {};
    case Size:
    case Left: {
        const int n = index.column() == Size ? p.size : p.left;
        if (role == Qt::DisplayRole) {
            return locale.toString(n);
        }
        if (role == Qt::EditRole) {
            return n;
        }
        if (role == Qt::TextAlignmentRole) {
            return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
        }
        return {};
    }
    case EveryTurn:
        if (role == Qt::DisplayRole) {
            return p.perTurn ? tr("Every turn") : tr("By hand");
        }
        if (role == Qt::CheckStateRole) {
            return p.perTurn ? Qt::Checked : Qt::Unchecked;
        }
        return {};
    default:
        return {};
    }
}

// The tick of EveryTurn is handled first because it comes with the check role; every branch after
// it needs the edit role. The name, size and left branches return before writing when they refuse,
// so the pool keeps its old values.
bool PoolModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    Pool* found = at(index);
    if (!found) {
        return false;
    }
    Pool& p = *found;
    const QLocale locale;
    if (index.column() == EveryTurn && role == Qt::CheckStateRole) {
        p.perTurn = value.toInt() == Qt::Checked;
    } else if (role != Qt::EditRole) {
        return false;
    } else if (index.column() == Name) {
        QString why;
        const auto name = keptName(this, value.toString(), why);
        if (!name) {
            emit refused(why);
            return false;
        }
        // The pool's own row is excepted, otherwise retyping its present name would be refused as
        // taken.
        if (const auto taken = nameRefused(*name, index.row())) {
            emit refused(*taken);
            return false;
        }
        p.name = *name;
    } else if (index.column() == Size) {
        const auto n = wholeNumber(value);
        if (!n || *n < 0 || *n > characterlimits::PoolSize) {
            emit refused(tr("A pool holds from 0 to %n dice.", nullptr, characterlimits::PoolSize));
            return false;
        }
        // A larger pool is larger by fresh dice; a smaller one keeps no more than it holds.
        const int grown = *n - p.size;
        p.size = *n;
        // With size 6 and 4 left, a new size of 8 gives grown = 2 and 6 left. A new size of 5
        // leaves the 4 alone, and a new size of 3 lowers them to 3 and says so. This keeps what is
        // left within the size.
        if (grown > 0) {
            p.left += grown;
        } else if (p.left > p.size) {
            p.left = p.size;
            emit told(tr("What is left of %1 was lowered to %2, its new size.")
                          .arg(p.name, locale.toString(p.size)));
        }
    } else if (index.column() == Left) {
        const auto n = wholeNumber(value);
        // The upper bound is the pool's present size, not the general limit, so what is left
        // cannot exceed what the pool holds.
        if (!n || *n < 0 || *n > p.size) {
            emit refused(tr("%1 holds %Ln dice: what is left is from 0 to %2.", nullptr, p.size)
                             .arg(p.name, locale.toString(p.size)));
            return false;
        }
        p.left = *n;
    } else {
        return false;
    }
    // The whole row is reported, not just the edited cell, since a new size can change the Left
    // column too.
    emit dataChanged(this->index(index.row(), 0), this->index(index.row(), Columns - 1));
    emit edited();
    return true;
}

// EveryTurn is ticked in place and opens no editor; the other columns are typed into and have no
// tick.
Qt::ItemFlags PoolModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    return index.column() == EveryTurn ? flags | Qt::ItemIsUserCheckable
                                       : flags | Qt::ItemIsEditable;
}

QVariant PoolModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) {
        return {};
    }
    switch (section) {
    case Name:
        return tr("Pool");
    case Size:
        return tr("Size");
    case Left:
        return tr("Left");
    default:
        return tr("Refreshed");
    }
}

// ---- Tests ----

TestListModel::TestListModel(QObject* parent)
    : SheetList(parent) {}

// Works as the check of pool names does: except is the row being renamed, or -1 for a new test,
// and with no list there is nothing to clash with.
std::optional<QString> TestListModel::nameRefused(const QString& name, int except) const {
    for (int row = 0; list() && row < list()->size(); ++row) {
        if (row != except && sameName((*list())[row].name, name)) {
            return tr("There is a test named %1 already.").arg((*list())[row].name);
        }
    }
    return std::nullopt;
}

std::optional<QString> TestListModel::add(const QString& name) {
    if (!list()) {
        return tr("There is no character to add a test to.");
    }
    if (list()->size() >= characterlimits::Tests) {
        return tr("A character has at most %n tests.", nullptr, characterlimits::Tests);
    }
    QString why;
    const auto kept = keptName(this, name, why);
    if (!kept) {
        return why;
    }
    if (const auto taken = nameRefused(*kept, -1)) {
        return taken;
    }
    // A new test starts with 1 die, a base target of 4 and no modifiers of its own.
    appendRow({*kept, 1, 4, {}});
    emit edited();
    return std::nullopt;
}

void TestListModel::remove(int row) {
    if (takeRow(row)) {
        emit edited();
    }
}

QVariant TestListModel::data(const QModelIndex& index, int role) const {
    if (!list() || !index.isValid() || index.row() >= list()->size()) {
        return {};
    }
    return role == Qt::DisplayRole || role == Qt::EditRole ? (*list())[index.row()].name
                                                           : QVariant();
}

// Only the name is edited through this model. It is cleaned first and then compared, so two texts
// that clean to the same name still clash.
bool TestListModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!list() || !index.isValid() || index.row() >= list()->size() || role != Qt::EditRole) {
        return false;
    }
    QString why;
    const auto name = keptName(this, value.toString(), why);
    if (!name) {
        emit refused(why);
        return false;
    }
    if (const auto taken = nameRefused(*name, index.row())) {
        emit refused(*taken);
        return false;
    }
    (*list())[index.row()].name = *name;
    emit dataChanged(index, index);
    emit edited();
    return true;
}

Qt::ItemFlags TestListModel::flags(const QModelIndex&) const {
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
}
