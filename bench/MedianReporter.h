#pragma once

// The console report of a benchmark run that also keeps each benchmark's median CPU time (in the
// benchmark's own unit), or that of its repetitions when medians are not reported, so a program can
// print its ratios at the end. A benchmark's name is its function, "/ARGS" and " LABEL" when it has
// them.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace sparefold {

class MedianReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      std::string name = run.run_name.function_name;
      if (!run.run_name.args.empty()) name += "/" + run.run_name.args;
      if (!run.report_label.empty()) name += " " + run.report_label;
      if (run.run_type == Run::RT_Iteration) times_[name].push_back(run.GetAdjustedCPUTime());
      if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
        medians_[name] = run.GetAdjustedCPUTime();
    }
    ConsoleReporter::ReportRuns(runs);
  }

  [[nodiscard]] std::map<std::string, double> medians() const {
    std::map<std::string, double> result = medians_;
    for (auto [name, times] : times_) {
      std::ranges::sort(times);
      result.try_emplace(name, times[times.size() / 2]);
    }
    return result;
  }

 private:
  std::map<std::string, std::vector<double>> times_;
  std::map<std::string, double> medians_;
};

}  // namespace sparefold
