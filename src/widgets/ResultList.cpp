/*
 * Shows one press's dice as lines of text that can be selected and copied, and keeps screen
 * readers in step with them. New dice are written into the model's storage between beginRefill()
 * and endRefill(), and the views learn of them only at the second call, so the two belong
 * together. The list's own endRefill() goes through the model's, then clears the selection, brings
 * the layout up to date and tells a screen reader.
 */
#include "ResultList.h"

#include "ResultListAccessible.h"
#include "Story.h"

#include <QAccessible>
#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>

#include <algorithm>

// Answers with the count last told to the views, not the size of m_results, which may already
// differ during a refill. Qt needs the count to change only between the begin and end calls in
// endRefill().
int ResultListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_rows;
}

QVariant ResultListModel::data(const QModelIndex& index, int role) const {
    if ((role != Qt::DisplayRole && role != Qt::ToolTipRole) ||
        !checkIndex(index, CheckIndexOption::IndexIsValid)) {
        return {};
    }
    if (role == Qt::ToolTipRole) {
        const QString told = story(index.row());
        return told.isEmpty() ? QVariant() : QVariant(told);
    }
    const auto row = static_cast<std::size_t>(index.row());
    // While a refill shrinks the lines, a line views still know of may be gone.
    return row < m_results.size() ? QString::number(m_results[row]) : QString();
}

void ResultListModel::setDie(int sides, bool openEnded) {
    m_sides = sides;
    m_openEnded = openEnded;
}

QString ResultListModel::story(int row) const {
    const auto line = static_cast<std::size_t>(row);
    // Only an open-ended result above m_sides has a story: with six sides, 4 gives an empty text
    // and 15 is split into its rolls.
    if (!m_openEnded || row < 0 || line >= m_results.size() || m_results[line] <= m_sides) {
        return {};
    }
    QStringList rolls;
    for (const dice::DieResult roll : dice::OpenEndedRolls(m_results[line], m_sides)) {
        rolls << QString::number(roll);
    }
    return QString::number(m_results[line]) + QStringLiteral(" = ") +
           rolls.join(QStringLiteral(" + "));
}

void ResultListModel::setResults(dice::Results results) {
    beginRefill() = std::move(results);
    endRefill();
}

dice::Results& ResultListModel::beginRefill() {
    return m_results;
}

// Compares the new size with the rows the views know. Going from 10 dice to 4 removes rows 4 to 9,
// and going from 4 to 10 inserts the same rows; an equal size does neither.
void ResultListModel::endRefill() {
    const int rows = static_cast<int>(m_results.size());
    if (rows < m_rows) {
        beginRemoveRows({}, rows, m_rows - 1);
        m_rows = rows;
        endRemoveRows();
    } else if (rows > m_rows) {
        beginInsertRows({}, m_rows, rows - 1);
        m_rows = rows;
        endInsertRows();
    }
    // Rows that stay hold new dice too, so the whole range is reported as changed. With no rows
    // there is no first or last index to name.
    if (m_rows > 0) {
        emit dataChanged(index(0), index(m_rows - 1), {Qt::DisplayRole});
    }
}

ResultList::ResultList(QWidget* parent)
    : QTableView(parent) {
    horizontalHeader()->hide();
    horizontalHeader()->setStretchLastSection(true);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setMinimumSectionSize(1);
    // A font 13 pixels high gives rows of 14; the minimum of 1 above keeps the style's own minimum
    // from making them taller.
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 1);
    setShowGrid(false);
    setWordWrap(false);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    // Shift and Ctrl select several lines, Ctrl+A all of them, for copying.
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab leaves the list, however many lines it holds; the arrow keys move through them.
    setTabKeyNavigation(false);
    auto* copy = new QAction(tr("Copy"), this);
    copy->setShortcut(QKeySequence::Copy);
    // The shortcut acts only while this list has the focus, so other widgets in the window can use
    // the same keys.
    copy->setShortcutContext(Qt::WidgetShortcut);
    connect(copy, &QAction::triggered, this, &ResultList::copySelection);
    auto* selectEverything = new QAction(tr("Select All"), this);
    selectEverything->setShortcut(QKeySequence::SelectAll);
    selectEverything->setShortcutContext(Qt::WidgetShortcut);
    connect(selectEverything, &QAction::triggered, this, &QAbstractItemView::selectAll);
    addActions({copy, selectEverything});
    setContextMenuPolicy(Qt::ActionsContextMenu);
    setModel(&m_model);
    ResultListAccessible::install();
    // A screen reader that asked while the table part was being built got a table's interface.
    if (QAccessible::isActive()) {
        QAccessibleInterface* made = QAccessible::queryAccessibleInterface(this);
        if (made && made->role() != QAccessible::List) {
            // Qt keeps one interface per object, so the old one is deleted to have the next query
            // make a new one.
            QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
        }
    }
}

