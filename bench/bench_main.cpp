// Speed of the dice engine and of a press in each roll window with the largest counts, each
// against a baseline measured in the same run.
#include "Appearance.h"
#include "BasicRoll.h"
#include "Dice.h"
#include "RandomSource.h"
#include "RatioReporter.h"
#include "basic/BasicWindow.h"
#include "normal/NormalWindow.h"
#include "testroll/TestRollWindow.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <benchmark/benchmark.h>

namespace {

constexpr dice::Number MostDice = 32767;

template <typename T> T* child(QWidget& window, const char* name) {
    return window.findChild<T*>(QLatin1String(name));
}

// Raw 64-bit draws of the generator, as many as the dice of a batch.
void RawDraws(benchmark::State& state) {
    dice::RandomSource source(1);
    for (auto _ : state) {
        std::uint64_t sum = 0;
        for (int i = 0; i < MostDice; ++i) {
            sum += source();
        }
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(RawDraws);

void RollBatchOpenD6(benchmark::State& state) {
    dice::RandomSource source(1);
    for (auto _ : state) {
        source.Reseed();
        benchmark::DoNotOptimize(dice::RollBatch(source, MostDice, 6, true));
    }
}
BENCHMARK(RollBatchOpenD6);

void RollBatchPlainD6(benchmark::State& state) {
    dice::RandomSource source(1);
    for (auto _ : state) {
        source.Reseed();
        benchmark::DoNotOptimize(dice::RollBatch(source, MostDice, 6, false));
    }
}
BENCHMARK(RollBatchPlainD6);

// Two open-ended batches of 32767, as an opposed test rolls.
void RollBatchTwiceOpenD6(benchmark::State& state) {
    dice::RandomSource source(1);
    for (auto _ : state) {
        source.Reseed();
        benchmark::DoNotOptimize(dice::RollBatch(source, MostDice, 6, true));
        benchmark::DoNotOptimize(dice::RollBatch(source, MostDice, 6, true));
    }
}
BENCHMARK(RollBatchTwiceOpenD6);

// The eight kinds of the Normal window, 32767 each, open-ended.
void RollBatchAllKindsOpen(benchmark::State& state) {
    dice::RandomSource source(1);
    for (auto _ : state) {
        source.Reseed();
        for (const int sides : {2, 4, 6, 8, 10, 12, 20, 100}) {
            benchmark::DoNotOptimize(dice::RollBatch(source, MostDice, sides, true));
        }
    }
}
BENCHMARK(RollBatchAllKindsOpen);

// A press of Roll on screen, with the events it leaves behind (layout and painting) handled.
void press(QPushButton* button) {
    button->click();
    QApplication::processEvents();
}

void BasicPress(benchmark::State& state) {
    dice::RandomSource source(1);
    BasicWindow window(source);
    window.show();
    child<QLineEdit>(window, "txtNumDice")->setText(QString::number(MostDice));
    QPushButton* roll = child<QPushButton>(window, "cmdRoll");
    for (auto _ : state) {
        press(roll);
    }
}
BENCHMARK(BasicPress);

void NormalPressAllKinds(benchmark::State& state) {
    dice::RandomSource source(1);
    NormalWindow window(source);
    window.show();
    for (const char* box : {"txt2", "txt4", "txt6", "txt8", "txt10", "txt12", "txt20", "txt100"}) {
        child<QLineEdit>(window, box)->setText(QString::number(MostDice));
    }
    child<QCheckBox>(window, "chkReroll")->setChecked(true);
    QPushButton* roll = child<QPushButton>(window, "cmdRoll");
    for (auto _ : state) {
        press(roll);
    }
}
BENCHMARK(NormalPressAllKinds);

void TestRollPressOpposed(benchmark::State& state) {
    dice::RandomSource source(1);
    TestRollWindow window(source);
    window.show();
    child<QLineEdit>(window, "txtOppossed1")->setText(QString::number(MostDice));
    child<QLineEdit>(window, "txtOppossed2")->setText(QString::number(MostDice));
    QPushButton* roll = child<QPushButton>(window, "Command1");
    for (auto _ : state) {
        press(roll);
    }
}
BENCHMARK(TestRollPressOpposed);

void TestRollPressInitiative(benchmark::State& state) {
    dice::RandomSource source(1);
    TestRollWindow window(source);
    window.show();
    child<QRadioButton>(window, "optInitative")->click();
    child<QLineEdit>(window, "txtInitativeDice")->setText(QString::number(MostDice));
    QPushButton* roll = child<QPushButton>(window, "Command1");
    for (auto _ : state) {
        press(roll);
    }
}
BENCHMARK(TestRollPressInitiative);

} // namespace

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    appearance::apply(app);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter({{"RollBatchOpenD6", "RawDraws"},
                            {"BasicPress", "RollBatchOpenD6"},
                            {"NormalPressAllKinds", "RollBatchAllKindsOpen"},
                            {"TestRollPressOpposed", "RollBatchTwiceOpenD6"},
                            {"TestRollPressInitiative", "RollBatchPlainD6"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
