#pragma once

#include "PressRecord.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <initializer_list>
#include <limits>

#include <optional>
#include <vector>

// Reads a log's presses through a read-only connection of its own, on the thread that made
// it: a view's pages, a press's dice, an export's batches. It never writes to the file, and
// finds nothing where there is no file.
class LogReader {
    Q_DECLARE_TR_FUNCTIONS(LogReader)

public:
    // The largest number read as a fact or an id: the largest a double holds exactly.
    static constexpr qint64 MaxNumber = qint64{1} << 53;
    // The most presses a view's rows can span.
    static constexpr qint64 MaxSpan = std::numeric_limits<int>::max();

    explicit LogReader(QString path);
    ~LogReader();
    LogReader(const LogReader&) = delete;
    LogReader& operator=(const LogReader&) = delete;

    struct Bounds {
        qint64 oldest = 0;
        qint64 newest = 0;
        bool empty() const { return newest < oldest || newest == 0; }
        qint64 count() const { return empty() ? 0 : newest - oldest + 1; }
    };
    const QString& path() const { return m_path; }
    Bounds bounds();
    // Up to count presses from newest down, newest first.
    std::vector<LoggedPress> page(qint64 newest, int count);
    // Up to count presses after the one with id after, oldest first, with their dice.
    struct Full {
        LoggedPress press;
        std::vector<LoggedDice> dice;
    };
    std::vector<Full> batch(qint64 after, int count);
    std::vector<Full> presses(const std::vector<qint64>& ids);
    // As batch, with only what chance decided: the id, time, window, test, entries, whether it
    // is a re-roll and the press it re-rolled, and the dice (no outcome, words or posts), for the
    // statistics of a whole log.
    std::vector<Full> factsBatch(qint64 after, int count);
    // A press with its dice as they lie in the file (DiceBlob's value and its labels), a
    // quarter of a megabyte for the largest press where its dice as numbers take two: what an
    // export holds while it writes the press out a chunk at a time.
    struct Packed {
        LoggedPress press;
        QStringList labels;
        QByteArray dice;
    };
    // Up to count presses after the one with id after, oldest first, with no more read once
    // their dice reach bytes (the first press is read whatever its size).
    std::vector<Packed> packedBatch(qint64 after, int count, qint64 bytes);
    // The presses of ids in their order, one missing left out, with no more read once their
    // dice reach bytes; next is the index of the first id not yet read.
    std::vector<Packed> packedPresses(const std::vector<qint64>& ids, std::size_t& next,
                                      qint64 bytes);
    std::vector<LoggedDice> dice(qint64 id);
    // The posts to the table not yet delivered, of every press.
    int postsWaiting();
    // The press as it is told when its row holds values this program does not write: its id,
    // time, window and test, and that it could not be read.
    static LoggedPress unreadable(const LoggedPress& press);

private:
    bool ensureOpen();
    // The rows of SELECT <the press's columns> <from>, with values bound in order.
    template <typename Row, typename Read>
    std::vector<Row> select(const QString& from, std::initializer_list<QVariant> values, Read read);

    QString columns() const;

    QString m_path;
    QString m_connection;
    bool m_open = false;
    bool m_hasPosts = false;
    bool m_hasReroll = false;
};
