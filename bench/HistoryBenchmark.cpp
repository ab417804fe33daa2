// The history list and the year in review, measured against building a LedgerIndex from the same
// decisions in the same run:
//   ledgerIndex    a LedgerIndex built from decisions handed over with std::move;
//   historyWeeks   the history's week sections built from decisions handed over the same way;
//   yearInReview   the summary of one year of the same ledger, with a few goals.
// The copy that provides fresh decisions for each build, and the release of what the build made, are
// not timed (ledger-benchmark's copyLedger measures them). At the end the program prints
// historyWeeks/ledgerIndex and yearInReview/ledgerIndex at 100 000 decisions from this run's medians.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <iomanip>
#include <iostream>
#include <map>
#include <optional>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "LedgerGenerator.h"
#include "sparefold/history/HistoryWeeks.h"
#include "sparefold/history/YearInReview.h"
#include "sparefold/totals/LedgerIndex.h"

namespace sparefold {
namespace {

constexpr std::int64_t ratioSize = 100'000;
constexpr std::int64_t reviewedYear = 2025;

// One generated ledger per size, made on first use and shared by every benchmark of that size.
const std::vector<Decision>& ledgerOf(std::int64_t count) {
  static std::map<std::int64_t, std::vector<Decision>> ledgers;
  auto [entry, added] = ledgers.try_emplace(count);
  if (added) entry->second = LedgerGenerator::decisions(count);
  return entry->second;
}

std::vector<Goal> someGoals() {
  std::vector<Goal> goals;
  const GoalStatus statuses[] = {GoalStatus::active, GoalStatus::achieved, GoalStatus::archived};
  for (std::int64_t index = 0; index < 9; ++index) {
    goals.push_back(Goal::restoring({.id = "goal-" + std::to_string(index),
                                     .name = "Goal " + std::to_string(index),
                                     .targetCents = Money{100'000},
                                     .allocatedCents = Money{index * 20'000},
                                     .status = statuses[index % 3]}));
  }
  return goals;
}

// The sections must hold every counted decision once, under the index's weeks, newest week first, or
// their time means nothing.
bool sectionsAgreeWithIndex(const std::vector<Decision>& ledger, const UserCalendar& calendar) {
  LedgerIndex index(ledger);
  auto sections = HistoryWeeks::sections(ledger, ledger.back().occurredAt(), calendar);
  if (sections.size() != index.weekTotals().size()) return false;
  if (!std::ranges::is_sorted(sections, std::greater<>{}, &HistoryWeekSection::id)) return false;
  return std::ranges::all_of(sections, [&](const HistoryWeekSection& section) {
    return section.total == index.total(section.id()) &&
           std::ranges::is_permutation(section.decisions, index.decisions(section.id()));
  });
}

void reportDecisions(benchmark::State& state, std::int64_t count) {
  state.SetItemsProcessed(state.iterations() * count);
  state.counters["decisions"] = static_cast<double>(count);
}

// Times `build` on a fresh copy of the ledger handed over with std::move; keeps what it built until
// the next round, so that its release is not timed either.
template <class Build>
void timeBuildsFromMovedLedger(benchmark::State& state, Build build) {
  const std::vector<Decision>& ledger = ledgerOf(state.range(0));
  std::optional<decltype(build(std::vector<Decision>{}))> built;
  for (auto _ : state) {
    state.PauseTiming();
    built.reset();
    std::vector<Decision> decisions = ledger;
    state.ResumeTiming();
    built.emplace(build(std::move(decisions)));
    benchmark::DoNotOptimize(&*built);
  }
  reportDecisions(state, state.range(0));
}

void ledgerIndex(benchmark::State& state) {
  timeBuildsFromMovedLedger(state, [](std::vector<Decision> decisions) { return LedgerIndex(std::move(decisions)); });
}

void historyWeeks(benchmark::State& state) {
  const UserCalendar calendar = LedgerGenerator::currentCalendar();
  const std::vector<Decision>& ledger = ledgerOf(state.range(0));
  if (!sectionsAgreeWithIndex(ledger, calendar)) {
    state.SkipWithError("the history's weeks disagree with the ledger index");
    return;
  }
  const Instant now = ledger.back().occurredAt();
  timeBuildsFromMovedLedger(state, [&](std::vector<Decision> decisions) {
    return HistoryWeeks::sections(std::move(decisions), now, calendar);
  });
}

void yearInReview(benchmark::State& state) {
  const std::vector<Decision>& ledger = ledgerOf(state.range(0));
  const std::vector<Goal> goals = someGoals();
  if (YearInReview::summary(reviewedYear, ledger, goals).diffCount == 0) {
    state.SkipWithError("the generated ledger has no Diff in the reviewed year");
    return;
  }
  for (auto _ : state) benchmark::DoNotOptimize(YearInReview::summary(reviewedYear, ledger, goals));
  reportDecisions(state, state.range(0));
}

void ledgerSizes(benchmark::internal::Benchmark* benchmark) {
  benchmark->Arg(20'000)->Arg(ratioSize)->Unit(benchmark::kMillisecond);
}

BENCHMARK(ledgerIndex)->Apply(ledgerSizes);
BENCHMARK(historyWeeks)->Apply(ledgerSizes);
BENCHMARK(yearInReview)->Apply(ledgerSizes);

// Shows the results as usual and keeps the CPU time of each benchmark for the ratios: the median over
// the repetitions when there are several, else the one run's.
class MedianKeeper : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.error_occurred) continue;
      bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
      if (median || (run.run_type == Run::RT_Iteration && run.repetitions <= 1)) {
        cpuMilliseconds_[run.run_name.str()] = run.GetAdjustedCPUTime();
      }
    }
    ConsoleReporter::ReportRuns(runs);
  }