QString ResultList::selectedText() const {
    QItemSelection ranges = selectionModel()->selection();
    // The selection keeps its ranges in no promised order, so sorting by first row gives roll
    // order and lets one counter catch overlaps. For rows 2 to 5 and 4 to 7, next is 6 after the
    // first range, and the second adds only 6 and 7.
    std::sort(ranges.begin(), ranges.end(),
              [](const QItemSelectionRange& a, const QItemSelectionRange& b) {
                  return a.top() < b.top();
              });
    QStringList lines;
    int next = 0; // ranges may overlap; each line goes once
    for (const QItemSelectionRange& range : std::as_const(ranges)) {
        for (int row = std::max(range.top(), next); row <= range.bottom(); ++row) {
            lines << lineText(row);
        }
        next = std::max(next, range.bottom() + 1);
    }
    return lines.join(u'\n');
}

void ResultList::copySelection() const {
    // With nothing selected, the clipboard keeps what it had.
    if (selectionModel()->hasSelection()) {
        QGuiApplication::clipboard()->setText(selectedText());
    }
}

void ResultList::keyPressEvent(QKeyEvent* event) {
    // The view's own Ctrl+C copies the current line alone.
    if (event == QKeySequence::Copy) {
        copySelection();
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

// The list owns the separator, but the actions passed in stay with their owner. Each call adds
// another separator.
void ResultList::addContextActions(const QList<QAction*>& actions) {
    auto* separator = new QAction(this);
    separator->setSeparator(true);
    addAction(separator);
    addActions(actions);
}

void ResultList::endRefill() {
    // The model goes first, so that the steps below work on the new rows.
    m_model.endRefill();
    // Lines picked out belonged to the last press; the line the keys are on stays, and with
    // it a screen reader's place.
    selectionModel()->clearSelection();
    // The new lines are laid out and shown with the window's next paint, not a turn of the
    // event loop later.
    executeDelayedItemsLayout();
    viewport()->update();
    if (!QAccessible::isActive()) {
        return;
    }
    if (auto* list =
            dynamic_cast<ResultListAccessible*>(QAccessible::queryAccessibleInterface(this))) {
        // The interface hears of the refill before the event goes out, as a screen reader may ask
        // it about the lines in answer.
        list->linesRefilled();
    }
    QAccessibleEvent event(this, QAccessible::ObjectReorder);
    QAccessible::updateAccessibility(&event);
}

void ResultList::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    // Calls the base of QTableView on purpose, since the table's own version would send its event
    // with a cell number. Here the child is the plain row, and without the focus no event is sent.
    QAbstractItemView::currentChanged(current, previous);
    if (QAccessible::isActive() && current.isValid() && hasFocus()) {
        QAccessibleEvent event(this, QAccessible::Focus);
        event.setChild(current.row());
        QAccessible::updateAccessibility(&event);
    }
}

void ResultList::selectionChanged(const QItemSelection& selected,
                                  const QItemSelection& deselected) {
    QAbstractItemView::selectionChanged(selected, deselected);
    if (QAccessible::isActive() && !selected.isEmpty()) {
        QAccessibleEvent event(this, QAccessible::Selection);
        // One event names the first newly selected line for the whole change; a change that only
        // deselects sends none.
        event.setChild(selected.indexes().constFirst().row());
        QAccessible::updateAccessibility(&event);
    }
}

void ResultList::showResults(dice::Results results) {
    beginRefill() = std::move(results);
    endRefill();
}

void ResultList::clear() {
    beginRefill().clear();
    endRefill();
}

// Goes through data(), so a row outside the list gives an empty text.
QString ResultList::lineText(int row) const {
    return m_model.data(m_model.index(row), Qt::DisplayRole).toString();
}
