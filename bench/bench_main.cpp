// Speed of the dice engine against yardsticks measured in the same run (raw std::mt19937_64
// draws, and the engine's own generator's, as many as the dice take on average); of a press
// in each roll window, with the largest counts and with one die, against a 60 Hz frame; and of
// the program's start-up, time and memory, against a bare Qt program. The largest Normal press
// is measured again with its write to a roll log, and with the log at its size limit, as a
// logged press of one die is; a press of one die with posting to the table on and off, the
// table's messages of the largest press, and the odds of the largest entries with and without
// the Odds window's chart and table, against a frame too. A 96 MB log's export from the Roll Log
// window is held to 64 MiB of peak memory above the open window, and its Cancel measured against
// a frame. The statistics of a million presses, from memory and read from a log, are held to 2 s
// (120 frames), and one press more on them to a frame.
#include "../tests/support/BigLog.h"
#include "Appearance.h"
#include "BasicRoll.h"
#include "Dice.h"
#include "LogReader.h"
#include "LuckFigures.h"
#include "NormalRoll.h"
#include "Odds.h"
#include "PressFacts.h"
#include "RandomSource.h"
#include "RatioReporter.h"
#include "RollLog.h"
#include "Sums.h"
#ifdef KESTROVANE_BENCH_TABLE
#include "../tests/table/LocalHomeserver.h"
#include "../tests/table/TableReceiver.h"
#include "PressFacts.h"
#include "RoomReader.h"
#include "TableMessage.h"
#include "TableSender.h"
#include <QJsonObject>
#include <QThread>
#include <QTimer>
#endif
#include "basic/BasicWindow.h"
#include "normal/NormalWindow.h"
#include "odds/OddsWindow.h"
#include "rolllog/RollLogWindow.h"
#include "testroll/TestRollWindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTableView>
#include <QTemporaryDir>
#include <QWindow>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <memory>
#include <numeric>
#include <random>
#include <string>
#include <sys/resource.h>
#include <vector>

