#include "bench/BenchGoals.h"

#include <unistd.h>

#include <cstdio>

namespace {

std::string keyOf(const benchmark::BenchmarkReporter::Run& run) {
    const std::string& args = run.run_name.args;
    return run.run_name.function_name + (args.empty() ? "" : "/" + args);
}

}  // namespace

BenchGoals::BenchGoals(std::vector<Goal> goals)
    : ConsoleReporter(::isatty(STDOUT_FILENO) ? OO_ColorTabular : OO_Tabular),
      m_goals(std::move(goals)) {}

void BenchGoals::ReportRuns(const std::vector<Run>& runs) {
    for (const Run& run : runs) {
        if (run.error_occurred) continue;
        const bool single = run.run_type == Run::RT_Iteration && run.repetitions <= 1;
        const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
        if (!single && !median) continue;
        const std::string key = keyOf(run);
        m_values[key] = run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
        for (const auto& [name, counter] : run.counters) m_values[key + "#" + name] = counter.value;
    }
    ConsoleReporter::ReportRuns(runs);
}

bool BenchGoals::report() const {
    bool allMet = true;
    for (const Goal& goal : m_goals) {
        const std::string suffix = goal.counter ? std::string("#") + goal.counter : "";
        const auto measured = m_values.find(goal.measured + suffix);
        const auto baseline = m_values.find(goal.baseline + suffix);
        if (measured == m_values.end() || baseline == m_values.end()) continue;
        const double ratio = measured->second / baseline->second;
        const bool met = ratio <= goal.atMost;
        allMet = allMet && met;
        // Times in milliseconds, counters as they are.
        const double scale = goal.counter ? 1.0 : 1e3;
        std::printf("goal: %s: %.3gx (%.3f %s against %.3f), at most %gx: %s\n", goal.what, ratio,
                    measured->second * scale, goal.counter ? goal.counter : "ms",
                    baseline->second * scale, goal.atMost, met ? "met" : "MISSED");
    }
    return allMet;
}
