#pragma once

#include "Dice.h"

#include <QAbstractListModel>
#include <QTableView>

// One press's dice as a list model: a line per die, in roll order, as plain decimal text.
// The text is made only for the lines on screen, so 32767 dice show as fast as four.
class ResultListModel : public QAbstractListModel {
    Q_OBJECT

public:
    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    void setResults(dice::Results results);
    const dice::Results& results() const { return m_results; }

private:
    dice::Results m_results;
};

// The result list of every roll window: an unsorted list box of one press's dice, a line per
// die. It is a one-column table with its headers and grid hidden because a table's rows share
// one fixed height, so showing 32767 lines costs no layout pass over them; a list view would
// lay out every line of each press.
class ResultList : public QTableView {
    Q_OBJECT

public:
    explicit ResultList(QWidget* parent = nullptr);

    // Replaces what the list shows.
    void showResults(dice::Results results);
    void clear();

    const dice::Results& results() const { return m_model.results(); }
    int count() const { return m_model.rowCount(); }
    // The text of one line as the player sees it.
    QString lineText(int row) const;

private:
    ResultListModel m_model;
};
