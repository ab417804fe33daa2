// Syncing a ledger of 100 000 decisions, each step beside a floor measured in the same run:
//   sortIds / merge          sorting the 200 000 ids of two ledgers that share 30 % of their
//                            decisions / merging the two ledgers, handed over by value;
//   copyLedgers              what a caller that keeps both ledgers pays on top of merge: one copy
//                            of each;
//   recordEquality / restamp one pass of record equality over 100 000 decisions and their stored
//                            entries / restamping those unchanged decisions onto the entries, listed
//                            in the entries' order as a ledger's state gives them;
//   restampReordered         the same with the decisions listed in reverse, which moves every entry
//                            into a new list;
//   parseAndWalk / decode    simdjson's parse of the synced ledger's JSON and a walk over every value /
//                            our reader decoding the same text into a SyncedLedger.
// Copies that provide fresh inputs for each run, and the release of the previous result, are not
// timed. After the runs the program prints the three ratios from the medians of this run.

#include <benchmark/benchmark.h>
#include <simdjson.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "DomWalk.h"
#include "LedgerGenerator.h"
#include "sparefold/json/Parser.h"
#include "sparefold/json/Writer.h"
#include "sparefold/sync/LedgerMerge.h"
#include "sparefold/sync/SyncedLedger.h"

namespace sparefold {
namespace {

using Entries = std::vector<LedgerEntry<Decision>>;

constexpr std::int64_t ledgerSize = 100'000;
constexpr std::int64_t sharedDecisions = ledgerSize * 3 / 10;

struct SyncData {
  Entries local;                   // this device: decisions 0 … 99 999 of one generated ledger
  Entries remote;                  // the other: decisions 70 000 … 169 999, so 30 000 are on both
  std::vector<std::string> ids;    // the ids of both ledgers, 200 000 with the shared ones twice
  std::vector<Decision> records;   // local's decisions, equal to its entries' records but apart
  std::vector<Decision> reversed;  // the same in reverse order
  std::string document;            // the JSON of a synced ledger holding local's entries
};

// Each device stamps a decision a few minutes after it occurred. Of the shared decisions the other
// device wrote a third later, a third earlier, and a third at the same moment.
LedgerEntry<Decision> stamped(const Decision& decision, double minutesLater, std::string by) {
  return LedgerEntry<Decision>{.id = decision.id(),
                               .updatedAt = decision.occurredAt() + minutesLater * 60,
                               .updatedBy = std::move(by),
                               .record = decision};
}

SyncData makeSyncData() {
  const std::vector<Decision> decisions = LedgerGenerator::decisions(ledgerSize + ledgerSize - sharedDecisions);
  SyncData data;
  const auto firstRemote = static_cast<std::size_t>(ledgerSize - sharedDecisions);
  for (std::size_t index = 0; index < decisions.size(); ++index) {
    if (index < static_cast<std::size_t>(ledgerSize)) data.local.push_back(stamped(decisions[index], 5, "mac"));
    const double remoteMinutes = 3.0 + static_cast<double>(index % 3) * 2;
    if (index >= firstRemote) data.remote.push_back(stamped(decisions[index], remoteMinutes, "phone"));
  }
  for (const Entries* side : {&data.local, &data.remote}) {
    for (const LedgerEntry<Decision>& entry : *side) data.ids.push_back(entry.id);
  }
  for (const LedgerEntry<Decision>& entry : data.local) data.records.push_back(entry.record);
  data.reversed.assign(data.records.rbegin(), data.records.rend());
  auto document = json::encode(SyncedLedger{.decisions = data.local});
  if (!document) std::abort();
  data.document = std::move(*document);
  return data;
}

const SyncData& syncData() {
  static const SyncData data = makeSyncData();
  return data;
}

void reportDecisions(benchmark::State& state, std::size_t count) {
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(count));
}

void sortIds(benchmark::State& state) {
  const SyncData& data = syncData();
  std::vector<std::string> ids;
  for (auto _ : state) {
    state.PauseTiming();
    ids = data.ids;
    state.ResumeTiming();
    std::ranges::sort(ids);
    benchmark::DoNotOptimize(ids.data());
  }
  reportDecisions(state, data.ids.size());
}

// Before timing: the merge keeps one entry per id, sorted by id.
bool mergesAsExpected(const SyncData& data) {
  const Entries merged = LedgerMerge::merge(data.local, data.remote);
  std::vector<std::string> ids = data.ids;
  std::ranges::sort(ids);
  ids.erase(std::ranges::unique(ids).begin(), ids.end());
  if (merged.size() != ids.size()) return false;
  for (std::size_t index = 0; index < ids.size(); ++index) {
    if (merged[index].id != ids[index]) return false;
  }
  return true;
}

void merge(benchmark::State& state) {
  const SyncData& data = syncData();
  if (!mergesAsExpected(data)) {
    state.SkipWithError("the merge does not give one sorted entry per id");
    return;
  }
  Entries merged;
  for (auto _ : state) {
    state.PauseTiming();
    merged = {};
    Entries local = data.local;
    Entries remote = data.remote;
    state.ResumeTiming();
    merged = LedgerMerge::merge(std::move(local), std::move(remote));
    benchmark::DoNotOptimize(merged.data());
  }
  reportDecisions(state, data.ids.size());
}

void copyLedgers(benchmark::State& state) {
  const SyncData& data = syncData();
  for (auto _ : state) {
    Entries local = data.local;
    Entries remote = data.remote;
    benchmark::DoNotOptimize(local.data());
    benchmark::DoNotOptimize(remote.data());
  }
  reportDecisions(state, data.ids.size());
}

void recordEquality(benchmark::State& state) {
  const SyncData& data = syncData();
  for (auto _ : state) {
    std::size_t equal = 0;
    for (std::size_t index = 0; index < data.records.size(); ++index) {
      if (data.local[index].record == data.records[index]) ++equal;
    }
    benchmark::DoNotOptimize(equal);
  }
  reportDecisions(state, data.records.size());
}

Entries restamped(Entries existing, const std::vector<Decision>& records) {
  return LedgerMerge::restamp<Decision>({.existing = std::move(existing),
                                         .records = records,
                                         .id = &Decision::id,
                                         .at = Instant{800'000'000},
                                         .by = "laptop"});
}

// Timed: restamping `records`, all unchanged, onto a fresh copy of local's entries, which must give
// back those entries in the records' order.
void restampUnchanged(benchmark::State& state, const std::vector<Decision>& records, const Entries& expected) {
  const SyncData& data = syncData();
  if (restamped(data.local, records) != expected) {
    state.SkipWithError("restamping unchanged decisions changed their entries");
    return;
  }
  Entries stampedEntries;
  for (auto _ : state) {
    state.PauseTiming();
    stampedEntries = {};
    Entries existing = data.local;
    state.ResumeTiming();
    stampedEntries = restamped(std::move(existing), records);
    benchmark::DoNotOptimize(stampedEntries.data());
  }
  reportDecisions(state, records.size());
}

void restamp(benchmark::State& state) {
  const SyncData& data = syncData();
  restampUnchanged(state, data.records, data.local);
}

void restampReordered(benchmark::State& state) {
  const SyncData& data = syncData();
  restampUnchanged(state, data.reversed, Entries(data.local.rbegin(), data.local.rend()));
}

void reportText(benchmark::State& state, const SyncData& data) {
  reportDecisions(state, data.local.size());
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(data.document.size()));
  state.counters["textMB"] = static_cast<double>(data.document.size()) / 1e6;
}

