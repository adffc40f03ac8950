// Speed of the dice engine and of a press in each roll window with the largest counts, each
// against a yardstick measured in the same run: raw std::mt19937_64 draws, as many as the
// press's dice take on average.
#include "Appearance.h"
#include "Dice.h"
#include "RandomSource.h"
#include "RatioReporter.h"
#include "basic/BasicWindow.h"
#include "normal/NormalWindow.h"
#include "testroll/TestRollWindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QWindow>

#include <benchmark/benchmark.h>

#include <numeric>
#include <random>
#include <string>
#include <sys/resource.h>
#include <vector>

namespace {

constexpr dice::Number MostDice = 32767;
constexpr std::array NormalSides{2, 4, 6, 8, 10, 12, 20, 100};

// An open-ended die of s sides takes s / (s - 1) draws on average.
constexpr double drawsOpenEnded(int sides) {
    return MostDice * static_cast<double>(sides) / (sides - 1);
}
const double DrawsOpenD6 = drawsOpenEnded(6);
const double DrawsAllKindsOpen =
    std::accumulate(NormalSides.begin(), NormalSides.end(), 0.0,
                    [](double sum, int sides) { return sum + drawsOpenEnded(sides); });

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

// Presses of Roll as a player sees them: the click, then one repaint of the whole window.
// The first press is made before timing, so the measured presses are second and later ones;
// the page faults they take are reported per press.
void showExposed(QWidget& window) {
    window.show();
    // A window paints only once the platform has exposed it.
    while (!window.windowHandle() || !window.windowHandle()->isExposed()) {
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
    }
    QApplication::processEvents();
}

// What the repaint in each press costs alone, with nothing changed: the floor under any press
// of that window. The client area paints all of its pixels, so the window's repaint leaves it
// alone unless something in it changed.
template <typename Window> void WindowRepaint(benchmark::State& state) {
    dice::RandomSource source(1);
    Window window(source);
    showExposed(window);
    for (auto _ : state) {
        window.repaint();
    }
}
BENCHMARK(WindowRepaint<BasicWindow>);
BENCHMARK(WindowRepaint<NormalWindow>);
BENCHMARK(WindowRepaint<TestRollWindow>);

// Every control of the client area drawn again, as when the window is first shown.
template <typename Window> void ClientRedraw(benchmark::State& state) {
    dice::RandomSource source(1);
    Window window(source);
    showExposed(window);
    for (auto _ : state) {
        window.centralWidget()->repaint();
    }
}
BENCHMARK(ClientRedraw<BasicWindow>);
BENCHMARK(ClientRedraw<NormalWindow>);
BENCHMARK(ClientRedraw<TestRollWindow>);

void pressRepeatedly(benchmark::State& state, QWidget& window, QPushButton* roll) {
    showExposed(window);
    roll->click();
    window.repaint();
    const long faultsBefore = minorFaults();
    for (auto _ : state) {
        roll->click();
        window.repaint();
    }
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

void NormalPressAllKinds(benchmark::State& state) {
    dice::RandomSource source(1);
    NormalWindow window(source);
    for (const char* box : {"txt2", "txt4", "txt6", "txt8", "txt10", "txt12", "txt20", "txt100"}) {
        child<QLineEdit>(window, box)->setText(QString::number(MostDice));
    }
    child<QCheckBox>(window, "chkReroll")->setChecked(true);
    pressRepeatedly(state, window, child<QPushButton>(window, "cmdRoll"));
}
BENCHMARK(NormalPressAllKinds);

void TestRollPressOpposed(benchmark::State& state) {
    dice::RandomSource source(1);
    TestRollWindow window(source);
    child<QLineEdit>(window, "txtOppossed1")->setText(QString::number(MostDice));
    child<QLineEdit>(window, "txtOppossed2")->setText(QString::number(MostDice));
    pressRepeatedly(state, window, child<QPushButton>(window, "Command1"));
}
BENCHMARK(TestRollPressOpposed);

void TestRollPressInitiative(benchmark::State& state) {
    dice::RandomSource source(1);
    TestRollWindow window(source);
    child<QRadioButton>(window, "optInitative")->click();
    child<QLineEdit>(window, "txtInitativeDice")->setText(QString::number(MostDice));
    pressRepeatedly(state, window, child<QPushButton>(window, "Command1"));
}
BENCHMARK(TestRollPressInitiative);

} // namespace

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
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
    RatioReporter reporter({
        {"RollBatchOpenD6", "MtDraws/OpenD6", 0.6, MostDice},
        {"RollBatchOpenD6", "EngineDrawsOpenD6", 1.5, MostDice},
        {"RollBatchAllKindsOpen", "MtDraws/AllKindsOpen", 0.6, all},
        {"BasicPress/MostDice", "MtDraws/OpenD6", 1.0, MostDice},
        {"BasicPress/OneDie", "MtDraws/OpenD6", 0.4, 1},
        {"NormalPressAllKinds", "MtDraws/AllKindsOpen", 1.0, all},
        {"TestRollPressOpposed", "MtDraws/TwoOpenD6", 1.0, 2.0 * MostDice},
        {"TestRollPressInitiative", "MtDraws/PlainD6", 1.0, MostDice},
    });
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