namespace {

constexpr dice::Number MostDice = 32767;
using dice::NormalSides;

// An open-ended die of s sides takes s / (s - 1) draws on average.
constexpr double drawsOpenEnded(int sides) {
    return MostDice * static_cast<double>(sides) / (sides - 1);
}
const double DrawsOpenD6 = drawsOpenEnded(6);
const double DrawsAllKindsOpen =
    std::accumulate(NormalSides.begin(), NormalSides.end(), 0.0,
                    [](double sum, int sides) { return sum + drawsOpenEnded(sides); });

statistics::PressPick statisticsEverything() {
    statistics::PressPick pick;
    pick.span = statistics::PressPick::Span::Everything;
    return pick;
}

template <typename T> T* child(QWidget& window, const char* name) {
    return window.findChild<T*>(QLatin1String(name));
}

// The yardstick: raw draws of the Mersenne Twister.
void MtDraws(benchmark::State& state, double draws) {
    std::mt19937_64 engine(1);
    const auto count = static_cast<std::int64_t>(draws);
    for (auto _ : state) {
        std::uint64_t sum = 0;
        for (std::int64_t i = 0; i < count; ++i) {
            sum += engine();
        }
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK_CAPTURE(MtDraws, OpenD6, DrawsOpenD6);
BENCHMARK_CAPTURE(MtDraws, TwoOpenD6, 2 * DrawsOpenD6);
BENCHMARK_CAPTURE(MtDraws, PlainD6, double{MostDice});
BENCHMARK_CAPTURE(MtDraws, AllKindsOpen, DrawsAllKindsOpen);

// Raw draws of the engine's own generator, as many as an open-ended d6 batch takes.
void EngineDrawsOpenD6(benchmark::State& state) {
    dice::RandomSource source(1);
    const auto count = static_cast<std::int64_t>(DrawsOpenD6);
    for (auto _ : state) {
        std::uint64_t sum = 0;
        for (std::int64_t i = 0; i < count; ++i) {
            sum += source();
        }
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(EngineDrawsOpenD6);

void Reseed(benchmark::State& state) {
    dice::RandomSource source(1);
    for (auto _ : state) {
        source.Reseed();
        benchmark::DoNotOptimize(source);
    }
}
BENCHMARK(Reseed);

// 32767 open-ended d6 with their successes, into storage reused from the last batch.
void RollBatchOpenD6(benchmark::State& state) {
    dice::RandomSource source(1);
    dice::Results results;
    for (auto _ : state) {
        benchmark::DoNotOptimize(dice::RollBatchInto(
            source, {MostDice, 6, true, 4, dice::Counting::Successes}, results));
    }
}
BENCHMARK(RollBatchOpenD6);

// The eight kinds of the Normal window, 32767 each, open-ended.
void RollBatchAllKindsOpen(benchmark::State& state) {
    dice::RandomSource source(1);
    std::array<dice::Results, NormalSides.size()> results;
    for (auto _ : state) {
        for (std::size_t kind = 0; kind < NormalSides.size(); ++kind) {
            benchmark::DoNotOptimize(dice::RollBatchInto(
                source, {MostDice, NormalSides[kind], true, 0, dice::Counting::HighestAndTotal},
                results[kind]));
        }
    }
}
BENCHMARK(RollBatchAllKindsOpen);

long minorFaults() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

// Paint events delivered to any widget, to show that each measured press was painted.
class PaintCounter : public QObject {
public:
    long paints = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            ++paints;
        }
        return QObject::eventFilter(watched, event);
    }
};

void showExposed(QWidget& window) {
    window.show();
    // A window paints only once the platform has exposed it.
    while (!window.windowHandle() || !window.windowHandle()->isExposed()) {
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
    }
    QApplication::processEvents();
}

// Presses of Roll as a player meets them: the click, then the event loop's own repaint of what
// the press changed, the flush of the window's backing store and, on a display server, a round
// trip to it, so that the server has the pixels. The first press is made
// before timing, so the measured presses are second and later ones; the paint events and page
// faults they take are reported per press.
void pressRepeatedly(benchmark::State& state, QWidget& window, QPushButton* roll) {
    showExposed(window);
    const auto press = [roll] {
        roll->click();
        QApplication::processEvents();
        QGuiApplication::sync();
    };
    press();
    PaintCounter counter;
    qApp->installEventFilter(&counter);
    const long faultsBefore = minorFaults();
    // Each press's own time, for the slowest presses a player meets, not only the mean.
    std::vector<double> each;
    each.reserve(static_cast<std::size_t>(state.max_iterations));
    for (auto _ : state) {
        const auto started = std::chrono::steady_clock::now();
        press();
        each.push_back(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count());
    }
    qApp->removeEventFilter(&counter);
    for (const auto& [name, share] : {std::pair{"p95", 95}, std::pair{"p99", 99}}) {
        if (each.empty()) {
            break;
        }
        const auto at = each.begin() + static_cast<std::ptrdiff_t>(each.size() * share / 100);
        std::nth_element(each.begin(), at, each.end());
        state.counters[name] = *at;
    }
    if (counter.paints < state.iterations()) {
        state.SkipWithError("a press was not painted");
    }
    state.counters["paints"] =
        benchmark::Counter(static_cast<double>(counter.paints), benchmark::Counter::kAvgIterations);
    state.counters["faults"] = benchmark::Counter(static_cast<double>(minorFaults() - faultsBefore),
                                                  benchmark::Counter::kAvgIterations);
}

void BasicPress(benchmark::State& state, dice::Number dice) {
    dice::RandomSource source(1);
    BasicWindow window(source);
    child<QLineEdit>(window, "txtNumDice")->setText(QString::number(dice));
    pressRepeatedly(state, window, child<QPushButton>(window, "cmdRoll"));
}
BENCHMARK_CAPTURE(BasicPress, MostDice, MostDice);
BENCHMARK_CAPTURE(BasicPress, OneDie, dice::Number{1});

// The size limit of a full log in these cases: what a press costs at the limit does not grow
// with it, and a smaller one is filled in a moment.
constexpr qint64 FullLogLimit = 32 * 1024 * 1024;

// Copies the presses of the log at path, as another connection, until the log holds its size
// limit: the next press is one past it. The journal is copied into the file, as a log that has
// been used a while holds it.
void fillToLimit(benchmark::State& state, const QString& path, qint64 limit) {
    const QString name = QStringLiteral("bench-filler");
    {
        auto db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        QSqlQuery q(db);
        const auto value = [&q](const QString& statement) {
            return q.exec(statement) && q.next() ? q.value(0).toLongLong() : 0;
        };
        const auto used = [&] {
            return (value(QStringLiteral("PRAGMA page_count")) -
                    value(QStringLiteral("PRAGMA freelist_count"))) *
                   value(QStringLiteral("PRAGMA page_size"));
        };
        if (!db.open() || !q.exec(QStringLiteral("PRAGMA synchronous=OFF"))) {
            state.SkipWithError("the log could not be filled");
        }
        for (qint64 filled = used(); db.isOpen() && filled <= limit; filled = used()) {
            const qint64 rows = value(QStringLiteral("SELECT count(*) FROM press"));
            const qint64 more =
                std::max<qint64>(1, (limit - filled) / std::max<qint64>(1, filled / rows) + 1);
            if (!q.exec(QStringLiteral("INSERT INTO press (at, window, test, entries, outcome, "
                                       "all_ones, labels, dice)"
                                       " SELECT at, window, test, entries, outcome, all_ones, "
                                       "labels, dice FROM press"
                                       " ORDER BY id LIMIT %1")
                            .arg(std::min(rows, more)))) {
                state.SkipWithError("the log could not be filled");
                break;
            }
        }
        q.exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
        q.finish();
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
}

// How often the log was trimmed while presses were measured, per press.
template <typename Presses>
void countTrims(benchmark::State& state, RollLog& log, Presses presses) {
    long trims = 0;
    const auto counting = QObject::connect(&log, &RollLog::trimmed, [&trims] { ++trims; });
    presses();
    QObject::disconnect(counting);
    state.counters["trims"] =
        benchmark::Counter(static_cast<double>(trims), benchmark::Counter::kAvgIterations);
}

enum class Logging { Off, On, FullLog };

void NormalPressAllKinds(benchmark::State& state, Logging logging) {
    dice::RandomSource source(1);
    NormalWindow window(source);
    for (const int sides : dice::NormalSides) {
        child<QLineEdit>(window, ("txt" + std::to_string(sides)).c_str())
            ->setText(QString::number(MostDice));
    }
    child<QCheckBox>(window, "chkReroll")->setChecked(true);
    // A log on the disk the benchmark runs from, as a player's is, not in a memory file system.
    QTemporaryDir folder(QStringLiteral("bench-log-XXXXXX"));
    const QString path = folder.filePath(QStringLiteral("rolls.sqlite"));
    RollLog log(path, logging == Logging::FullLog ? FullLogLimit : RollLog::DefaultSizeLimit);
    if (logging != Logging::Off) {
        QObject::connect(&window, &RollWindow::pressRolled, &log,
                         [&log, &state](const PressRecord& press) {
                             if (!log.record(press)) {
                                 state.SkipWithError("a press was not logged");
                             }
                         });
    }
    auto* roll = child<QPushButton>(window, "cmdRoll");
    if (logging == Logging::FullLog) {
        roll->click();
        log.flush();
        fillToLimit(state, path, FullLogLimit);
    }
    countTrims(state, log, [&] { pressRepeatedly(state, window, roll); });
}
BENCHMARK_CAPTURE(NormalPressAllKinds, Plain, Logging::Off);
BENCHMARK_CAPTURE(NormalPressAllKinds, Logged, Logging::On);
BENCHMARK_CAPTURE(NormalPressAllKinds, LoggedFullLog, Logging::FullLog);

// A Basic window rolling one die, each press kept in a roll log of its own; a press the log
// did not keep ends the benchmark with an error.
struct LoggedOneDie {
    dice::RandomSource source{1};
    BasicWindow window{source};
    QTemporaryDir folder{QStringLiteral("bench-log-XXXXXX")};
    RollLog log;

    explicit LoggedOneDie(benchmark::State& state, qint64 limit = RollLog::DefaultSizeLimit)
        : log(folder.filePath(QStringLiteral("rolls.sqlite")), limit) {
        child<QLineEdit>(window, "txtNumDice")->setText(QStringLiteral("1"));
        QObject::connect(&window, &RollWindow::pressRolled, &log,
                         [this, &state](const PressRecord& press) {
                             if (log.record(press).kept == RollLog::Kept::No) {
                                 state.SkipWithError("a press was not logged");
                             }
                         });
    }
};

// A logged press of one die with a log of 20,000 presses, with the Roll Log window closed, and
// open having read its way down to the oldest press: the window's part of a press is a row
// inserted at its top.
void BasicPressLogged(benchmark::State& state, bool logOpen) {
    LoggedOneDie logged(state);
    BasicWindow& window = logged.window;
    RollLog& log = logged.log;
    constexpr int Presses = 20000;
    auto* roll = child<QPushButton>(window, "cmdRoll");
    for (int i = 0; i < Presses; ++i) {
        roll->click();
    }
    std::unique_ptr<RollLogWindow> logWindow;
    if (logOpen) {
        logWindow = std::make_unique<RollLogWindow>(log);
        showExposed(*logWindow);
        auto* presses = child<QTableView>(*logWindow, "tblPresses");
        while (presses->model()->rowCount() < Presses) {
            QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        }
        // Read down to the oldest, a screen at a time.
        for (int row = 0; row < Presses; row += 40) {
            presses->scrollTo(presses->model()->index(row, 0));
            QApplication::processEvents();
        }
        presses->scrollTo(presses->model()->index(Presses - 1, 0));
        while (!logWindow->presses().pressAt(Presses - 1)) {
            QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        }
    }
    pressRepeatedly(state, window, roll);
}
BENCHMARK_CAPTURE(BasicPressLogged, LogClosed, false);
BENCHMARK_CAPTURE(BasicPressLogged, LogOpen, true);

// A 96 MB log of the largest Normal presses, exported to CSV from the open Roll Log window:
// the process's peak resident memory above the open window (VmHWM, reset at the start), held
// to 64 MiB; and how long Cancel takes to end an export halfway through, against a 60 Hz
// frame.
struct BigLogWindow {
    QTemporaryDir folder{QStringLiteral("bench-log-XXXXXX")};
    QString path = folder.filePath(QStringLiteral("rolls.sqlite"));
    std::unique_ptr<RollLog> log;
    std::unique_ptr<RollLogWindow> window;

    explicit BigLogWindow(benchmark::State& state) {
        if (!biglog::fill(path, BigLogPresses)) {
            state.SkipWithError("the big log could not be made");
            return;
        }
        log = std::make_unique<RollLog>(path, qint64{1} << 40);
        window = std::make_unique<RollLogWindow>(*log);
        showExposed(*window);
        while (window->presses().rowCount() == 0) {
            QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        }
    }

    // Exports to the file, calling during() as the export runs; false when it did not finish.
    template <typename During> bool exportTo(const QString& file, During during) {
        bool finished = false;
        const auto connection = QObject::connect(window.get(), &RollLogWindow::exportFinished,
                                                 [&finished] { finished = true; });
        window->startExport(file, LogExport::Format::Csv, false);
        while (!finished) {
            during();
            QApplication::processEvents(QEventLoop::WaitForMoreEvents, 1);
        }
        QObject::disconnect(connection);
        return finished;
    }

    static constexpr int BigLogPresses = 384; // 96 MiB of dice
};

double statusMiB(const char* field) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) {
        return 0;
    }
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(field)) {
            return line.mid(static_cast<qsizetype>(std::strlen(field)))
                       .trimmed()
                       .split(' ')[0]
                       .toDouble() /
                   1024;
        }
    }
    return 0;
}

