/*
 * Turns computed odds into table cells, headings and the phrases a screen reader speaks, and lists
 * the dice a success test needs at its target. The odds arrive whole through setOdds and the
 * target through setTarget; both swap their data inside a model reset, so that an attached view
 * reads everything again. Percentages and values pass through static formatters, which need no
 * model and also serve the texts and chart of the odds window. Row numbers index the stored
 * vectors directly, so a cell's index is checked before it is used.
 */
#include "OddsModel.h"

#include <QLocale>

// Both fields change within one reset because together they decide the number of rows: with shown
// false the table is empty, whatever the odds hold.
void OddsModel::setOdds(dice::Odds odds, bool shown) {
    beginResetModel();
    m_odds = std::move(odds);
    m_shown = shown;
    endResetModel();
}

// The table is flat: a valid parent is a cell, and a cell has no rows beneath it.
int OddsModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() || !m_shown ? 0 : static_cast<int>(m_odds.outcomes.size());
}

int OddsModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : Columns;
}

QVariant OddsModel::data(const QModelIndex& index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid)) {
        return {};
    }
    if (role == Qt::TextAlignmentRole) {
        return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
    }
    if (role != Qt::DisplayRole && role != Qt::AccessibleTextRole) {
        return {};
    }
    // The row is a position in the outcomes, not a value: if the first outcome is -3, row 0 stands
    // for -3. The chances are looked up by that position, and the value read aloud comes from the
    // outcome found there.
    const auto row = static_cast<std::size_t>(index.row());
    const QString shown = index.column() == Exactly
                              ? percent(dice::ExactlyChance(m_odds.outcomes, row))
                              : percent(dice::AtLeastChance(m_odds.outcomes, row));
    if (role == Qt::DisplayRole) {
        return shown;
    }
    // A screen reader reads a row's cells without the row's heading: each cell carries it.
    const QString value = valueNamed(m_odds.test, m_odds.outcomes[row].value);
    if (index.column() == Exactly) {
        //: A cell of the odds read aloud: "2 successes, exactly: 23.4%".
        return tr("%1, exactly: %2").arg(value, shown);
    }
    //: A cell of the odds read aloud: "2 successes, at least: 45.1%".
    return tr("%1, at least: %2").arg(value, shown);
}

QVariant OddsModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole) {
        return QAbstractTableModel::headerData(section, orientation, role);
    }
    if (orientation == Qt::Vertical) {
        // A heading is asked for by a bare section number, which checkIndex does not cover. Going
        // by rowCount also gives a hidden table empty headings, since it has no rows then.
        return section >= 0 && section < rowCount()
                   ? valueText(m_odds.test,
                               m_odds.outcomes[static_cast<std::size_t>(section)].value)
                   : QVariant();
    }
    return section == Exactly ? tr("Exactly") : tr("At least");
}

// The flags are asked before the number, so a chance that is merely close to an end is not shown
// as 0.0% or 100.0%.
QString OddsModel::percent(const dice::Chance& chance) {
    const QLocale locale;
    const auto shown = [&locale](double percent) {
        return tr("%1%").arg(locale.toString(percent, 'f', 1));
    };
    if (!chance.possible) {
        return shown(0);
    }
    if (chance.certain) {
        return shown(100);
    }
    // With one decimal, 0.0004 is 0.04% and would round to 0.0%; it becomes "< 0.1%" instead. From
    // 0.0005 on, the figure itself rounds to 0.1% or more.
    if (chance.p < 0.0005) {
        return tr("< %1").arg(shown(0.1));
    }
    // Likewise 0.9996 is 99.96% and would round to 100.0%, so it becomes "> 99.9%", while 0.9994
    // still shows as 99.9%.
    if (chance.p >= 0.9995) {
        return tr("> %1").arg(shown(99.9));
    }
    return shown(chance.p * 100);
}

QString OddsModel::valueHeading(dice::TestKind test) {
    switch (test) {
    case dice::TestKind::Opposed:
    case dice::TestKind::Contest:
        return tr("Difference");
    case dice::TestKind::Open:
        return tr("Highest die");
    case dice::TestKind::Initiative:
        return tr("Sum");
    case dice::TestKind::Success:
        break;
    }
    return tr("Successes");
}

// The text of a success value already names what it counts, so putting the heading before it would
// say "Successes 2 successes".
QString OddsModel::valueNamed(dice::TestKind test, std::int64_t value) {
    if (test == dice::TestKind::Success) {
        return valueText(test, value);
    }
    //: A value with what it is: "Difference +1", "Highest die 7", "Sum 12".
    return tr("%1 %2").arg(valueHeading(test), valueText(test, value));
}

QString OddsModel::valueText(dice::TestKind test, std::int64_t value) {
    const QLocale locale;
    switch (test) {
    case dice::TestKind::Opposed:
    case dice::TestKind::Contest:
        //: A difference of successes, with its sign: "+2", "0", "-1".
        return value > 0 ? tr("+%1").arg(locale.toString(value)) : locale.toString(value);
    case dice::TestKind::Open:
    case dice::TestKind::Initiative:
        return locale.toString(value);
    case dice::TestKind::Success:
        break;
    }
    // The plural form is chosen by tr from its count argument, which is an int, hence the cast
    // from the 64-bit value.
    return tr("%Ln successes", nullptr, static_cast<int>(value));
}

// An unchanged target returns early: the window calls this at every edit of its entries, and a
// reset would recompute the pools and drop the view's selection for the same figures. Without a
// target the list is emptied, which leaves no rows.
void DiceNeededModel::setTarget(std::optional<dice::Number> target) {
    if (target == m_target) {
        return;
    }
    beginResetModel();
    m_target = target;
    m_needed = target ? dice::DiceNeededFor(*target, Successes,
                                            std::vector<double>(Chances.begin(), Chances.end()))
                      : std::vector<dice::DiceNeeded>{};
    endResetModel();
}

int DiceNeededModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(m_needed.size());
}

int DiceNeededModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(Chances.size());
}

QVariant DiceNeededModel::data(const QModelIndex& index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid)) {
        return {};
    }
    if (role == Qt::TextAlignmentRole) {
        return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
    }
    if (role != Qt::DisplayRole && role != Qt::AccessibleTextRole) {
        return {};
    }
    // Rows follow the number of successes and columns follow Chances, in the order setTarget
    // handed them over; changing one order alone would put figures under the wrong headings.
    const auto& dice = m_needed[static_cast<std::size_t>(index.row())]
                           .dice[static_cast<std::size_t>(index.column())];
    const QString shown = dice ? tr("%Ln dice", nullptr, *dice)
                               //: No pool of dice reaches the chance.
                               : tr("none");
    if (role == Qt::DisplayRole) {
        return shown;
    }
    // Read aloud, each cell carries its row's and its column's headings.
    //: A cell of the dice needed read aloud: "2 successes, 80.0% chance: 5 dice".
    return tr("%1, %2 chance: %3")
        .arg(headerData(index.row(), Qt::Vertical).toString(),
             headerData(index.column(), Qt::Horizontal).toString(), shown);
}

QVariant DiceNeededModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole) {
        return QAbstractTableModel::headerData(section, orientation, role);
    }
    if (orientation == Qt::Vertical) {
        // Rows count from 0 and successes from 1, so row 1 is headed "2 successes".
        return tr("%Ln successes", nullptr, section + 1);
    }
    // Passed as possible but not certain, so that percent formats the number itself: 0.8 gives
    // "80.0%".
    return OddsModel::percent({Chances[static_cast<std::size_t>(section)], true, false});
}