  [[nodiscard]] std::optional<double> cpuMilliseconds(const std::string& name) const {
    auto found = cpuMilliseconds_.find(name);
    if (found == cpuMilliseconds_.end()) return std::nullopt;
    return found->second;
  }

 private:
  std::map<std::string, double> cpuMilliseconds_;
};

void printRatios(const MedianKeeper& results) {
  auto at = [](const char* name) { return std::string(name) + "/" + std::to_string(ratioSize); };
  auto index = results.cpuMilliseconds(at("ledgerIndex"));
  std::cout << std::fixed << std::setprecision(2);
  std::cout << "\nAt " << ratioSize << " decisions (median CPU time of this run):\n";
  if (!index) {
    std::cout << "  ledgerIndex did not run: no ratios\n";
    return;
  }
  std::cout << "  ledgerIndex  " << std::setw(8) << *index << " ms\n";
  for (const auto& [name, goal] : {std::pair{"historyWeeks", "2"}, std::pair{"yearInReview", "1"}}) {
    if (auto time = results.cpuMilliseconds(at(name))) {
      std::cout << "  " << name << " " << std::setw(8) << *time << " ms, " << name
                << "/ledgerIndex = " << *time / *index << " (goal at most " << goal << ")\n";
    }
  }
}

}  // namespace
}  // namespace sparefold

// Repetitions in random interleaved order by default, so that a noisy neighbour slows every benchmark
// alike rather than one of them; arguments given on the command line come after these and win.
int main(int argc, char** argv) {
  if (argc == 0) return 2;
  std::vector<char*> arguments{argv[0]};
  std::string defaults[] = {"--benchmark_repetitions=5", "--benchmark_enable_random_interleaving=true",
                            "--benchmark_display_aggregates_only=true"};
  for (std::string& each : defaults) arguments.push_back(each.data());
  arguments.insert(arguments.end(), argv + 1, argv + argc);
  int count = static_cast<int>(arguments.size());
  benchmark::Initialize(&count, arguments.data());
  if (benchmark::ReportUnrecognizedArguments(count, arguments.data())) return 1;
  sparefold::MedianKeeper results;
  benchmark::RunSpecifiedBenchmarks(&results);
  benchmark::Shutdown();
  sparefold::printRatios(results);
  return 0;
}
