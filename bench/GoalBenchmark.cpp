// Goal pace and the milestone timeline over a generated ledger of 100 000 decisions (2019–2026),
// each beside what it is measured against, in one run:
//   annualPace       PaceProjection::annualCents: the complete weeks since the first decision, one
//                    pass over the decisions, the median week by selection;
//   goalPace         GoalPace::timeToTarget with one allocation per decision (each placed in its
//                    week of the user's calendar), for comparison;
//   buildIndex       a LedgerIndex built from the same decisions (handed over with std::move; the copy
//                    that provides them is not timed), the yardstick of the pace;
//   timeline         MilestoneTimeline::evaluate over the same decisions;
//   sortInstants     a sort of the decisions' instants alone (collected beforehand, not timed), the
//                    yardstick of the timeline;
//   collectAndSortInstants  the same sort, with the instants read out of the decisions first (timed):
//                    the least any replay in time order does, as the timeline too must read every
//                    decision (a stream of 38 MB here) before it can order them.
// The last three run on the ledger in the order it was logged (shuffled:0), as stored ledgers are,
// and shuffled (shuffled:1), where the timeline cannot skip its sort. After the runs it prints
// annualPace/buildIndex, and timeline against both yardsticks for each order, from the medians of
// this run's CPU times. Repetitions run in random interleaved
// order by default, so that a noisy neighbour slows every benchmark alike; arguments given on the command line come
// after the defaults and win.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "LedgerGenerator.h"
#include "sparefold/goals/GoalPace.h"
#include "sparefold/goals/MilestoneTimeline.h"
#include "sparefold/goals/PaceProjection.h"
#include "sparefold/totals/LedgerIndex.h"
#include "tests/support/Draws.h"

namespace sparefold {
namespace {

constexpr std::int64_t ledgerSize = 100'000;

const std::vector<Decision>& ledger() {
  static const std::vector<Decision> decisions = LedgerGenerator::decisions(ledgerSize);
  return decisions;
}

// The same decisions in an order unrelated to time (a Fisher–Yates shuffle, the same on every machine).
const std::vector<Decision>& shuffledLedger() {
  static const std::vector<Decision> shuffled = [] {
    std::vector<Decision> decisions = ledger();
    testing::Draws draws(LedgerGenerator::defaultSeed);
    for (std::size_t i = decisions.size() - 1; i > 0; --i) std::swap(decisions[i], decisions[draws.below(i + 1)]);
    return decisions;
  }();
  return shuffled;
}

// Argument 0: the ledger in logged order; 1: shuffled.
const std::vector<Decision>& ledgerInOrder(const benchmark::State& state) {
  return state.range(0) == 0 ? ledger() : shuffledLedger();
}

PaceProjection::Inputs paceInputs() {
  return {.decisions = ledger(),
          .trackingStartedAt = ledger().front().occurredAt(),
          .now = ledger().back().occurredAt(),
          .calendar = LedgerGenerator::currentCalendar()};
}

void reportDecisions(benchmark::State& state) {
  state.SetItemsProcessed(state.iterations() * ledgerSize);
  state.counters["decisions"] = static_cast<double>(ledgerSize);
}

void annualPace(benchmark::State& state) {
  const PaceProjection::Inputs inputs = paceInputs();
  if (!PaceProjection::annualCents(inputs)) {
    state.SkipWithError("the generated ledger has no pace");
    return;
  }
  for (auto _ : state) benchmark::DoNotOptimize(PaceProjection::annualCents(inputs));
  reportDecisions(state);
}

void goalPace(benchmark::State& state) {
  const PaceProjection::Inputs ledgerInputs = paceInputs();
  std::vector<GoalPaceAllocation> allocations;
  for (const Decision& decision : ledger()) allocations.push_back({decision.diffCents(), decision.occurredAt()});
  const Goal goal =
      Goal::restoring({.id = "g", .name = "Goal", .targetCents = Money{1'000'000'000}, .allocatedCents = Money::zero});
  const GoalPace::Inputs inputs{.goal = goal,
                                .allocations = allocations,
                                .trackingStartedAt = ledgerInputs.trackingStartedAt,
                                .now = ledgerInputs.now,
                                .calendar = ledgerInputs.calendar};
  for (auto _ : state) benchmark::DoNotOptimize(GoalPace::timeToTarget(inputs));
  reportDecisions(state);
}

void buildIndex(benchmark::State& state) {
  std::optional<LedgerIndex> index;
  for (auto _ : state) {
    state.PauseTiming();
    index.reset();
    std::vector<Decision> decisions = ledger();
    state.ResumeTiming();
    index.emplace(std::move(decisions));
    benchmark::DoNotOptimize(index->weekTotals().size());
  }
  reportDecisions(state);
}

void timeline(benchmark::State& state) {
  const std::vector<Decision>& decisions = ledgerInOrder(state);
  for (auto _ : state) {
    auto result = MilestoneTimeline::evaluate(decisions, 2, std::nullopt);
    benchmark::DoNotOptimize(result.reached.data());
  }
  reportDecisions(state);
}

void sortInstants(benchmark::State& state) {
  std::vector<Instant> collected;
  for (const Decision& decision : ledgerInOrder(state)) collected.push_back(decision.occurredAt());
  for (auto _ : state) {
    state.PauseTiming();
    std::vector<Instant> instants = collected;
    state.ResumeTiming();
    std::ranges::sort(instants);
    benchmark::DoNotOptimize(instants.data());
  }
  reportDecisions(state);
}

void collectAndSortInstants(benchmark::State& state) {
  const std::vector<Decision>& decisions = ledgerInOrder(state);
  for (auto _ : state) {
    std::vector<Instant> instants;
    instants.reserve(decisions.size());
    for (const Decision& decision : decisions) instants.push_back(decision.occurredAt());
    std::ranges::sort(instants);
    benchmark::DoNotOptimize(instants.data());
  }
  reportDecisions(state);
}

BENCHMARK(annualPace)->Unit(benchmark::kMillisecond);
BENCHMARK(goalPace)->Unit(benchmark::kMillisecond);
BENCHMARK(buildIndex)->Unit(benchmark::kMillisecond);
BENCHMARK(timeline)->ArgName("shuffled")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(sortInstants)->ArgName("shuffled")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(collectAndSortInstants)->ArgName("shuffled")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The console report, then the two ratios from the median CPU time of each benchmark's repetitions
// (or of its one run, without repetitions).
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  // Colours only on a terminal, as the library's own console report does by default.
  RatioReporter() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_Defaults : OO_Tabular) {}

  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.error_occurred) continue;
      const std::string name = run.run_name.function_name + (run.run_name.args.empty() ? "" : "/" + run.run_name.args);
      if (run.run_type == Run::RT_Iteration) singleRuns_[name] = run.GetAdjustedCPUTime();
      if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
        medians_[name] = run.GetAdjustedCPUTime();
    }
    ConsoleReporter::ReportRuns(runs);
  }

