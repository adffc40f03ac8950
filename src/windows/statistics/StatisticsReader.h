#pragma once

#include "LuckFigures.h"
#include "PressPick.h"

#include <QObject>
#include <QStringList>

#include <atomic>
#include <memory>

class LogReader;

// The figures of one look at the log, as the Statistics window shows them.
struct StatisticsFigures {
    // The look they answer: an older look's figures are not shown.
    int look = 0;
    statistics::LuckFigures::Luck successes;
    statistics::LuckFigures::Luck totals;
    // The chance of fewer than were rolled: how many evenings with these dice were less lucky.
    dice::Chance fewerSuccesses;
    dice::Chance smallerTotals;
    std::vector<statistics::LuckFigures::Faces> faces;
    // The line of luck: successes rolled less expected after a press, and the half width of
    // the band 90% of evenings with the same dice stay in there.
    struct LinePoint {
        std::int64_t press = 0;
        double rolledLessExpected = 0;
        double band = 0;
    };
    // At most LinePoints, evenly spread over the presses, the last always.
    static constexpr std::size_t LinePoints = 200;
    std::vector<LinePoint> line;
    std::int64_t picked = 0;
    std::int64_t unknownRerolls = 0;
    std::int64_t unread = 0;
    // What the log holds, for the window's choices: window keys, characters' names, tests.
    QStringList windows;
    QStringList characters;
    QStringList tests;
};
Q_DECLARE_METATYPE(StatisticsFigures)

// Reads the log on a thread of its own (a LogReader made there) into LuckFigures: a whole look
// in batches, telling its progress, and then only the presses kept since, so that a new press
// costs its own dice. A newer look ends an older one between two batches.
class StatisticsReader : public QObject {
    Q_OBJECT

public:
    static constexpr int BatchSize = 4096;

    StatisticsReader();
    ~StatisticsReader() override;

    // The look the window last asked for; any thread.
    void want(int look) { m_wanted.store(look); }

public slots:
    // Reads every press of the log at path for pick.
    void look(int look, const QString& path, const statistics::PressPick& pick);
    // Reads the presses kept since the last read, for the same look.
    void catchUp(int look);

signals:
    void progress(int look, qint64 read, qint64 of);
    void figuresRead(const StatisticsFigures& figures);

private:
    // Reads what follows the last press read; false when a newer look was asked for.
    bool readOn(int look, bool tell);
    void send(int look);

    std::unique_ptr<LogReader> m_reader;
    std::unique_ptr<statistics::LuckFigures> m_figures;
    std::atomic<int> m_wanted{0};
    int m_look = -1;
    qint64 m_last = 0;
    QStringList m_windows;
    QStringList m_characters;
    QStringList m_tests;
};
