#pragma once

#include "Odds.h"

#include <QAbstractTableModel>

#include <array>
#include <optional>

// The figures of the odds: a row for each value that can happen, headed by the value itself
// ("2 successes"), with its chance of exactly it and of it or more, as percentages to one
// decimal.
class OddsModel : public QAbstractTableModel {
    Q_OBJECT

public:
    enum Column { Exactly, AtLeast, Columns };
    using QAbstractTableModel::QAbstractTableModel;

    void setOdds(dice::Odds odds, bool shown);
    const dice::Odds& odds() const { return m_odds; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

    // "45.1%"; "100.0%" only when certain and "0.0%" only when impossible: "< 0.1%" for a
    // chance that is not zero yet rounds to it, "> 99.9%" for one that is not certain yet
    // rounds to it.
    static QString percent(const dice::Chance& chance);
    // What the values are: "Successes", "Difference", "Highest die", "Sum".
    static QString valueHeading(dice::TestKind test);
    // A value as its row's heading: "2 successes", "+1", "7".
    static QString valueText(dice::TestKind test, std::int64_t value);
    // A value with what it is, as a screen reader reads it: "2 successes", "Difference +1",
    // "Sum 7". Each cell's accessible text (Qt::AccessibleTextRole) begins with it, "2
    // successes, exactly: 23.4%", since a screen reader reads a row without its heading.
    static QString valueNamed(dice::TestKind test, std::int64_t value);

private:
    dice::Odds m_odds;
    bool m_shown = false;
};

// The dice needed: for one, two, three ... successes at the entries' target, the smallest
// pools that reach each chance of at least that many. A cell's accessible text carries both
// headings: "2 successes, 80.0% chance: 5 dice".
class DiceNeededModel : public QAbstractTableModel {
    Q_OBJECT

public:
    // The chances asked of a pool.
    static constexpr std::array<double, 3> Chances{0.5, 0.8, 0.95};
    // Successes up to this many.
    static constexpr int Successes = 6;

    using QAbstractTableModel::QAbstractTableModel;

    // Nothing for a test that counts no successes.
    void setTarget(std::optional<dice::Number> target);
    const std::vector<dice::DiceNeeded>& needed() const { return m_needed; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    std::optional<dice::Number> m_target;
    std::vector<dice::DiceNeeded> m_needed;
};
