#pragma once
// A console reporter that keeps each benchmark's fastest repetition (wall time, in the
// benchmark's own unit), keyed by its name without the run options ("BM_Refill/2").
// On a busy machine the fastest run is the one least disturbed by others.
#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

namespace quorvane::bench {

class FastestReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs) {
            if (r.run_type != Run::RT_Iteration) continue;
            std::string name = r.benchmark_name();
            for (const char* tail : {"/iterations:", "/min_time:", "/repeats:"})
                if (const auto at = name.find(tail); at != std::string::npos) name.erase(at);
            const double t = r.GetAdjustedRealTime();
            auto [it, fresh] = times.emplace(name, t);
            if (!fresh && t < it->second) it->second = t;
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> times;
};

} // namespace quorvane::bench
