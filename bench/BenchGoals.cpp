#include "bench/BenchGoals.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <set>

namespace {

// What the library appends to a benchmark's name and arguments ("/repeats:5",
// "/iterations:1", ...), so that a filter names one benchmark whatever its settings.
constexpr const char* kSettingSuffixes = "(/[a-z_]+:[^/]*)*$";

std::string keyOfRun(const benchmark::BenchmarkReporter::Run& run) {
    const std::string& args = run.run_name.args;
    return run.run_name.function_name + (args.empty() ? "" : "/" + args);
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) * 0.5;
}

}  // namespace

BenchGoals::BenchGoals(std::vector<Goal> goals)
    : ConsoleReporter(::isatty(STDOUT_FILENO) ? OO_ColorTabular : OO_Tabular),
      m_goals(std::move(goals)) {}

std::string BenchGoals::keyOf(const Goal& goal, const char* name) const {
    return goal.counter ? std::string(name) + "#" + goal.counter : std::string(name);
}

BenchGoals::Samples BenchGoals::runOnce(const std::string& name, const std::string& key) {
    const size_t before = m_values[key].size();
    benchmark::RunSpecifiedBenchmarks(this, "^" + name + kSettingSuffixes);
    const Samples& values = m_values[key];
    return Samples(values.begin() + static_cast<std::ptrdiff_t>(before), values.end());
}

void BenchGoals::run() {
    m_pairs.assign(m_goals.size(), {});
    for (size_t index = 0; index < m_goals.size(); ++index) {
        const Goal& goal = m_goals[index];
        Pair& pair = m_pairs[index];
        for (int repetition = 0; repetition < kRepetitions; ++repetition) {
            // Each takes the first turn every other time, so that neither always follows the
            // other.
            const bool measuredFirst = repetition % 2 == 0;
            auto runMeasured = [&] {
                const Samples got = runOnce(goal.measured, keyOf(goal, goal.measured));
                pair.measured.insert(pair.measured.end(), got.begin(), got.end());
            };
            auto runBaseline = [&] {
                const Samples got = runOnce(goal.baseline, keyOf(goal, goal.baseline));
                pair.baseline.insert(pair.baseline.end(), got.begin(), got.end());
            };
            if (measuredFirst) {
                runMeasured();
                runBaseline();
            } else {
                runBaseline();
                runMeasured();
            }
        }
    }
    runOthersOnce();
}

void BenchGoals::runOthersOnce() {
    std::set<std::string> named;
    for (const Goal& goal : m_goals) {
        named.insert(goal.measured);
        named.insert(goal.baseline);
    }
    std::string alternatives;
    for (const std::string& name : named) alternatives += (alternatives.empty() ? "" : "|") + name;
    // A leading "-" makes the library run everything the pattern does not match.
    benchmark::RunSpecifiedBenchmarks(this, "-^(" + alternatives + ")" + kSettingSuffixes);
}

void BenchGoals::runFiltered() {
    benchmark::RunSpecifiedBenchmarks(this);
}

bool BenchGoals::ReportContext(const Context& context) {
    // Once for the whole program, however many runs it makes.
    if (m_contextShown) return true;
    m_contextShown = true;
    return ConsoleReporter::ReportContext(context);
}

void BenchGoals::ReportRuns(const std::vector<Run>& runs) {
    // Repetitions reported one by one are kept one by one; when the library reports only their
    // aggregates, the median stands for them.
    std::set<std::string> repeated;
    for (const Run& run : runs) {
        if (!run.error_occurred && run.run_type == Run::RT_Iteration)
            repeated.insert(keyOfRun(run));
    }
    for (const Run& run : runs) {
        if (run.error_occurred) continue;
        const std::string key = keyOfRun(run);
        const bool single = run.run_type == Run::RT_Iteration;
        const bool medianOnly = run.run_type == Run::RT_Aggregate &&
                                run.aggregate_name == "median" && repeated.count(key) == 0;
        if (!single && !medianOnly) continue;
        m_values[key].push_back(run.GetAdjustedRealTime() /
                                benchmark::GetTimeUnitMultiplier(run.time_unit));
        for (const auto& [name, counter] : run.counters) {
            m_values[key + "#" + name].push_back(counter.value);
        }
    }
    ConsoleReporter::ReportRuns(runs);
}

bool BenchGoals::report() const {
    // What the list benchmarks allocate per row, one figure each however often they ran.
    const std::string perRow = "#allocs/row";
    for (const auto& [key, values] : m_values) {
        if (key.size() <= perRow.size() ||
            key.compare(key.size() - perRow.size(), perRow.size(), perRow) != 0) {
            continue;
        }
        std::printf("allocations: %s: %.1f per row\n",
                    key.substr(0, key.size() - perRow.size()).c_str(), median(values));
    }
    bool allMet = true;
    for (size_t index = 0; index < m_goals.size(); ++index) {
        const Goal& goal = m_goals[index];
        Pair pair;
        if (!m_pairs.empty()) {
            pair = m_pairs[index];
        } else {
            const auto measured = m_values.find(keyOf(goal, goal.measured));
            const auto baseline = m_values.find(keyOf(goal, goal.baseline));
            if (measured != m_values.end()) pair.measured = measured->second;
            if (baseline != m_values.end()) pair.baseline = baseline->second;
        }
        if (pair.measured.empty() || pair.baseline.empty()) continue;
        const double measured = median(pair.measured);
        const double baseline = median(pair.baseline);
        const double ratio = measured / baseline;
        const bool met = ratio <= goal.atMost;
        allMet = allMet && met;
        // Times in milliseconds, counters as they are.
        const double scale = goal.counter ? 1.0 : 1e3;
        std::printf(
            "goal: %s: %.3gx (%.3f %s against %.3f, medians of %zu and %zu), at most %gx: %s\n",
            goal.what, ratio, measured * scale, goal.counter ? goal.counter : "ms",
            baseline * scale, pair.measured.size(), pair.baseline.size(), goal.atMost,
            met ? "met" : "MISSED");
    }
    return allMet;
}
