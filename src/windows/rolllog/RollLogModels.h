#pragma once

#include "PressRecord.h"

#include <QAbstractTableModel>
#include <QTimer>

#include <map>
#include <unordered_map>
#include <vector>

class RollLog;

// The log's presses, newest first: time, window and test, entries, result, and whether it
// was posted to the table. Every press has
// its row from the start (the log's ids run without a gap, so a row is an id), and a view
// reaches the oldest at once; rows are read a page at a time as the view shows them, off the
// GUI thread, and only the pages seen last are kept, however far the player reads. A new
// press is a row inserted at the top, never a reset.
class PressesModel : public QAbstractTableModel {
    Q_OBJECT

public:
    static constexpr int Page = 256;
    // Pages kept at once: some forty screens of rows.
    static constexpr std::size_t KeptPages = 32;
    // New presses join the view together at most this often: a burst of presses costs the
    // view one insert, and no press waits for the view.
    static constexpr int JoiningMs = 200;

    explicit PressesModel(RollLog& log, QObject* parent = nullptr);

    // Reads the log's bounds again, from the newest press.
    void reload();
    qint64 idAt(int row) const;
    int rowOf(qint64 id) const;
    // The press of a row, when it has been read.
    const LoggedPress* pressAt(int row) const;
    // Whether the log's bounds have been read.
    bool isLoaded() const { return m_loaded; }
    std::size_t keptRows() const { return m_rows.size(); }
    // One of the press's posts to the table was delivered: its row says so, if it is read.
    void postDelivered(qint64 id);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

signals:
    // The bounds were read: the rows are there, though not yet their texts.
    void loaded();

private:
    void setBounds(qint64 oldest, qint64 newest);
    void addPage(const std::vector<LoggedPress>& presses);
    void addKept(const LoggedPress& press);
    void joinKept();
    void dropBefore(qint64 oldest);
    // Asks for the page that holds id, once.
    void want(qint64 id) const;
    void forgetOldPages() const;
    static qint64 pageOf(qint64 id) { return (id - 1) / Page; }

    RollLog& m_log;
    bool m_loaded = false;
    qint64 m_oldest = 1;
    qint64 m_newest = 0;
    // Rows read, by id, and the pages asked for with when each was last looked at.
    mutable std::unordered_map<qint64, LoggedPress> m_rows;
    mutable std::map<qint64, quint64> m_pages;
    mutable quint64 m_looks = 0;
    // Presses kept since the view was last told, newest last.
    std::vector<LoggedPress> m_kept;
    QTimer m_joining;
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
