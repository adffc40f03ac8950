/*
 * Gathers the log's presses into luck figures and sends them out as one StatisticsFigures. A look
 * starts the figures afresh and reads from the beginning, while catchUp adds to the same figures
 * from m_last on; both go through readOn and then send. The wanted look is an atomic that another
 * thread may change, and it is compared between batches, so a superseded look stops without
 * sending anything.
 */
#include "StatisticsReader.h"

#include "LogReader.h"

#include <cmath>

namespace {

void addOnce(QStringList& list, const QString& value) {
    if (!value.isEmpty() && !list.contains(value)) {
        list << value;
    }
}

} // namespace

StatisticsReader::StatisticsReader() = default;
StatisticsReader::~StatisticsReader() = default;

void StatisticsReader::look(int look, const QString& path, const statistics::PressPick& pick) {
    if (look != m_wanted.load()) {
        return;
    }
    // The reader is kept for as long as the path stays the same.
    if (!m_reader || m_reader->path() != path) {
        m_reader = std::make_unique<LogReader>(path);
    }
    m_figures = std::make_unique<statistics::LuckFigures>(pick);
    m_look = look;
    m_last = 0;
    m_windows.clear();
    m_characters.clear();
    m_tests.clear();
    if (readOn(look, true)) {
        send(look);
    }
}

void StatisticsReader::catchUp(int look) {
    // Refuses before the first look, when there are no figures, and after a look that was cut
    // short, since the wanted number has moved on by then.
    if (look != m_look || look != m_wanted.load() || !m_figures) {
        return;
    }
    if (readOn(look, false)) {
        send(look);
    }
}

bool StatisticsReader::readOn(int look, bool tell) {
    const LogReader::Bounds bounds = m_reader->bounds();
    // With ids 101 to 500 in the log, a fresh look has 500 - 100 = 400 to read; with m_last at 450
    // it has 50.
    const qint64 of = bounds.empty() ? 0 : bounds.newest - std::max(m_last, bounds.oldest - 1);
    qint64 read = 0;
    if (tell) {
        emit progress(look, 0, of);
    }
    for (;;) {
        const std::vector<LogReader::Full> batch = m_reader->factsBatch(m_last, BatchSize);
        for (const LogReader::Full& full : batch) {
            m_figures->add(full.press, full.dice);
            addOnce(m_windows, full.press.window);
            addOnce(m_characters, full.press.entries.value(QStringLiteral("character")).toString());
            addOnce(m_tests, statistics::TestOf(full.press));
            m_last = full.press.id;
        }
        read += static_cast<qint64>(batch.size());
        if (m_wanted.load() != look) {
            return false;
        }
        // A short batch means the end was reached. After exactly 4096 presses, one more, empty
        // batch is read to learn that.
        if (batch.size() < static_cast<std::size_t>(BatchSize)) {
            return true;
        }
        if (tell) {
            // Presses kept during the reading can push the count past the first estimate, so the
            // total grows with it.
            emit progress(look, read, std::max(read, of));
        }
    }
}

void StatisticsReader::send(int look) {
    StatisticsFigures figures;
    figures.look = look;
    figures.successes = m_figures->successes();
    figures.totals = m_figures->totals();
    if (figures.successes.presses > 0) {
        // At most one less than rolled is the same as fewer than rolled: for 7 successes, the
        // chance of 6 or fewer.
        figures.fewerSuccesses =
            dice::TailsOf(m_figures->successSpread(), figures.successes.rolled - 1).atMost;
    }
    if (figures.totals.presses > 0) {
        figures.smallerTotals =
            dice::TailsOf(m_figures->totalSpread(), figures.totals.rolled - 1).atMost;
    }
    figures.faces = m_figures->faces();
    // The band by the normal law of the successes' variance, within a few hundredths of the
    // exact one once a few dozen dice are in.
    constexpr double NinetyPercentZ = 1.6448536269514722;
    const auto& line = m_figures->line();
    // Rounded up, so the points stay within LinePoints: 1000 presses give a step of 5 and 200
    // points; 1001 give a step of 6 and 167 points, the last press included.
    const std::size_t step = std::max<std::size_t>(
        1, (line.size() + StatisticsFigures::LinePoints - 1) / StatisticsFigures::LinePoints);
    for (std::size_t i = 0; i < line.size(); ++i) {
        if ((i + 1) % step == 0 || i + 1 == line.size()) {
            figures.line.push_back({static_cast<std::int64_t>(i + 1), line[i].rolledLessExpected,
                                    NinetyPercentZ * std::sqrt(line[i].variance)});
        }
    }
    figures.picked = m_figures->picked();
    figures.unknownRerolls = m_figures->unknownRerolls();
    figures.unread = m_figures->unread();
    figures.windows = m_windows;
    figures.characters = m_characters;
    figures.tests = m_tests;
    emit figuresRead(figures);
}