void ExportBigLog(benchmark::State& state) {
    BigLogWindow big(state);
    if (!big.window) {
        return;
    }
    const QString file = big.folder.filePath(QStringLiteral("export.csv"));
    double growth = 0;
    for (auto _ : state) {
        QFile::remove(file);
        // Writing 5 resets the peak to the memory of the moment.
        QFile clear(QStringLiteral("/proc/self/clear_refs"));
        if (!clear.open(QIODevice::WriteOnly) || clear.write("5") != 1) {
            state.SkipWithError("the peak memory cannot be reset");
            return;
        }
        clear.close();
        const double before = statusMiB("VmRSS:");
        big.exportTo(file, [] {});
        growth = std::max(growth, statusMiB("VmHWM:") - before);
    }
    state.counters["peak_growth_MiB"] = growth;
    state.counters["log_MiB"] = static_cast<double>(QFileInfo(big.path).size()) / (1 << 20);
}
BENCHMARK(ExportBigLog)->Iterations(1)->Unit(benchmark::kMillisecond);

void ExportCancelled(benchmark::State& state) {
    BigLogWindow big(state);
    if (!big.window) {
        return;
    }
    const QString file = big.folder.filePath(QStringLiteral("export.csv"));
    // Cancel is clicked halfway through a whole export's time.
    const auto began = std::chrono::steady_clock::now();
    big.exportTo(file, [] {});
    const auto halfway = (std::chrono::steady_clock::now() - began) / 2;
    QFile::remove(file);
    auto* cancel = child<QPushButton>(*big.window, "cmdCancelExport");
    for (auto _ : state) {
        const auto started = std::chrono::steady_clock::now();
        std::chrono::steady_clock::time_point cancelled{};
        bool clicked = false;
        big.exportTo(file, [&] {
            if (!clicked && std::chrono::steady_clock::now() - started >= halfway) {
                cancelled = std::chrono::steady_clock::now();
                cancel->click();
                clicked = true;
            }
        });
        const std::chrono::duration<double> latency = std::chrono::steady_clock::now() - cancelled;
        if (!clicked || QFileInfo::exists(file)) {
            state.SkipWithError("the export was not cancelled under way");
            return;
        }
        state.SetIterationTime(latency.count());
    }
}
BENCHMARK(ExportCancelled)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

