#include "OddsModel.h"

#include <QLocale>

void OddsModel::setOdds(dice::Odds odds, bool shown) {
    beginResetModel();
    m_odds = std::move(odds);
    m_shown = shown;
    endResetModel();
}

int OddsModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() || !m_shown ? 0 : static_cast<int>(m_odds.outcomes.size());
}

int OddsModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : 3;
}

QVariant OddsModel::data(const QModelIndex& index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid)) {
        return {};
    }
    if (role == Qt::TextAlignmentRole) {
        return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
    }
    if (role != Qt::DisplayRole) {
        return {};
    }
    const dice::Outcome& o = m_odds.outcomes[static_cast<std::size_t>(index.row())];
    switch (index.column()) {
    case 0:
        return QString::number(o.value);
    case 1:
        return percent(o.exactly);
    default:
        return percent(o.atLeast);
    }
}

QVariant OddsModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal) {
        return QAbstractTableModel::headerData(section, orientation, role);
    }
    switch (section) {
    case 0:
        return valueHeading(m_odds.test);
    case 1:
        return tr("Exactly");
    default:
        return tr("At least");
    }
}

QString OddsModel::percent(double p, bool possible) {
    const QLocale locale;
    const auto shown = [&locale](double percent) {
        return tr("%1%").arg(locale.toString(percent, 'f', 1));
    };
    if (!possible) {
        return shown(0);
    }
    if (p < 0.0005) {
        return tr("< %1").arg(shown(0.1));
    }
    if (p < 1 && p >= 0.9995) {
        return tr("> %1").arg(shown(99.9));
    }
    return shown(p * 100);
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
