#pragma once

#include "PressRecord.h"

#include <QAbstractTableModel>
#include <QSqlDatabase>

#include <vector>

// The log's presses, newest first: time, window and test, entries, result. Rows are read a
// page at a time as a view scrolls to them, each page by a query finished at once, so that no
// statement stays open on the log between presses; the dice stay in the file until a press is
// picked.
class PressesModel : public QAbstractTableModel {
    Q_OBJECT

public:
    using QAbstractTableModel::QAbstractTableModel;

    // Reads the log again from the newest press, as many rows as were read before.
    void refresh(const QSqlDatabase& database);
    qint64 idAt(int row) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;

private:
    struct Press {
        qint64 id = 0;
        QString time;
        QString window;
        QString entries;
        QString result;
    };
    // The presses older than those read, up to count of them.
    std::vector<Press> read(qint64 olderThan, int count) const;

    QSqlDatabase m_database;
    std::vector<Press> m_presses;
    bool m_allRead = true;
};

// One press's dice: a column for each list (d6, Character 1, ...), a row for each die.
class PressDiceModel : public QAbstractTableModel {
    Q_OBJECT

public:
    using QAbstractTableModel::QAbstractTableModel;

    void setDice(std::vector<LoggedDice> groups);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    std::vector<LoggedDice> m_groups;
    int m_rows = 0;
};
