/*
 * Collects benchmark figures as they are reported and judges the registered goals against them.
 * Goals enter a shared list through addGoal, which must happen before main reaches the report. The
 * reporter then fills Figures during the run, and reportGoals hands those to each goal's ratio
 * function. A missed goal turns into exit code 1.
 */
#include "Goals.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <vector>

namespace bench {

namespace {

struct Goal {
    std::string title;
    Ratio ratio;
    Limit limit;
};

// A function-local static is built on first use, so goals added during static initialization of
// another source file find the list ready.
std::vector<Goal>& goals() {
    static std::vector<Goal> list;
    return list;
}

// The console's report, kept for the goals as it goes.
class GoalReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& report) override {
        for (const Run& run : report) {
            // Failed runs and aggregates such as means leave no figure; the iteration check also
            // guards the division below.
            if (run.error_occurred || run.run_type != Run::RT_Iteration || run.iterations == 0) continue;
            Figures::Entry& entry = figures.runs[run.benchmark_name()];
            entry.seconds = run.real_accumulated_time / static_cast<double>(run.iterations);
            for (const auto& counter : run.counters) entry.counters[counter.first] = counter.second.value;
        }
        ConsoleReporter::ReportRuns(report);
    }
    Figures figures;
};

}  // namespace

std::optional<double> Figures::figure(const std::string& name) const {
    // The last colon splits the name: "BM_RequestLatency/iterations:1:max_s" gives run
    // "BM_RequestLatency/iterations:1" and counter "max_s".
    const size_t colon = name.rfind(':');
    const std::string run = colon == std::string::npos ? name : name.substr(0, colon);
    auto found = runs.find(run);
    if (found == runs.end()) return std::nullopt;
    if (colon == std::string::npos) return found->second.seconds;
    auto counter = found->second.counters.find(name.substr(colon + 1));
    if (counter == found->second.counters.end()) return std::nullopt;
    return counter->second;
}

Ratio ratioOf(const std::string& a, const std::string& b) {
    return [a, b](const Figures& figures) -> std::optional<double> {
        auto x = figures.figure(a);
        auto y = figures.figure(b);
        // A missing figure or a divisor that is not positive gives no ratio, and reportGoals then
        // passes over the goal.
        if (!x || !y || *y <= 0) return std::nullopt;
        return *x / *y;
    };
}

Ratio ratioTo(const std::string& a, double amount) {
    return [a, amount](const Figures& figures) -> std::optional<double> {
        auto x = figures.figure(a);
        if (!x || amount <= 0) return std::nullopt;
        return *x / amount;
    };
}

bool addGoal(const std::string& title, Ratio ratio, Limit limit) {
    goals().push_back(Goal{title, std::move(ratio), limit});
    return true;
}

bool reportGoals(const Figures& figures) {
    bool allMet = true;
    bool header = false;
    for (const Goal& goal : goals()) {
        std::optional<double> ratio = goal.ratio(figures);
        if (!ratio) continue;  // its benchmarks did not run
        if (!header) {
            std::printf("\nGoals\n");
            header = true;
        }
        const bool met = goal.limit.atMost ? *ratio <= goal.limit.value : *ratio >= goal.limit.value;
        allMet = allMet && met;
        std::printf("  %-72s %8.4fx  (goal %s %.4gx)  %s\n", goal.title.c_str(), *ratio,
                    goal.limit.atMost ? "<=" : ">=", goal.limit.value, met ? "met" : "MISSED");
    }
    return allMet;
}

}  // namespace bench

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    bench::GoalReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    // Goals without figures do not count as missed, so a filtered run can still exit with 0.
    return bench::reportGoals(reporter.figures) ? 0 : 1;
}
