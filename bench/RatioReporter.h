#pragma once

#include <benchmark/benchmark.h>

#include <iomanip>
#include <map>
#include <string>
#include <utility>
#include <vector>

// Reports every benchmark as usual, then each measured case as a ratio to its baseline: a
// case of the same run, which holds on a slow machine as well as on a fast one, or a 60 Hz
// frame, for what a player waits for. Each ratio comes with its target and, where the case
// rolls dice, its time per die.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    // The baseline of what a player waits for: one frame of a 60 Hz screen.
    static constexpr const char* Frame = "60 Hz frame";

    struct Ratio {
        std::string measured;
        std::string baseline;
        double target;
        // Dice of one iteration of the measured case, for its time per die; 0 for none.
        double dice = 0;
        // The counter compared, or empty for the time.
        std::string counter = {};
    };

    explicit RatioReporter(std::vector<Ratio> ratios)
        : m_ratios(std::move(ratios)) {
        m_values[key(Frame, {})] = 1.0 / 60;
    }

    // A fixed baseline: a bound in the unit of a measured case's counter.
    void addBound(const std::string& name, const std::string& counter, double value) {
        m_values[key(name, counter)] = value;
    }

    void ReportRuns(const std::vector<Run>& runs) override {
        // With repetitions, the median of each case stands for it.
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name != "median") {
                continue;
            }
            const bool first = run.run_type == Run::RT_Iteration;
            const std::string name = run.run_name.str();
            record(key(name, {}),
                   run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit),
                   first);
            for (const auto& [counter, value] : run.counters) {
                record(key(name, counter), value.value, first);
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }

    void Finalize() override {
        ConsoleReporter::Finalize();
        auto& out = GetOutputStream();
        out << "\nRatios to their baselines (same run):\n" << std::fixed;
        for (const Ratio& ratio : m_ratios) {
            const auto m = m_values.find(key(ratio.measured, ratio.counter));
            // A frame is the baseline of a counter in seconds too, such as a press's p95.
            const auto b = m_values.find(
                key(ratio.baseline, ratio.baseline == Frame ? std::string() : ratio.counter));
            if (m == m_values.end() || b == m_values.end() || b->second <= 0) {
                continue;
            }
            const double value = m->second / b->second;
            const std::string what = ratio.counter.empty() ? "" : " (" + ratio.counter + ")";
            out << "  " << std::left << std::setw(64)
                << (shown(ratio.measured) + " / " + shown(ratio.baseline) + what) << std::right
                << std::setprecision(3) << std::setw(7) << value
                << "  (target <= " << std::setprecision(2) << ratio.target << ", "
                << (value <= ratio.target ? "met" : "MISSED") << ")";
            if (ratio.dice > 0) {
                out << "  " << std::setprecision(2) << std::setw(8) << m->second * 1e9 / ratio.dice
                    << " ns per die";
            }
            out << "\n";
        }
    }

private:
    // A case's name without the run settings that Google Benchmark adds to it.
    static std::string shown(std::string name) {
        for (const std::string setting : {"/min_time:", "/manual_time"}) {
            if (const auto at = name.find(setting); at != std::string::npos) {
                name.erase(at, name.find('/', at + 1) - at);
            }
        }
        return name;
    }

    static std::string key(const std::string& name, const std::string& counter) {
        return counter.empty() ? name : name + "#" + counter;
    }

    // A median replaces the value of a single run; without repetitions, the first run stands.
    void record(const std::string& name, double value, bool single) {
        if (single) {
            m_values.try_emplace(name, value);
        } else {
            m_values[name] = value;
        }
    }

    std::vector<Ratio> m_ratios;
    // Seconds of each case, and each counter's value, by key().
    std::map<std::string, double> m_values;
};
