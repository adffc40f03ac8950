#pragma once

#include "Odds.h"

#include <QAbstractTableModel>

// The figures of the odds: a row for each value that can happen, with its chance of exactly
// it and of it or more, as percentages to one decimal.
class OddsModel : public QAbstractTableModel {
    Q_OBJECT

public:
    using QAbstractTableModel::QAbstractTableModel;

    void setOdds(dice::Odds odds, bool shown);
    const dice::Odds& odds() const { return m_odds; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

    // "45.1%", "< 0.1%" for a chance that is not zero yet rounds to it, "> 99.9%" for one that
    // is not certain yet rounds to it.
    static QString percent(double p, bool possible = true);
    // What the values are: "Successes", "Difference", "Highest die", "Sum".
    static QString valueHeading(dice::TestKind test);

private:
    dice::Odds m_odds;
    bool m_shown = false;
};