// A logged press of one die with the log at its size limit: each press is one past it.
void BasicPressLoggedFullLog(benchmark::State& state) {
    LoggedOneDie logged(state, FullLogLimit);
    auto* roll = child<QPushButton>(logged.window, "cmdRoll");
    roll->click();
    logged.log.flush();
    fillToLimit(state, logged.log.path(), FullLogLimit);
    countTrims(state, logged.log, [&] { pressRepeatedly(state, logged.window, roll); });
}
BENCHMARK(BasicPressLoggedFullLog);

#ifdef KESTROVANE_BENCH_TABLE
// The table's messages of the largest two-sided press, as the sender makes them on its own
// thread: a webhook's body and a Matrix event, each within its service's limits.
void TableMessages(benchmark::State& state) {
    LogReader::Full full;
    full.press.id = 1;
    full.press.window = QLatin1StringView(presskeys::Special);
    full.press.test = QLatin1StringView(presskeys::Opposed);
    full.press.entries = {{"attribute1", MostDice}, {"attribute2", MostDice}};
    full.press.outcome = {{"winner", 0}, {"successes", 5461}, {"difference", 0}};
    dice::Results rolled(MostDice);
    for (std::size_t i = 0; i < rolled.size(); ++i) {
        rolled[i] = dice::DieResult(i % 7 == 6 ? 9 : i % 6 + 1);
    }
    full.dice = {{QStringLiteral("character1"), rolled}, {QStringLiteral("character2"), rolled}};
    for (auto _ : state) {
        benchmark::DoNotOptimize(TableMessage::webhookBody(full, QStringLiteral("Kestrel")));
        benchmark::DoNotOptimize(TableMessage::matrixBody(full, QStringLiteral("Kestrel")));
    }
}
BENCHMARK(TableMessages)->Unit(benchmark::kMillisecond);

