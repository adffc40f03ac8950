/*
 * Gives Qt's accessibility layer a list interface for a ResultList, with one item interface per
 * row. The factory makes the list's interface, and child() makes a row's item when it is first
 * asked for, registers it with Qt and keeps its id in m_lines; hit testing and focus go through
 * child() too. After a refill, linesRefilled() drops the items of rows past the end and reports
 * changed names on the rest.
 */
#include "ResultListAccessible.h"

#include "ResultList.h"

#include <QItemSelectionModel>
#include <QPointer>
#include <QWindow>

namespace {

// One line of a result list.
class ResultLineAccessible : public QAccessibleInterface {
public:
    ResultLineAccessible(ResultList* list, int row)
        : m_list(list)
        , m_row(row) {}

    // The QPointer turns null when the list is destroyed, and a shorter refill can leave the row
    // past the end. A negative row needs no test, as child() refuses it before making an item.
    bool isValid() const override { return m_list && m_row < m_list->count(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return m_list ? m_list->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override {
        return m_list ? QAccessible::queryAccessibleInterface(m_list) : nullptr;
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }

    QString text(QAccessible::Text t) const override {
        if (!isValid()) {
            return {};
        }
        switch (t) {
        case QAccessible::Name:
            return m_list->lineText(m_row);
        case QAccessible::Description:
            return m_list->lineStory(m_row);
        default:
            return {};
        }
    }
    void setText(QAccessible::Text, const QString&) override {}

    QRect rect() const override {
        if (!isValid()) {
            return {};
        }
        // visualRect() answers in viewport coordinates, while accessibility clients expect screen
        // coordinates, hence the mapping through the viewport.
        const QRect line = m_list->visualRect(m_list->model()->index(m_row, 0));
        return {m_list->viewport()->mapToGlobal(line.topLeft()), line.size()};
    }
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    QAccessible::State state() const override {
        QAccessible::State s;
        if (!isValid()) {
            s.invalid = true;
            return s;
        }
        const QModelIndex index = m_list->model()->index(m_row, 0);
        s.selectable = true;
        s.focusable = true;
        s.selected = m_list->selectionModel()->isSelected(index);
        s.focused = m_list->hasFocus() && m_list->currentIndex() == index;
        const QRect line = m_list->visualRect(index);
        s.invisible = !m_list->isVisible();
        // A line only partly scrolled out still intersects the viewport and so counts as on
        // screen.
        s.offscreen = !m_list->viewport()->rect().intersects(line);
        return s;
    }

private:
    QPointer<ResultList> m_list;
    int m_row;
};

// Qt asks with each class name up an object's inheritance chain, so a class derived from
// ResultList gets here as well. Returning null lets Qt try its other factories.
QAccessibleInterface* resultListFactory(const QString& className, QObject* object) {
    if (className == QLatin1String("ResultList") && object && object->isWidgetType()) {
        return new ResultListAccessible(static_cast<ResultList*>(object));
    }
    return nullptr;
}

} // namespace

ResultListAccessible::ResultListAccessible(ResultList* list)
    : QAccessibleWidget(list, QAccessible::List) {}

// Registered items belong to Qt's cache, and with no QObject behind them nothing else would remove
// them when the list goes.
ResultListAccessible::~ResultListAccessible() {
    for (const Line& line : std::as_const(m_lines)) {
        QAccessible::deleteAccessibleInterface(line.id);
    }
}

void ResultListAccessible::install() {
    // The static's initialiser runs on the first call alone, so further calls do not add the
    // factory again.
    static const bool installed = [] {
        QAccessible::installFactory(resultListFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

ResultList* ResultListAccessible::list() const {
    return static_cast<ResultList*>(widget());
}

int ResultListAccessible::childCount() const {
    return list()->count();
}

QAccessibleInterface* ResultListAccessible::child(int index) const {
    if (index < 0 || index >= childCount()) {
        return nullptr;
    }
    auto found = m_lines.constFind(index);
    if (found == m_lines.constEnd()) {
        auto* line = new ResultLineAccessible(list(), index);
        // The text stored beside the id is the baseline that linesRefilled() compares with later.
        found = m_lines.insert(
            index, {QAccessible::registerAccessibleInterface(line), list()->lineText(index)});
    }
    return QAccessible::accessibleInterface(found->id);
}

// Finds only rows that child() has already made; anything else gives -1.
int ResultListAccessible::indexOfChild(const QAccessibleInterface* child) const {
    const QAccessible::Id id = QAccessible::uniqueId(const_cast<QAccessibleInterface*>(child));
    for (auto it = m_lines.constBegin(); it != m_lines.constEnd(); ++it) {
        if (it->id == id) {
            return it.key();
        }
    }
    return -1;
}

QAccessibleInterface* ResultListAccessible::childAt(int x, int y) const {
    const QPoint local = list()->viewport()->mapFromGlobal(QPoint(x, y));
    const QModelIndex index = list()->indexAt(local);
    return index.isValid() ? child(index.row()) : nullptr;
}

QAccessibleInterface* ResultListAccessible::focusChild() const {
    const QModelIndex current = list()->currentIndex();
    return list()->hasFocus() && current.isValid() ? child(current.row()) : nullptr;
}

void ResultListAccessible::linesRefilled() {
    const int count = childCount();
    // With items made for rows 1 and 5 and a refill to 4 lines, row 5 is deleted and row 1 is kept
    // and its name compared. The count and texts are read from the list, so the refill must be
    // finished first.
    for (auto it = m_lines.begin(); it != m_lines.end();) {
        if (it.key() >= count) {
            QAccessible::deleteAccessibleInterface(it->id);
            it = m_lines.erase(it);
            continue;
        }
        const QString name = list()->lineText(it.key());
        if (name != it->told) {
            it->told = name;
            // An item has no QObject to send an event for, so the event names the list and the row
            // as its child.
            QAccessibleEvent renamed(list(), QAccessible::NameChanged);
            renamed.setChild(it.key());
            QAccessible::updateAccessibility(&renamed);
        }
        ++it;
    }
}
