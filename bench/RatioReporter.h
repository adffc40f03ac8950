#pragma once

#include <benchmark/benchmark.h>

#include <iomanip>
#include <map>
#include <string>
#include <utility>
#include <vector>

// Reports every benchmark as usual, then each measured case as a ratio to its baseline from
// the same run, which holds on a slow machine as well as on a fast one, next to its target and
// its time per die.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    struct Ratio {
        std::string measured;
        std::string baseline;
        double target;
        // Dice of one iteration of the measured case, for its time per die.
        double dice;
    };

    explicit RatioReporter(std::vector<Ratio> ratios)
        : m_ratios(std::move(ratios)) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        // With repetitions, the median of each case stands for it.
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Iteration) {
                m_seconds.try_emplace(run.run_name.str(), run.GetAdjustedRealTime());
            } else if (run.aggregate_name == "median") {
                m_seconds[run.run_name.str()] = run.GetAdjustedRealTime();
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }

    void Finalize() override {
        ConsoleReporter::Finalize();
        auto& out = GetOutputStream();
        out << "\nRatios to their baselines (same run):\n" << std::fixed;
        for (const Ratio& ratio : m_ratios) {
            const auto m = m_seconds.find(ratio.measured);
            const auto b = m_seconds.find(ratio.baseline);
            if (m == m_seconds.end() || b == m_seconds.end() || b->second <= 0) {
                continue;
            }
            const double value = m->second / b->second;
            out << "  " << std::left << std::setw(56) << (ratio.measured + " / " + ratio.baseline)
                << std::right << std::setprecision(3) << std::setw(7) << value
                << "  (target <= " << std::setprecision(2) << ratio.target << ", "
                << (value <= ratio.target ? "met" : "MISSED") << ")  " << std::setprecision(2)
                << std::setw(8) << m->second / ratio.dice << " ns per die\n";
        }
    }

private:
    std::vector<Ratio> m_ratios;
    std::map<std::string, double> m_seconds;
};
