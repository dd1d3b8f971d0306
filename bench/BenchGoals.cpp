#include "bench/BenchGoals.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <set>
#include <string_view>

namespace {

// What the library appends to a benchmark's name and arguments ("/repeats:5",
// "/iterations:1", ...), so that a filter names one benchmark whatever its settings.
constexpr const char* kSettingSuffixes = "(/[a-z_]+:[^/]*)*$";

std::string keyOfRun(const benchmark::BenchmarkReporter::Run& run) {
    const std::string& args = run.run_name.args;
    return run.run_name.function_name + (args.empty() ? "" : "/" + args);
}

// The value below which `share` of the values lie, between the two nearest when it falls
// between them (0.5: the median).
double quantile(std::vector<double> values, double share) {
    std::sort(values.begin(), values.end());
    const double place = share * static_cast<double>(values.size() - 1);
    const size_t below = static_cast<size_t>(place);
    const size_t above = std::min(below + 1, values.size() - 1);
    return values[below] + (values[above] - values[below]) * (place - static_cast<double>(below));
}

double median(const std::vector<double>& values) {
    return quantile(values, 0.5);
}

// Each turn of the measured benchmark against the baseline's turn next to it.
std::vector<double> ratiosOf(const std::vector<double>& measured,
                             const std::vector<double>& baseline) {
    std::vector<double> ratios;
    for (size_t index = 0; index < measured.size() && index < baseline.size(); ++index)
        ratios.push_back(measured[index] / baseline[index]);
    return ratios;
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

std::optional<double> BenchGoals::turn(const std::string& name, const std::string& key) {
    const Samples got = runOnce(name, key);
    if (got.empty()) return std::nullopt;
    return median(got);
}

void BenchGoals::measurePair(const Goal& goal, Pair& pair) {
    const std::string measuredKey = keyOf(goal, goal.measured);
    const std::string baselineKey = keyOf(goal, goal.baseline);
    for (int index = 0; index < kWarmUpPairs + kPairs; ++index) {
        // Each takes the first turn every other time, so that neither always follows the other.
        std::optional<double> measured;
        std::optional<double> baseline;
        if (index % 2 == 0) {
            measured = turn(goal.measured, measuredKey);
            baseline = turn(goal.baseline, baselineKey);
        } else {
            baseline = turn(goal.baseline, baselineKey);
            measured = turn(goal.measured, measuredKey);
        }
        if (index < kWarmUpPairs || !measured || !baseline) continue;
        pair.measured.push_back(*measured);
        pair.baseline.push_back(*baseline);
    }
}

void BenchGoals::run() {
    m_pairs.assign(m_goals.size(), {});
    for (size_t index = 0; index < m_goals.size(); ++index)
        measurePair(m_goals[index], m_pairs[index]);
    runOthersOnce();
}

void BenchGoals::runGoals(const std::string& part) {
    m_pairs.assign(m_goals.size(), {});
    for (size_t index = 0; index < m_goals.size(); ++index) {
        if (std::string_view(m_goals[index].measured).find(part) != std::string_view::npos)
            measurePair(m_goals[index], m_pairs[index]);
    }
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
        const bool paired = !m_pairs.empty();
        Pair pair;
        if (paired) {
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
        const std::vector<double> ratios = ratiosOf(pair.measured, pair.baseline);
        // Turns that ran apart (a filtered run) have no pairs: then the medians' ratio.
        const double ratio = paired ? median(ratios) : measured / baseline;
        const bool met = ratio <= goal.atMost;
        allMet = allMet && met;
        // Times in milliseconds, counters as they are.
        const double scale = goal.counter ? 1.0 : 1e3;
        const char* unit = goal.counter ? goal.counter : "ms";
        char text[160];
        if (paired) {
            std::snprintf(text, sizeof text,
                          "median of %zu pairs, quartiles %.3g-%.3gx; medians %.3f %s against %.3f",
                          ratios.size(), quantile(ratios, 0.25), quantile(ratios, 0.75),
                          measured * scale, unit, baseline * scale);
        } else {
            std::snprintf(text, sizeof text, "%.3f %s against %.3f, medians of %zu and %zu",
                          measured * scale, unit, baseline * scale, pair.measured.size(),
                          pair.baseline.size());
        }
        std::printf("goal: %s: %.3gx (%s), at most %gx: %s\n", goal.what, ratio, text, goal.atMost,
                    met ? "met" : "MISSED");
    }
    return allMet;
}
