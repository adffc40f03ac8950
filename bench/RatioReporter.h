#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

// Reports every benchmark as usual, then each measured case as a ratio to its baseline from
// the same run, which holds on a slow machine as well as on a fast one.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    // Pairs of (case, baseline), by benchmark name.
    explicit RatioReporter(std::vector<std::pair<std::string, std::string>> pairs)
        : m_pairs(std::move(pairs)) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            m_seconds[run.benchmark_name()] = run.GetAdjustedRealTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }

    void Finalize() override {
        ConsoleReporter::Finalize();
        auto& out = GetOutputStream();
        out << "\nRatios to their baselines (same run):\n";
        for (const auto& [measured, baseline] : m_pairs) {
            const auto m = m_seconds.find(measured);
            const auto b = m_seconds.find(baseline);
            if (m == m_seconds.end() || b == m_seconds.end() || b->second <= 0) {
                continue;
            }
            out << "  " << measured << " / " << baseline << " = " << m->second / b->second << "\n";
        }
    }

private:
    std::vector<std::pair<std::string, std::string>> m_pairs;
    std::map<std::string, double> m_seconds;
};