void parseAndWalk(benchmark::State& state) {
  const SyncData& data = syncData();
  simdjson::dom::parser parser;
  for (auto _ : state) {
    simdjson::dom::element root;
    // The same call our reader makes, padding copy included.
    if (parser.parse(data.document.data(), data.document.size()).get(root) != simdjson::SUCCESS) {
      state.SkipWithError("the synced ledger is not valid JSON");
      break;
    }
    benchmark::DoNotOptimize(walk(root));
  }
  reportText(state, data);
}

void decode(benchmark::State& state) {
  const SyncData& data = syncData();
  json::Parser parser;
  auto check = parser.parse(data.document);
  if (!check || check->decode<SyncedLedger>() != SyncedLedger{.decisions = data.local}) {
    state.SkipWithError("the document does not decode to the stamped decisions");
    return;
  }
  for (auto _ : state) {
    auto root = parser.parse(data.document);
    auto ledger = root->decode<SyncedLedger>();
    benchmark::DoNotOptimize(ledger->decisions.data());
  }
  reportText(state, data);
}

BENCHMARK(sortIds)->Unit(benchmark::kMillisecond);
BENCHMARK(merge)->Unit(benchmark::kMillisecond);
BENCHMARK(copyLedgers)->Unit(benchmark::kMillisecond);
BENCHMARK(recordEquality)->Unit(benchmark::kMillisecond);
BENCHMARK(restamp)->Unit(benchmark::kMillisecond);
BENCHMARK(restampReordered)->Unit(benchmark::kMillisecond);
BENCHMARK(parseAndWalk)->Unit(benchmark::kMillisecond);
BENCHMARK(decode)->Unit(benchmark::kMillisecond);

