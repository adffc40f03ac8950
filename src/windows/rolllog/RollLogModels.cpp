/*
 * Shows the roll log as a table, newest press first, holding in memory just the pages lately
 * looked at, and lays out the dice of one press in a second table. The log answers through
 * signals: its bounds fix the number of rows, a cell with no press in memory asks for its page,
 * and the page fills the rows when it arrives. A row is worked out from its id's distance to
 * m_newest, so m_oldest and m_newest must change between the begin and end calls of the model. New
 * presses wait in m_kept and join in batches on a timer.
 */
#include "RollLogModels.h"

#include "PressText.h"
#include "RollLog.h"
#include "TablePosting.h"

#include <algorithm>
#include <limits>

namespace {

// The order here is the order on screen, and Columns, being last, is their count.
enum Column { Time, Window, Entries, Result, Posted, Columns };

} // namespace

PressesModel::PressesModel(RollLog& log, QObject* parent)
    : QAbstractTableModel(parent)
    , m_log(log) {
    connect(&log, &RollLog::boundsRead, this, &PressesModel::setBounds);
    // The id that comes with a page is dropped, since addPage places presses by their own ids.
    connect(&log, &RollLog::pageRead, this,
            [this](qint64, const std::vector<LoggedPress>& presses) { addPage(presses); });
    connect(&log, &RollLog::pressKept, this, &PressesModel::addKept);
    connect(&log, &RollLog::trimmed, this, &PressesModel::dropBefore);
    connect(&log, &RollLog::cleared, this, &PressesModel::reload);
    m_joining.setSingleShot(true);
    m_joining.setInterval(JoiningMs);
    connect(&m_joining, &QTimer::timeout, this, &PressesModel::joinKept);
}

// Asks for the bounds alone: the rows stay as they are until boundsRead brings setBounds, which
// starts the view afresh.
void PressesModel::reload() {
    m_log.readBounds();
}

void PressesModel::setBounds(qint64 oldest, qint64 newest) {
    // Presses still waiting to join are dropped along with their timer, as the new bounds replace
    // the range they were measured against.
    m_kept.clear();
    m_joining.stop();
    beginResetModel();
    m_rows.clear();
    m_pages.clear();
    // An empty log is kept as 1 to 0, so that rowCount gives 0 - 1 + 1 = 0.
    m_oldest = newest == 0 ? 1 : oldest;
    m_newest = newest;
    m_loaded = true;
    endResetModel();
    emit loaded();
}

// Notes a look at the id's page and asks the log for it if it is not among the held ones. The page
// is entered before the read, so further cells of it do not ask again while the answer is on its
// way, and addPage will accept it.
void PressesModel::want(qint64 id) const {
    const qint64 page = pageOf(id);
    auto [at, fresh] = m_pages.try_emplace(page, 0);
    at->second = ++m_looks;
    if (!fresh) {
        return;
    }
    m_log.readPage(std::min(m_newest, (page + 1) * Page), Page);
    forgetOldPages();
}

// Drops the pages looked at longest ago, by the running number m_looks. Page p covers the ids from
// p * Page + 1 to (p + 1) * Page, and its rows go with its entry, or they would stay in memory
// uncounted.
void PressesModel::forgetOldPages() const {
    while (m_pages.size() > KeptPages) {
        const auto oldest =
            std::min_element(m_pages.begin(), m_pages.end(),
                             [](const auto& a, const auto& b) { return a.second < b.second; });
        const qint64 first = oldest->first * Page + 1;
        for (qint64 id = first; id < first + Page; ++id) {
            m_rows.erase(id);
        }
        m_pages.erase(oldest);
    }
}

void PressesModel::addPage(const std::vector<LoggedPress>& presses) {
    if (presses.empty() || !m_loaded) {
        return;
    }
    int top = std::numeric_limits<int>::max();
    int bottom = -1;
    for (const LoggedPress& press : presses) {
        // A page that came after its pages were forgotten is not kept.
        if (press.id < m_oldest || press.id > m_newest || !m_pages.count(pageOf(press.id))) {
            continue;
        }
        LoggedPress& row = m_rows[press.id];
        // A page read before a post's mark was committed knows less than the mark told since.
        const int told = row.id == press.id ? row.postsDelivered : 0;
        row = press;
        if (told > row.postsDelivered) {
            row.postsWaiting = std::max(0, row.postsWaiting - (told - row.postsDelivered));
            row.postsDelivered = told;
        }
        top = std::min(top, rowOf(press.id));
        bottom = std::max(bottom, rowOf(press.id));
    }
    // Ids rise as rows fall, so both ends are tracked; bottom is still -1 when every press was
    // passed over, and then nothing is announced.
    if (bottom >= 0) {
        emit dataChanged(index(top, 0), index(bottom, Columns - 1));
    }
}

