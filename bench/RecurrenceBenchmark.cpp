// The occurrence searches against the day-by-day walks that define them, on the same recurrences and
// moments. Compare each "jump" line with the "walk" line of the same search and scenario.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "tests/support/RecurrenceScenarios.h"
#include "tests/support/RecurrenceWalk.h"

namespace sparefold::bench {
namespace {

using testing::SearchScenario;

// Registers four benchmarks for one scenario, named search/variant/scenario, so a filter such as
// ^next/ runs both variants of one search. The scenario must outlive the run, since the closures
// keep only its address.
void registerSearches(const SearchScenario& each) {
  const SearchScenario* scenario = &each;
  benchmark::RegisterBenchmark(("next/walk/" + each.name).c_str(), [scenario](benchmark::State& state) {
    // The result is otherwise unused; DoNotOptimize keeps the compiler from dropping the search.
    for (auto _ : state) benchmark::DoNotOptimize(testing::walkNextOccurrence(scenario->recurrence, scenario->after));
  });
  benchmark::RegisterBenchmark(("next/jump/" + each.name).c_str(), [scenario](benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(scenario->recurrence.nextOccurrence(scenario->after));
  });
  // Both latest variants get the same atOrBefore and std::nullopt, so their times stay comparable.
  benchmark::RegisterBenchmark(("latest/walk/" + each.name).c_str(), [scenario](benchmark::State& state) {
    for (auto _ : state) {
      benchmark::DoNotOptimize(testing::walkLatestOccurrence(scenario->recurrence, scenario->atOrBefore, std::nullopt));
    }
  });
  benchmark::RegisterBenchmark(("latest/jump/" + each.name).c_str(), [scenario](benchmark::State& state) {
    for (auto _ : state)
      benchmark::DoNotOptimize(scenario->recurrence.latestOccurrence(scenario->atOrBefore, std::nullopt));
  });
}

}  // namespace
}  // namespace sparefold::bench

int main(int argc, char** argv) {
  // Must not be resized once registration starts, as that could move the scenarios the closures
  // point to.
  static const std::vector<sparefold::testing::SearchScenario> scenarios = sparefold::testing::searchScenarios();
  // By reference: a copy would die with each pass and leave the closures dangling.
  for (const auto& each : scenarios) sparefold::bench::registerSearches(each);
  benchmark::Initialize(&argc, argv);
  // Initialize has removed the flags it knows, so anything left is a mistyped argument and ends
  // the program before a run.
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