// A press of one die, logged, with posting to a chat server on this machine on and off, and
// on while the table's room is read from a homeserver on this machine that a message floods
// every 2 ms. The servers run on a thread of their own, as servers elsewhere would.
enum class Posting { Off, On, OnRoomRead };
void BasicPressPosted(benchmark::State& state, Posting posting) {
    LoggedOneDie logged(state);
    BasicWindow& window = logged.window;
    RollLog& log = logged.log;
    QThread serverThread;
    auto* receiver = new TableReceiver;
    auto* homeserver = new LocalHomeserver;
    receiver->moveToThread(&serverThread);
    homeserver->moveToThread(&serverThread);
    serverThread.start();
    const QString room = QStringLiteral("!bench:127.0.0.1");
    QMetaObject::invokeMethod(
        receiver,
        [receiver, homeserver, room] {
            receiver->start();
            homeserver->start();
            homeserver->addUser(QStringLiteral("bench"), QStringLiteral("@flood:127.0.0.1"));
            auto* flood = new QTimer(homeserver);
            QObject::connect(flood, &QTimer::timeout, homeserver, [homeserver, room] {
                const qsizetype n = homeserver->events();
                homeserver->inject(room, QJsonObject{{"type", "m.room.message"},
                                                     {"event_id", QStringLiteral("$%1").arg(n)},
                                                     {"sender", "@flood:127.0.0.1"},
                                                     {"origin_server_ts", double(n)},
                                                     {"content", QJsonObject{{"msgtype", "m.text"},
                                                                             {"body", "flood"}}}});
            });
            flood->start(2);
        },
        Qt::BlockingQueuedConnection);
    TableSender sender;
    RoomReader reader;
    QObject::connect(&log, &RollLog::pressKept, &sender, &TableSender::wake);
    if (posting != Posting::Off) {
        log.setPostingTo({QStringLiteral("bench")});
        log.open();
        while (log.path().isEmpty()) {
            QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        }
        sender.setLog(log);
        sender.setDestination(
            {QStringLiteral("bench"), Destination::Kind::Webhook, QStringLiteral("Bench"), {}, {}},
            receiver->url(QStringLiteral("/hook")));
    }
    qint64 read = 0;
    QTemporaryDir home;
    if (posting == Posting::OnRoomRead) {
        QObject::connect(&reader, &RoomReader::entriesRead, &reader,
                         [&read](const QList<RoomEntry>& entries) { read += entries.size(); });
        reader.start({QStringLiteral("room"), Destination::Kind::Matrix, QStringLiteral("Room"),
                      QUrl(homeserver->url()), room},
                     QStringLiteral("bench"), home.filePath(QStringLiteral("room-token.json")));
    }
    pressRepeatedly(state, window, child<QPushButton>(window, "cmdRoll"));
    state.counters["room_messages_read"] = double(read);
    reader.stop();
    QMetaObject::invokeMethod(
        receiver,
        [receiver, homeserver] {
            delete receiver;
            delete homeserver;
        },
        Qt::BlockingQueuedConnection);
    serverThread.quit();
    serverThread.wait();
}
// A logged press waits for its flush to the disk, whose time varies by a fifth from one run to
// the next: fifteen runs of each, interleaved, for their medians.
BENCHMARK_CAPTURE(BasicPressPosted, PostingOff, Posting::Off)->Repetitions(15);
BENCHMARK_CAPTURE(BasicPressPosted, PostingOn, Posting::On)->Repetitions(15);
BENCHMARK_CAPTURE(BasicPressPosted, RoomRead, Posting::OnRoomRead)->Repetitions(15);
#endif

void NormalPressOneDie(benchmark::State& state) {
    dice::RandomSource source(1);
    NormalWindow window(source);
    child<QLineEdit>(window, "txt6")->setText(QStringLiteral("1"));
    pressRepeatedly(state, window, child<QPushButton>(window, "cmdRoll"));
}
BENCHMARK(NormalPressOneDie);

void TestRollPressOpposed(benchmark::State& state, dice::Number dice) {
    dice::RandomSource source(1);
    TestRollWindow window(source);
    child<QLineEdit>(window, "txtOppossed1")->setText(QString::number(dice));
    child<QLineEdit>(window, "txtOppossed2")->setText(QString::number(dice));
    pressRepeatedly(state, window, child<QPushButton>(window, "Command1"));
}
BENCHMARK_CAPTURE(TestRollPressOpposed, MostDice, MostDice);
BENCHMARK_CAPTURE(TestRollPressOpposed, OneDie, dice::Number{1});

void TestRollPressInitiative(benchmark::State& state) {
    dice::RandomSource source(1);
    TestRollWindow window(source);
    child<QRadioButton>(window, "optInitative")->click();
    child<QLineEdit>(window, "txtInitativeDice")->setText(QString::number(MostDice));
    pressRepeatedly(state, window, child<QPushButton>(window, "Command1"));
}
BENCHMARK(TestRollPressInitiative);

// The odds of the largest entries: the engine's figures alone, and the Odds window following
// an entry typed into its roll window, chart and table drawn.
const std::pair<dice::TestKind, std::array<dice::Number, 4>> LargestOdds[] = {
    {dice::TestKind::Success, {MostDice, 4}},
    {dice::TestKind::Contest, {MostDice, MostDice, 4, 5}},
    {dice::TestKind::Open, {MostDice}},
    {dice::TestKind::Initiative, {MostDice}},
};

void Odds(benchmark::State& state, dice::TestKind test) {
    const auto& values =
        std::find_if(std::begin(LargestOdds), std::end(LargestOdds), [test](const auto& odds) {
            return odds.first == test;
        })->second;
    for (auto _ : state) {
        benchmark::DoNotOptimize(dice::OddsOf({test, values}));
    }
}
// The dice needed for one to six successes at 50, 80 and 95%: a target most pools never reach
// often enough is the dearest, since every search runs to the largest pool.
void DiceNeeded(benchmark::State& state, dice::Number target) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(dice::DiceNeededFor(target, 6, {0.5, 0.8, 0.95}));
    }
}
BENCHMARK_CAPTURE(DiceNeeded, Target5, dice::Number{5});
BENCHMARK_CAPTURE(DiceNeeded, Target30, dice::Number{30});
BENCHMARK_CAPTURE(Odds, Success, dice::TestKind::Success);
BENCHMARK_CAPTURE(Odds, Contest, dice::TestKind::Contest);
BENCHMARK_CAPTURE(Odds, Open, dice::TestKind::Open);
BENCHMARK_CAPTURE(Odds, Initiative, dice::TestKind::Initiative);

