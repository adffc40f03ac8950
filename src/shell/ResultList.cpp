/*
 * Shows dice results as rows of a table, with the model turning a number into text only when the
 * view asks for that row.
 */
#include "ResultList.h"

#include <QHeaderView>

int ResultListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(m_results.size());
}

QVariant ResultListModel::data(const QModelIndex& index, int role) const {
    // checkIndex also rejects rows past the end, which the unchecked subscript below relies on.
    if (role != Qt::DisplayRole || !checkIndex(index, CheckIndexOption::IndexIsValid)) {
        return {};
    }
    return QString::number(m_results[static_cast<std::size_t>(index.row())]);
}

void ResultListModel::setResults(dice::Results results) {
    // The swap sits inside the reset so that attached views drop their old indexes and read the
    // row count again.
    beginResetModel();
    m_results = std::move(results);
    endResetModel();
}

ResultList::ResultList(QWidget* parent)
    : QTableView(parent) {
    horizontalHeader()->hide();
    horizontalHeader()->setStretchLastSection(true);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Lowered first, because the header raises a default size that is below its minimum.
    verticalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 1);
    setShowGrid(false);
    setWordWrap(false);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setModel(&m_model);
}

void ResultList::showResults(dice::Results results) {
    m_model.setResults(std::move(results));
}

void ResultList::clear() {
    m_model.setResults({});
}

// A row out of range gives an invalid index, hence an empty string.
QString ResultList::lineText(int row) const {
    return m_model.data(m_model.index(row), Qt::DisplayRole).toString();
}
