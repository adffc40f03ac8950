#pragma once

#include "Dice.h"

#include <QAbstractListModel>
#include <QTableView>

// One press's dice as a list model: a line per die, in roll order, as plain decimal text.
// The text is made only for the lines a view asks for, so 32767 dice show as fast as four.
class ResultListModel : public QAbstractListModel {
    Q_OBJECT

public:
    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    void setResults(dice::Results results);
    const dice::Results& results() const { return m_results; }

    // The dice the lines show: an open-ended die's line tells how it reached its result, as
    // its tooltip.
    void setDie(int sides, bool openEnded);
    // "15 = 6 + 6 + 3" for an open-ended die that was rolled again; empty otherwise.
    QString story(int row) const;

    // The lines to rewrite in place, their storage kept from press to press; views are told
    // of the new lines by endRefill, as lines changed, added or taken away rather than as a
    // new model, which would have a view lay out all of its rows again.
    dice::Results& beginRefill();
    void endRefill();

private:
    dice::Results m_results;
    int m_sides = dice::SixSides;
    bool m_openEnded = false;
    // The lines views know of: during a refill, the lines before it.
    int m_rows = 0;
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
    // A press's dice are rolled straight into the list's own storage, between these two.
    dice::Results& beginRefill() { return m_model.beginRefill(); }
    void endRefill();

    const dice::Results& results() const { return m_model.results(); }
    int count() const { return m_model.rowCount(); }

    // The selected lines as plain text, in roll order, one per line.
    QString selectedText() const;
    // Puts the selected lines on the clipboard.
    void copySelection() const;
    // The text of one line as the player sees it.
    QString lineText(int row) const;
    // How the line's die reached its result, when it was rolled again.
    QString lineStory(int row) const { return m_model.story(row); }
    // The dice of the next lines (see ResultListModel::setDie).
    void setDie(int sides, bool openEnded) { m_model.setDie(sides, openEnded); }

    // Offers these actions after Copy and Select All in the list's context menu.
    void addContextActions(const QList<QAction*>& actions);

protected:
    void keyPressEvent(QKeyEvent* event) override;

    // A table tells a screen reader of its cells with header rows and columns counted in;
    // this list has neither, so it tells of its lines by their row.
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void selectionChanged(const QItemSelection& selected,
                          const QItemSelection& deselected) override;

private:
    ResultListModel m_model;
};