// The statistics of a million presses as a log holds them: every kind a tenth or more of the
// time, a re-roll after each fourth Basic press. A thousand presses made once are fed over
// and over under new ids and times, so that what is measured is the analysis, not the making.
struct StatisticsPress {
    LoggedPress facts;
    std::vector<LoggedDice> dice;
};
std::vector<StatisticsPress> statisticsPresses() {
    dice::RandomSource source(20270103, 0, [] { return std::uint64_t{1}; });
    std::vector<StatisticsPress> pool;
    const auto add = [&](const char* window, const char* test, QJsonObject entries,
                         std::vector<LoggedDice> dice, bool reroll = false) {
        StatisticsPress p{{}, std::move(dice)};
        p.facts.window = QLatin1StringView(window);
        p.facts.test = QLatin1StringView(test);
        p.facts.entries = std::move(entries);
        p.facts.rerollOf = reroll ? std::optional<qint64>(0) : std::nullopt;
        pool.push_back(std::move(p));
    };
    const auto roll = [&](dice::Number count, int sides, bool open) {
        return dice::RollBatch(source, count, sides, open);
    };
    while (pool.size() < 1000) {
        for (int i = 0; i < 4; ++i) {
            add(presskeys::Basic, "", pressfacts::basicEntries(6, 5),
                {{QString(), roll(6, 6, true)}});
        }
        dice::Results again = pool.back().dice.front().dice;
        dice::RerollFailures(source, 5, again);
        add(presskeys::Basic, "", pressfacts::basicEntries(6, 5), {{QString(), again}}, true);
        add(presskeys::Special, presskeys::Success,
            pressfacts::testEntries({dice::TestKind::Success, {8, 4}}),
            {{QString(), roll(8, 6, true)}});
        add(presskeys::Special, presskeys::Opposed,
            pressfacts::testEntries({dice::TestKind::Opposed, {5, 4}}),
            {{QStringLiteral("character1"), roll(5, 6, true)},
             {QStringLiteral("character2"), roll(4, 6, true)}});
        dice::NormalEntries normal{};
        normal[2] = 2;
        normal[6] = 1;
        add(presskeys::Normal, "", pressfacts::normalEntries(normal, false),
            {{QStringLiteral("d6"), roll(2, 6, false)},
             {QStringLiteral("d20"), roll(1, 20, false)}});
        add(presskeys::Special, presskeys::Initiative,
            pressfacts::testEntries({dice::TestKind::Initiative, {3}}),
            {{QString(), roll(3, 6, false)}});
        add(presskeys::Character, presskeys::NamedTest,
            {{"character", "Ana"}, {"test", "Pistols"}, {"dice", 7}, {"target", 4}},
            {{QString(), roll(7, 6, true)}});
    }
    return pool;
}
constexpr qint64 MillionPresses = 1000000;
void feedPresses(statistics::LuckFigures& figures, std::vector<StatisticsPress>& pool, qint64 from,
                 qint64 count) {
    const QDateTime start = QDateTime::fromSecsSinceEpoch(1798830000, Qt::UTC);
    for (qint64 id = from; id < from + count; ++id) {
        StatisticsPress& p = pool[static_cast<std::size_t>(id % 1000)];
        p.facts.id = id;
        p.facts.at = start.addSecs(id);
        if (p.facts.rerollOf) {
            p.facts.rerollOf = id - 1;
        }
        figures.add(p.facts, p.dice);
    }
}
// What the Statistics window shows: the figures, their exact chances and each die's test.
void readFigures(const statistics::LuckFigures& figures) {
    benchmark::DoNotOptimize(figures.successTails());
    benchmark::DoNotOptimize(figures.totalTails());
    benchmark::DoNotOptimize(figures.faces());
}
void StatisticsMillionPresses(benchmark::State& state) {
    std::vector<StatisticsPress> pool = statisticsPresses();
    for (auto _ : state) {
        statistics::LuckFigures figures(statisticsEverything());
        feedPresses(figures, pool, 1, MillionPresses);
        readFigures(figures);
    }
}
BENCHMARK(StatisticsMillionPresses)->Unit(benchmark::kMillisecond);
// One press more on a million whose figures are shown: its dice counted, then every figure and
// chance brought up to date.
void StatisticsOnePressMore(benchmark::State& state) {
    std::vector<StatisticsPress> pool = statisticsPresses();
    statistics::LuckFigures figures(statisticsEverything());
    feedPresses(figures, pool, 1, MillionPresses);
    readFigures(figures);
    qint64 next = MillionPresses + 1;
    for (auto _ : state) {
        feedPresses(figures, pool, next++, 1);
        readFigures(figures);
    }
}
BENCHMARK(StatisticsOnePressMore)->Unit(benchmark::kMillisecond);
// The exact total of a million d100, the widest sum the statistics work out.
void StatisticsMillionD100(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(dice::DiceSumSpread(1000000, 100));
    }
}
BENCHMARK(StatisticsMillionD100)->Unit(benchmark::kMillisecond);
// The same million presses read from a roll log as the Statistics window's job reads them, a
// batch at a time, each press with its dice. The log is made once: ten presses recorded, then
// copied by SQL (the copies name no press they re-roll, and read as fresh presses).
QString millionPressLog() {
    static QTemporaryDir folder;
    static const QString path = [] {
        const QString file = folder.filePath(QStringLiteral("statistics.sqlite"));
        std::vector<StatisticsPress> pool = statisticsPresses();
        {
            RollLog log(file, qint64{1} << 40);
            log.setKeepWait(std::chrono::seconds(60));
            for (std::size_t i = 0; i < 10; ++i) {
                const StatisticsPress& p = pool[i];
                PressRecord press{p.facts.window,
                                  p.facts.test,
                                  p.facts.entries,
                                  {},
                                  false,
                                  p.facts.rerollOf.has_value(),
                                  {}};
                for (const LoggedDice& group : p.dice) {
                    press.dice.push_back({group.label, group.dice});
                }
                if (!log.record(press)) {
                    return QString();
                }
            }
        }
        return biglog::copyUntil(file, 10, MillionPresses) ? file : QString();
    }();
    return path;
}

