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
        m_seconds[keyOf(run)] =
            run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
    }
    ConsoleReporter::ReportRuns(runs);
}

bool BenchGoals::report() const {
    bool allMet = true;
    for (const Goal& goal : m_goals) {
        const auto measured = m_seconds.find(goal.measured);
        const auto baseline = m_seconds.find(goal.baseline);
        if (measured == m_seconds.end() || baseline == m_seconds.end()) continue;
        const double ratio = measured->second / baseline->second;
        const bool met = ratio <= goal.atMost;
        allMet = allMet && met;
        std::printf("goal: %s: %.2fx (%.3f ms against %.3f ms), at most %.1fx: %s\n", goal.what,
                    ratio, measured->second * 1e3, baseline->second * 1e3, goal.atMost,
                    met ? "met" : "MISSED");
    }
    return allMet;
}
