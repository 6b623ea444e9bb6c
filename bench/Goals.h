#pragma once
// The performance goals of the client: each goal is a ratio of two figures
// measured side by side in one run (the machine is shared, so only ratios
// are compared), printed after the benchmarks with the goal it must meet.
//
//   BENCH_GOAL("table loads through the rows vs. parsing the bytes",
//              bench::ratioOf("BM_LoadTables/rows", "BM_LoadTables/parse"), bench::atMost(1.5));
//
// A figure is a benchmark's real time per iteration, or one of its counters
// ("BM_Latency:max_s"). The benchmarks of a goal are named in full, as
// Google Benchmark prints them.
#include <functional>
#include <map>
#include <optional>
#include <string>

namespace bench {

// What the run measured: per benchmark, the real seconds per iteration and
// its counters.
struct Figures {
    struct Entry {
        double seconds = 0;
        std::map<std::string, double> counters;
    };
    std::map<std::string, Entry> runs;

    // "Name" is the time per iteration, "Name:counter" a counter; empty when
    // the benchmark did not run (filtered out) or has no such counter.
    std::optional<double> figure(const std::string& name) const;
};

using Ratio = std::function<std::optional<double>(const Figures&)>;

// a / b of two figures.
Ratio ratioOf(const std::string& a, const std::string& b);
// a figure over a fixed amount (a budget in seconds, say).
Ratio ratioTo(const std::string& a, double amount);

struct Limit {
    bool atMost;
    double value;
};
inline Limit atMost(double value) { return {true, value}; }
inline Limit atLeast(double value) { return {false, value}; }

bool addGoal(const std::string& title, Ratio ratio, Limit limit);

// Prints one line per goal whose figures ran; false when one is missed.
bool reportGoals(const Figures& figures);

}  // namespace bench

#define BENCH_GOAL_JOIN2(A, B) A##B
#define BENCH_GOAL_JOIN(A, B) BENCH_GOAL_JOIN2(A, B)
#define BENCH_GOAL(TITLE, RATIO, LIMIT) \
    static const bool BENCH_GOAL_JOIN(bench_goal_at_, __LINE__) = ::bench::addGoal(TITLE, RATIO, LIMIT)
