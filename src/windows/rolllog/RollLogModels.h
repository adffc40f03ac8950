#pragma once

#include "PressRecord.h"

#include <QAbstractTableModel>
#include <QSqlQueryModel>

#include <vector>

// The log's presses, newest first: time, window and test, entries, result. The dice stay in
// the file until a press is picked.
class PressesModel : public QSqlQueryModel {
    Q_OBJECT

public:
    using QSqlQueryModel::QSqlQueryModel;

    // Reads the log again, from the newest press.
    void refresh(const QSqlDatabase& database);
    qint64 idAt(int row) const;

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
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