void StatisticsMillionPressLog(benchmark::State& state) {
    const QString path = millionPressLog();
    if (path.isEmpty()) {
        state.SkipWithError("the log could not be made");
        return;
    }
    for (auto _ : state) {
        LogReader reader(path);
        statistics::LuckFigures figures(statisticsEverything());
        qint64 after = 0;
        qint64 read = 0;
        for (;;) {
            const std::vector<LogReader::Full> batch = reader.factsBatch(after, 4096);
            if (batch.empty()) {
                break;
            }
            for (const LogReader::Full& press : batch) {
                figures.add(press.press, press.dice);
            }
            after = batch.back().press.id;
            read += static_cast<qint64>(batch.size());
        }
        readFigures(figures);
        if (read != MillionPresses) {
            state.SkipWithError("the log does not hold a million presses");
            return;
        }
    }
}
BENCHMARK(StatisticsMillionPressLog)->Unit(benchmark::kMillisecond);

void OddsWindowFollows(benchmark::State& state, const char* option, const char* box) {
    dice::RandomSource source(1);
    TestRollWindow window(source);
    child<QRadioButton>(window, option)->click();
    if (std::string(option) == "optContest") {
        for (const char* entry : {"txtContestAtt1", "txtContestAtt2"}) {
            child<QLineEdit>(window, entry)->setText(QString::number(MostDice));
        }
        child<QLineEdit>(window, "txtContestTar1")->setText(QStringLiteral("4"));
        child<QLineEdit>(window, "txtContestTar2")->setText(QStringLiteral("5"));
    }
    auto* odds = new OddsWindow(window);
    showExposed(*odds);
    QLineEdit* typed = child<QLineEdit>(window, box);
    // Each keystroke changes the entry between two of the largest counts.
    bool odd = false;
    for (auto _ : state) {
        typed->setText(QString::number(odd ? MostDice : MostDice - 1));
        odd = !odd;
        QApplication::processEvents();
        QGuiApplication::sync();
    }
}
BENCHMARK_CAPTURE(OddsWindowFollows, Contest, "optContest", "txtContestAtt1");
BENCHMARK_CAPTURE(OddsWindowFollows, Initiative, "optInitative", "txtInitativeDice");

// Start-up as a player waits for it: a whole new process, from its start to the first paint
// of its window, with its resident memory at that moment. The program's start up to the main
// menu is measured against a bare Qt program that shows one button, and against a Qt program
// that draws the same main menu and nothing else: the first ratio is what a player waits for
// beyond Qt, the second what the program adds beyond drawing its design's window.
void StartUp(benchmark::State& state, const char* what, const char* binary) {
    const QString probe = QCoreApplication::applicationDirPath() + u'/' + QLatin1String(binary);
    double residentKiB = 0;
    for (auto _ : state) {
        QProcess process;
        const auto started = std::chrono::steady_clock::now();
        process.start(probe, {QString::fromLatin1(what)});
        if (!process.waitForReadyRead(30000)) {
            state.SkipWithError("the start-up probe did not report");
            break;
        }
        const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - started;
        state.SetIterationTime(elapsed.count());
        residentKiB += process.readAllStandardOutput().trimmed().toDouble();
        process.waitForFinished();
    }
    state.counters["rss_KiB"] = benchmark::Counter(residentKiB, benchmark::Counter::kAvgIterations);
}
// A start is a whole process of some 50 ms: two seconds of them in each repetition keep the
// noise of single starts out of its median.
BENCHMARK_CAPTURE(StartUp, MainMenu, "menu", "kestrovane_startup_probe")
    ->UseManualTime()
    ->MinTime(2)
    ->Unit(benchmark::kMillisecond);
// The one-button window in the binary that links the whole program, and in one that links Qt
// Widgets alone: the second is the bare baseline; the first shows what linking costs. The main
// menu drawn by a binary that is nothing else shows what the design's window costs by itself.
BENCHMARK_CAPTURE(StartUp, BareWindow, "bare", "kestrovane_startup_probe")
    ->UseManualTime()
    ->MinTime(2)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(StartUp, BareBinary, "bare", "kestrovane_bare_probe")
    ->UseManualTime()
    ->MinTime(2)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(StartUp, MenuAlone, "menu-alone", "kestrovane_menu_alone_probe")
    ->UseManualTime()
    ->MinTime(2)
    ->Unit(benchmark::kMillisecond);

