#include "RollLogModels.h"

#include <QDateTime>
#include <QLocale>
#include <QSqlQuery>
#include <QSqlRecord>

namespace {

// The query's columns; those after Result are read, not shown.
enum Column { Time, Window, Entries, Result, Shown, Id = Shown, Test, AllOnes, Reroll };

} // namespace

void PressesModel::refresh(const QSqlDatabase& database) {
    if (!database.isOpen()) {
        clear();
        return;
    }
    QSqlQuery query(database);
    query.exec(QStringLiteral("SELECT at, window, entries, result, id, test, all_ones, reroll_of"
                              " FROM press ORDER BY id DESC"));
    setQuery(std::move(query));
}

qint64 PressesModel::idAt(int row) const {
    return record(row).value(Id).toLongLong();
}

int PressesModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : Shown;
}

QVariant PressesModel::data(const QModelIndex& index, int role) const {
    // The stored values, as record() reads them.
    if (role == Qt::EditRole) {
        return QSqlQueryModel::data(index, role);
    }
    if (role != Qt::DisplayRole && role != Qt::ToolTipRole) {
        return {};
    }
    // The columns past those shown are not the view's to ask for.
    const QSqlRecord fields = record(index.row());
    const auto field = [&fields](int column) { return fields.value(column); };
    switch (index.column()) {
    case Time: {
        // To the second: presses at one table come seconds apart.
        const QDateTime at =
            QDateTime::fromString(field(Time).toString(), Qt::ISODateWithMs).toLocalTime();
        const QLocale locale;
        return locale.toString(at.date(), QLocale::ShortFormat) + u' ' +
               locale.toString(at.time(), QStringLiteral("HH:mm:ss"));
    }
    case Window: {
        const QString test = field(Test).toString();
        return test.isEmpty() ? field(Window).toString()
                              : tr("%1: %2").arg(field(Window).toString(), test);
    }
    case Result: {
        QString result = field(Result).toString();
        if (!field(Reroll).isNull()) {
            result = tr("Re-roll: %1").arg(result);
        }
        if (field(AllOnes).toBool()) {
            result = tr("%1 (every one a 1)").arg(result);
        }
        return result;
    }
    default:
        return field(index.column());
    }
}

QVariant PressesModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) {
        return QSqlQueryModel::headerData(section, orientation, role);
    }
    switch (section) {
    case Time:
        return tr("Time");
    case Window:
        return tr("Window");
    case Entries:
        return tr("Entries");
    default:
        return tr("Result");
    }
}

void PressDiceModel::setDice(std::vector<LoggedDice> groups) {
    beginResetModel();
    m_groups = std::move(groups);
    m_rows = 0;
    for (const LoggedDice& group : m_groups) {
        m_rows = std::max(m_rows, static_cast<int>(group.dice.size()));
    }
    endResetModel();
}

int PressDiceModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_rows;
}

int PressDiceModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(m_groups.size());
}

QVariant PressDiceModel::data(const QModelIndex& index, int role) const {
    if (role != Qt::DisplayRole || !checkIndex(index, CheckIndexOption::IndexIsValid)) {
        return {};
    }
    const auto& dice = m_groups[static_cast<std::size_t>(index.column())].dice;
    const auto row = static_cast<std::size_t>(index.row());
    return row < dice.size() ? QVariant(QString::number(dice[row])) : QVariant();
}

QVariant PressDiceModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole) {
        return {};
    }
    if (orientation == Qt::Vertical) {
        return section + 1;
    }
    const QString& label = m_groups[static_cast<std::size_t>(section)].label;
    return label.isEmpty() ? tr("Dice") : label;
}