// Shows the runs as usual and keeps each benchmark's median CPU time (its only time when it ran once).
class MedianReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.error_occurred) continue;
      const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
      const bool single = run.run_type == Run::RT_Iteration && run.repetitions <= 1;
      if (median || single) medians_[run.run_name.function_name] = run.GetAdjustedCPUTime();
    }
    ConsoleReporter::ReportRuns(runs);
  }

  void printRatio(std::string_view label, const std::string& measured, const std::string& floor, double goal) const {
    auto time = medians_.find(measured);
    auto floorTime = medians_.find(floor);
    if (time == medians_.end() || floorTime == medians_.end()) {
      std::printf("  %-44.*s not run\n", static_cast<int>(label.size()), label.data());
      return;
    }
    std::printf("  %-44.*s %6.2f   (%8.2f ms / %8.2f ms; goal at most %.0f)\n", static_cast<int>(label.size()),
                label.data(), time->second / floorTime->second, time->second, floorTime->second, goal);
  }

 private:
  std::map<std::string, double> medians_;
};

}  // namespace
}  // namespace sparefold

// Repetitions in random interleaved order, so that a noisy neighbour slows every benchmark alike
// rather than one of them; arguments given on the command line come after these and win.
int main(int argc, char** argv) {
  if (argc == 0) return 2;
  std::vector<char*> arguments{argv, argv + argc};
  std::string repetitions = "--benchmark_repetitions=5";
  std::string interleaving = "--benchmark_enable_random_interleaving=true";
  std::string aggregatesOnly = "--benchmark_display_aggregates_only=true";
  arguments.insert(arguments.begin() + 1, {repetitions.data(), interleaving.data(), aggregatesOnly.data()});
  int count = static_cast<int>(arguments.size());
  benchmark::Initialize(&count, arguments.data());
  if (benchmark::ReportUnrecognizedArguments(count, arguments.data())) return 1;
  sparefold::MedianReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  std::printf("\nAt %lld decisions a ledger (median CPU time):\n", static_cast<long long>(sparefold::ledgerSize));
  reporter.printRatio("merge / sort of the 200 000 ids", "merge", "sortIds", 3);
  reporter.printRatio("restamp / one pass of record equality", "restamp", "recordEquality", 2);
  reporter.printRatio("  the same, decisions in reverse order", "restampReordered", "recordEquality", 2);
  reporter.printRatio("decode / simdjson parse and walk", "decode", "parseAndWalk", 2);
  return 0;
}
