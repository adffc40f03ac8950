#include "RollLogModels.h"

#include <QDateTime>
#include <QLocale>
#include <QSqlQuery>

#include <limits>

namespace {

enum Column { Time, Window, Entries, Result, Columns };
constexpr int Page = 256;

QString timeText(const QString& stored) {
    // To the second: presses at one table come seconds apart.
    const QDateTime at = QDateTime::fromString(stored, Qt::ISODateWithMs).toLocalTime();
    const QLocale locale;
    return locale.toString(at.date(), QLocale::ShortFormat) + u' ' +
           locale.toString(at.time(), QStringLiteral("HH:mm:ss"));
}

} // namespace

std::vector<PressesModel::Press> PressesModel::read(qint64 olderThan, int count) const {
    std::vector<Press> presses;
    if (!m_database.isOpen()) {
        return presses;
    }
    QSqlQuery q(m_database);
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("SELECT id, at, window, test, entries, result, all_ones, reroll_of"
                             " FROM press WHERE id < ? ORDER BY id DESC LIMIT ?"));
    q.addBindValue(olderThan);
    q.addBindValue(count);
    if (!q.exec()) {
        return presses;
    }
    while (q.next()) {
        Press press{q.value(0).toLongLong(), timeText(q.value(1).toString()), q.value(2).toString(),
                    q.value(4).toString(), q.value(5).toString()};
        if (const QString test = q.value(3).toString(); !test.isEmpty()) {
            press.window = tr("%1: %2").arg(press.window, test);
        }
        if (!q.value(7).isNull()) {
            press.result = tr("Re-roll: %1").arg(press.result);
        }
        if (q.value(6).toBool()) {
            press.result = tr("%1 (every one a 1)").arg(press.result);
        }
        presses.push_back(std::move(press));
    }
    return presses;
}

void PressesModel::refresh(const QSqlDatabase& database) {
    beginResetModel();
    m_database = database;
    const int rows = std::max(Page, static_cast<int>(m_presses.size()));
    m_presses = read(std::numeric_limits<qint64>::max(), rows);
    m_allRead = static_cast<int>(m_presses.size()) < rows;
    endResetModel();
}

bool PressesModel::canFetchMore(const QModelIndex& parent) const {
    return !parent.isValid() && !m_allRead;
}

void PressesModel::fetchMore(const QModelIndex& parent) {
    if (!canFetchMore(parent) || m_presses.empty()) {
        return;
    }
    std::vector<Press> older = read(m_presses.back().id, Page);
    m_allRead = static_cast<int>(older.size()) < Page;
    if (older.empty()) {
        return;
    }
    const int first = static_cast<int>(m_presses.size());
    beginInsertRows({}, first, first + static_cast<int>(older.size()) - 1);
    m_presses.insert(m_presses.end(), std::make_move_iterator(older.begin()),
                     std::make_move_iterator(older.end()));
    endInsertRows();
}

qint64 PressesModel::idAt(int row) const {
    return row >= 0 && row < rowCount() ? m_presses[static_cast<std::size_t>(row)].id : -1;
}

int PressesModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(m_presses.size());
}

int PressesModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : Columns;
}

QVariant PressesModel::data(const QModelIndex& index, int role) const {
    if ((role != Qt::DisplayRole && role != Qt::ToolTipRole) ||
        !checkIndex(index, CheckIndexOption::IndexIsValid)) {
        return {};
    }
    const Press& press = m_presses[static_cast<std::size_t>(index.row())];
    switch (index.column()) {
    case Time:
        return press.time;
    case Window:
        return press.window;
    case Entries:
        return press.entries;
    default:
        return press.result;
    }
}

QVariant PressesModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) {
        return QAbstractTableModel::headerData(section, orientation, role);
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
