#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

// The console reporter that also keeps each benchmark's real time per iteration (and its
// counters), so that the goals, each a benchmark against its baseline, can be checked once the
// run is over.
//
// run() measures each goal's pair in alternation: the measured benchmark and its baseline take
// short turns, one run each (main() makes a run last about kTurnSeconds), so that whatever else
// the machine does at a time falls on both turns of a pair. The machine's speed for our lists
// swings by up to two times over seconds (the shared cache and memory, other processes' work),
// so a goal is judged on the median of its pairs' ratios, each pair a turn of the measured
// benchmark and the baseline's next to it; the first pair of each goal only warms up and is not
// counted. The benchmarks that no goal names then run once each.
class BenchGoals : public benchmark::ConsoleReporter {
public:
    // A goal: `measured` takes at most `atMost` times the time of `baseline` (benchmark names
    // with their arguments, as "BM_ListDraw/1000"); or, with a counter, its counter of that name
    // is at most `atMost` times the baseline's.
    struct Goal {
        const char* what;
        const char* measured;
        const char* baseline;
        double atMost;
        const char* counter = nullptr;
    };

    // Pairs of turns counted per goal, after the warm-up pair.
    static constexpr int kPairs = 15;
    static constexpr int kWarmUpPairs = 1;
    // How long one turn runs its benchmark (the library's minimum time, in seconds).
    static constexpr double kTurnSeconds = 0.1;

    // Coloured output only on a terminal.
    explicit BenchGoals(std::vector<Goal> goals);

    // Every benchmark, the goals' pairs in turns (see above).
    void run();
    // Only the goals whose measured benchmark's name contains `part`, in turns as run() runs
    // them, and nothing else.
    void runGoals(const std::string& part);
    // The benchmarks the command line's filter names, as the library runs them; the goals whose
    // two benchmarks ran are judged on the ratio of the medians of what ran.
    void runFiltered();

    bool ReportContext(const Context& context) override;
    void ReportRuns(const std::vector<Run>& runs) override;

    // Prints one line a goal whose two benchmarks ran, with the figures; false when one of them
    // was missed.
    bool report() const;

private:
    // The values of one benchmark's runs: seconds per iteration, or a counter.
    using Samples = std::vector<double>;
    // A goal's turns, one value a turn (the measured benchmark's and the baseline's at the same
    // index ran next to each other).
    struct Pair {
        Samples measured;
        Samples baseline;
    };
    // One turn of a benchmark: the median of what its run reported under key.
    std::optional<double> turn(const std::string& name, const std::string& key);
    void measurePair(const Goal& goal, Pair& pair);

    // Runs one benchmark once, and hands back what its run reported under key.
    Samples runOnce(const std::string& name, const std::string& key);
    void runOthersOnce();
    std::string keyOf(const Goal& goal, const char* name) const;

    std::vector<Goal> m_goals;
    // By goal, when run() measured the pairs.
    std::vector<Pair> m_pairs;
    // Every value reported so far, by benchmark name and arguments; counters by the same name,
    // "#" and the counter's.
    std::map<std::string, Samples> m_values;
    bool m_contextShown = false;
};