void PressesModel::addKept(const LoggedPress& press) {
    if (!m_loaded || press.id <= m_newest) {
        return;
    }
    m_kept.push_back(press);
    // A running timer is not started again: a steady stream of presses would otherwise keep
    // putting the join off.
    if (!m_joining.isActive()) {
        m_joining.start();
    }
}

void PressesModel::joinKept() {
    if (m_kept.empty() || m_kept.back().id <= m_newest) {
        m_kept.clear();
        return;
    }
    // An empty log's next press has the id after the last one cleared, not 1.
    if (m_newest < m_oldest) {
        m_oldest = m_kept.front().id;
        m_newest = m_oldest - 1;
    }
    // Another program's presses in between come as rows too, read when shown.
    const qint64 newest = m_kept.back().id;
    // With m_newest at 50 and a batch ending at 53, rows 0 to 2 are inserted. Raising m_newest to
    // 53 then moves id 50 from row 0 to row 3, which is the shift the views are told of.
    beginInsertRows({}, 0, static_cast<int>(newest - m_newest) - 1);
    m_newest = newest;
    endInsertRows();
    for (LoggedPress& press : m_kept) {
        // Enters the press's page, so that its row is counted and later forgotten like those that
        // were read.
        want(press.id);
        m_rows[press.id] = std::move(press);
    }
    m_kept.clear();
}

void PressesModel::postDelivered(qint64 id) {
    // A press kept a moment ago may not have joined the view yet.
    for (LoggedPress& kept : m_kept) {
        if (kept.id == id && kept.postsWaiting > 0) {
            ++kept.postsDelivered;
            --kept.postsWaiting;
            return;
        }
    }
    const auto found = m_rows.find(id);
    if (found == m_rows.end() || found->second.postsWaiting == 0) {
        return;
    }
    ++found->second.postsDelivered;
    --found->second.postsWaiting;
    const int row = rowOf(id);
    emit dataChanged(index(row, Posted), index(row, Posted));
}

// The id given is the first that stays. With ids 1 to 10 and oldest 4, ids 3 down to 1 leave,
// which are rows 7 to 9. The row numbers are worked out before m_oldest moves.
void PressesModel::dropBefore(qint64 oldest) {
    if (!m_loaded || oldest <= m_oldest) {
        return;
    }
    const qint64 last = std::min(oldest - 1, m_newest);
    beginRemoveRows({}, rowOf(last), rowOf(m_oldest));
    for (qint64 id = m_oldest; id <= last; ++id) {
        m_rows.erase(id);
    }
    m_oldest = last + 1;
    endRemoveRows();
}

qint64 PressesModel::idAt(int row) const {
    return row >= 0 && row < rowCount() ? m_newest - row : -1;
}

int PressesModel::rowOf(qint64 id) const {
    return static_cast<int>(m_newest - id);
}

// Null for a row outside the table or not in memory, without asking for it. The pointer leads into
// m_rows and ends with its row, which a forgotten page, a trim or a reload can erase.
const LoggedPress* PressesModel::pressAt(int row) const {
    const auto found = m_rows.find(idAt(row));
    return found != m_rows.end() ? &found->second : nullptr;
}

int PressesModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() || !m_loaded ? 0 : static_cast<int>(m_newest - m_oldest + 1);
}

int PressesModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : Columns;
}

QVariant PressesModel::data(const QModelIndex& index, int role) const {
    // Other roles leave here, before a missing row could ask for a page.
    if ((role != Qt::DisplayRole && role != Qt::ToolTipRole) ||
        !checkIndex(index, CheckIndexOption::IndexIsValid)) {
        return {};
    }
    const qint64 id = idAt(index.row());
    const auto found = m_rows.find(id);
    if (found == m_rows.end()) {
        want(id);
        //: A row of the roll log still being read.
        return index.column() == Time ? tr("Reading\u2026") : QString();
    }
    // Each cell drawn renews its page, so the pages on view are the last to be forgotten.
    m_pages[pageOf(id)] = ++m_looks;
    const LoggedPress& press = found->second;
    switch (index.column()) {
    case Time:
        return PressText::time(press.at);
    case Window:
        return PressText::windowAndTest(press);
    case Entries:
        return PressText::entries(press);
    case Posted:
        return TableText::delivery(press.postsDelivered, press.postsWaiting);
    default:
        return PressText::result(press);
    }
}

QVariant PressesModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole) {
        return QAbstractTableModel::headerData(section, orientation, role);
    }
    if (orientation == Qt::Vertical) {
        // Counts from the newest press, so it is a place in the list and not the press's id.
        return section + 1;
    }
    switch (section) {
    case Time:
        return tr("Time");
    case Window:
        return tr("Window");
    case Entries:
        return tr("Entries");
    case Posted:
        return tr("Posted");
    default:
        return tr("Result");
    }
}

// One column for each group of dice, with as many rows as the largest has: groups of 3 and 5 dice
// make 5 rows, and the first column's last two cells stay empty.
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
    return PressText::diceLabel(m_groups[static_cast<std::size_t>(section)].label);
}
