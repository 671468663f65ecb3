// A console reporter that also keeps the time of every benchmark run by name, so that a bench can
// print its comparisons after the table, and the main body that runs the benchmarks with it.
#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace town::bench {

class TimesReporter : public benchmark::ConsoleReporter {
  public:
    explicit TimesReporter(OutputOptions options = OO_Defaults) : ConsoleReporter(options) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.error_occurred || run.run_type != Run::RT_Iteration) continue;
            times[run.benchmark_name()] = run.GetAdjustedRealTime();
            unit = benchmark::GetTimeUnitString(run.time_unit);
        }
    }

  protected:
    // The named benchmark's real time per iteration in its unit; none when it did not run or
    // failed.
    std::optional<double> Time(const std::string& name) const {
        const auto found = times.find(name);
        if (found == times.end()) return std::nullopt;
        return found->second;
    }
    // The time unit of the last run reported ("us", "ms", ...).
    const std::string& Unit() const { return unit; }

  private:
    std::map<std::string, double> times;
    std::string unit;
};

// Reads the command line, runs every registered benchmark through reporter and shuts down: the
// exit code of a bench's main (1 on an unrecognised argument).
inline int RunBenchmarks(int argc, char** argv, benchmark::BenchmarkReporter& reporter) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}

}  // namespace town::bench