  void Finalize() override {
    ConsoleReporter::Finalize();
    printRatio("annualPace", "buildIndex", "goal ≤ 1");
    for (const char* order : {"/shuffled:0", "/shuffled:1"}) {
      printRatio(std::string("timeline") + order, std::string("sortInstants") + order, "goal ≤ 2");
      printRatio(std::string("timeline") + order, std::string("collectAndSortInstants") + order, "goal ≤ 2");
    }
  }

 private:
  [[nodiscard]] std::optional<double> medianOf(const std::string& name) const {
    if (auto median = medians_.find(name); median != medians_.end()) return median->second;
    if (auto single = singleRuns_.find(name); single != singleRuns_.end()) return single->second;
    return std::nullopt;
  }

  void printRatio(const std::string& measured, const std::string& yardstick, const char* goal) {
    auto measuredTime = medianOf(measured);
    auto yardstickTime = medianOf(yardstick);
    if (!measuredTime || !yardstickTime) return;
    GetOutputStream() << measured << "/" << yardstick << " = " << *measuredTime / *yardstickTime << " (" << goal
                      << "; medians " << *measuredTime << " ms and " << *yardstickTime << " ms of CPU time)\n";
  }

  std::map<std::string, double> medians_;
  std::map<std::string, double> singleRuns_;
};

}  // namespace
}  // namespace sparefold

int main(int argc, char** argv) {
  if (argc == 0) return 2;
  std::vector<char*> arguments{argv[0]};
  std::string repetitions = "--benchmark_repetitions=5";
  std::string interleaving = "--benchmark_enable_random_interleaving=true";
  std::string aggregatesOnly = "--benchmark_display_aggregates_only=true";
  arguments.insert(arguments.end(), {repetitions.data(), interleaving.data(), aggregatesOnly.data()});
  arguments.insert(arguments.end(), argv + 1, argv + argc);
  int count = static_cast<int>(arguments.size());
  benchmark::Initialize(&count, arguments.data());
  if (benchmark::ReportUnrecognizedArguments(count, arguments.data())) return 1;
  sparefold::RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
