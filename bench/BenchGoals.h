#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

// The console reporter that also keeps each benchmark's real time per iteration (the median of
// its repetitions when it has some), so that the goals, each a benchmark against its baseline in
// the same run, can be checked once the run is over.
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

    // Coloured output only on a terminal.
    explicit BenchGoals(std::vector<Goal> goals);

    void ReportRuns(const std::vector<Run>& runs) override;

    // Prints one line a goal whose two benchmarks ran, with the figures; false when one of them
    // was missed.
    bool report() const;

private:
    std::vector<Goal> m_goals;
    // Seconds per iteration, by benchmark name and arguments; the counters by the same name, "#"
    // and the counter's.
    std::map<std::string, double> m_values;
};