// A roll window's first paint, from the press of its button in the main menu, in a whole new
// process of the program: what a player waits for as the window opens, against a 60 Hz frame.
// The companions load in the moment after it, and are counted as loaded or not by then. Run it
// under a window manager (openbox) to see what a desktop does: the manager's mapping delays the
// window system's call for the paint, and a load begun as the window is shown comes before it,
// where on a bare X server the paint comes first either way.
void RollWindowOpens(benchmark::State& state) {
    const QString probe =
        QCoreApplication::applicationDirPath() + QStringLiteral("/kestrovane_startup_probe");
    double residentKiB = 0;
    double loaded = 0;
    for (auto _ : state) {
        QProcess process;
        process.start(probe, {QStringLiteral("roll-window")});
        if (!process.waitForFinished(30000)) {
            state.SkipWithError("the start-up probe did not report");
            break;
        }
        const QStringList reported =
            QString::fromLatin1(process.readAllStandardOutput()).simplified().split(u' ');
        if (reported.size() != 3) {
            state.SkipWithError("the start-up probe did not report");
            break;
        }
        residentKiB += reported[0].toDouble();
        state.SetIterationTime(reported[1].toDouble());
        loaded += reported[2].toDouble();
    }
    state.counters["rss_KiB"] = benchmark::Counter(residentKiB, benchmark::Counter::kAvgIterations);
    state.counters["companions_loaded"] =
        benchmark::Counter(loaded, benchmark::Counter::kAvgIterations);
}
// Each start is some 50 ms of a whole process, of which a few are measured: forty starts in
// each repetition, not as many as two seconds of measured time would take.
BENCHMARK(RollWindowOpens)->UseManualTime()->Iterations(40)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char* argv[]) {
    // make bench runs on an X server; without a display the windows are drawn offscreen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
        qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    appearance::apply(app);
    // The machine's noise moves single runs by several percent: the median of five stands,
    // with the runs of all benchmarks shuffled together, so that a slow spell of the machine
    // falls on a yardstick as often as on what it measures.
    std::vector<char*> args(argv, argv + argc);
    std::string repetitions = "--benchmark_repetitions=5";
    std::string aggregates = "--benchmark_report_aggregates_only=true";
    std::string interleaving = "--benchmark_enable_random_interleaving=true";
    args.insert(args.begin() + 1, {repetitions.data(), aggregates.data(), interleaving.data()});
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    const double all = MostDice * 8.0;
    const std::string Frame = RatioReporter::Frame;
    const std::string MainMenu = "StartUp/MainMenu/min_time:2.000/manual_time";
    const std::string BareWindow = "StartUp/BareWindow/min_time:2.000/manual_time";
    const std::string BareBinary = "StartUp/BareBinary/min_time:2.000/manual_time";
    const std::string MenuAlone = "StartUp/MenuAlone/min_time:2.000/manual_time";
    const std::string ExportBound = "64 MiB above the open window";
    RatioReporter reporter({
        {"RollBatchOpenD6", "MtDraws/OpenD6", 0.6, MostDice},
        {"RollBatchOpenD6", "EngineDrawsOpenD6", 1.5, MostDice},
        {"RollBatchAllKindsOpen", "MtDraws/AllKindsOpen", 0.6, all},
        {"BasicPress/MostDice", Frame, 0.25, MostDice},
        {"NormalPressAllKinds/Plain", Frame, 0.25, all},
        {"NormalPressAllKinds/Logged", Frame, 0.25, all},
        {"NormalPressAllKinds/LoggedFullLog", Frame, 0.25, all},
        {"NormalPressAllKinds/LoggedFullLog", Frame, 0.25, 0, "p95"},
        {"Odds/Success", Frame, 1.0},
        {"DiceNeeded/Target5", Frame, 0.1},
        {"DiceNeeded/Target30", Frame, 0.1},
        {"Odds/Contest", Frame, 1.0},
        {"Odds/Open", Frame, 1.0},
        {"Odds/Initiative", Frame, 1.0},
        {"StatisticsMillionPresses", Frame, 120.0},
        {"StatisticsOnePressMore", Frame, 1.0},
        {"StatisticsMillionD100", Frame, 30.0},
        {"StatisticsMillionPressLog", Frame, 120.0},
        {"OddsWindowFollows/Contest", Frame, 1.0},
        {"OddsWindowFollows/Initiative", Frame, 1.0},
        {"TestRollPressOpposed/MostDice", Frame, 0.25, 2.0 * MostDice},
        {"TestRollPressInitiative", Frame, 0.25, MostDice},
        {"BasicPress/OneDie", Frame, 0.05},
        {"BasicPressLogged/LogOpen", "BasicPressLogged/LogClosed", 1.2},
        {"BasicPressLoggedFullLog", Frame, 0.05},
        {"BasicPressLoggedFullLog", Frame, 0.05, 0, "p95"},
#ifdef KESTROVANE_BENCH_TABLE
        {"BasicPressPosted/PostingOn/repeats:15", "BasicPressPosted/PostingOff/repeats:15", 1.05},
        {"BasicPressPosted/RoomRead/repeats:15", "BasicPressPosted/PostingOn/repeats:15", 1.05},
        {"TableMessages", Frame, 0.25},
#endif
        {"ExportBigLog/iterations:1", ExportBound, 1.0, 0, "peak_growth_MiB"},
        {"ExportCancelled/iterations:3/manual_time", Frame, 6.0},
        {"NormalPressOneDie", Frame, 0.05},
        {"TestRollPressOpposed/OneDie", Frame, 0.05},
        {MainMenu, BareBinary, 1.10},
        {MainMenu, BareBinary, 1.10, 0, "rss_KiB"},
        {MainMenu, MenuAlone, 1.10},
        {MainMenu, MenuAlone, 1.10, 0, "rss_KiB"},
        {MenuAlone, BareBinary, 1.10},
        {MenuAlone, BareBinary, 1.10, 0, "rss_KiB"},
        {BareWindow, BareBinary, 1.05},
        {BareWindow, BareBinary, 1.05, 0, "rss_KiB"},
        {"RollWindowOpens/iterations:40/manual_time", Frame, 1.0},
    });
    reporter.addBound(ExportBound, "peak_growth_MiB", 64);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
