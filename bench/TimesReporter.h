// A console reporter that also keeps the time of every benchmark run by name, so that a bench can
// print its comparisons after the table, and the main body that runs the benchmarks with it.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <utility>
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
    // Prints "what: x" + a's time over b's, when both ran.
    void PrintRatio(const char* what, const std::string& a, const std::string& b) const {
        const std::optional<double> x = Time(a), y = Time(b);
        if (x && y) std::printf("%s: x%.2f\n", what, *x / *y);
    }

  private:
    std::map<std::string, double> times;
    std::string unit;
};

// The console output plus the step quantiles of two benchmarks side by side after the table:
// the game's town against a plain one.
class StepComparisonReporter : public TimesReporter {
  public:
    StepComparisonReporter(std::string game, std::string plain, std::string gameLabel,
                           std::string plainLabel)
        : game(std::move(game)),
          plain(std::move(plain)),
          gameLabel(std::move(gameLabel)),
          plainLabel(std::move(plainLabel)) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        TimesReporter::ReportRuns(runs);
        for (const Run& run : runs)
            for (const char* counter : {"step_p50_us", "step_p99_us"}) {
                const auto found = run.counters.find(counter);
                if (found != run.counters.end())
                    quantiles[run.benchmark_name()][counter] = found->second.value;
            }
    }
    void Finalize() override {
        TimesReporter::Finalize();
        auto& first = quantiles[game];
        auto& second = quantiles[plain];
        for (const char* counter : {"step_p50_us", "step_p99_us"})
            if (second[counter] > 0)
                std::printf("%s: %s %.0f us, %s %.0f us (x%.2f)\n", counter, gameLabel.c_str(),
                            first[counter], plainLabel.c_str(), second[counter],
                            first[counter] / second[counter]);
    }

  private:
    std::string game, plain, gameLabel, plainLabel;
    std::map<std::string, std::map<std::string, double>> quantiles;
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
