// Reading a ledger the way the widgets do, measured against simdjson's own floor in the same run:
//   parseAndWalk   the floor: simdjson's DOM parse of the ledger text and a walk over every value,
//                  nothing built;
//   decode         our reader: the same text into std::vector<Decision>;
//   indexThisWeek  a LedgerIndex built from decoded decisions, then this week's total;
//   copyLedger     what a caller that keeps its ledger pays on top of indexThisWeek, which takes the
//                  decisions by value: one copy of them, and its release.
// scripts/bench runs this and prints decode/floor and index/floor at 20 000 decisions.

#include <benchmark/benchmark.h>
#include <simdjson.h>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "DomWalk.h"
#include "LedgerGenerator.h"
#include "sparefold/json/Parser.h"
#include "sparefold/ledger/Decision.h"
#include "sparefold/totals/LedgerIndex.h"

namespace sparefold {
namespace {

struct Ledger {
  std::vector<Decision> decisions;
  std::string json;
};

// One generated ledger per size, made on first use and shared by every benchmark of that size.
const Ledger& ledgerOf(std::int64_t count) {
  static std::map<std::int64_t, Ledger> ledgers;
  auto [entry, added] = ledgers.try_emplace(count);
  if (added) {
    entry->second.decisions = LedgerGenerator::decisions(count);
    entry->second.json = LedgerGenerator::json(entry->second.decisions);
  }
  return entry->second;
}

void reportDecisions(benchmark::State& state, const Ledger& ledger) {
  const auto count = static_cast<std::int64_t>(ledger.decisions.size());
  state.SetItemsProcessed(state.iterations() * count);
  state.counters["decisions"] = static_cast<double>(count);
}

void reportText(benchmark::State& state, const Ledger& ledger) {
  reportDecisions(state, ledger);
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(ledger.json.size()));
  state.counters["textMB"] = static_cast<double>(ledger.json.size()) / 1e6;
}

void parseAndWalk(benchmark::State& state) {
  const Ledger& ledger = ledgerOf(state.range(0));
  simdjson::dom::parser parser;
  for (auto _ : state) {
    simdjson::dom::element root;
    // The same call our reader makes, padding copy included.
    if (parser.parse(ledger.json.data(), ledger.json.size()).get(root) != simdjson::SUCCESS) {
      state.SkipWithError("the generated ledger is not valid JSON");
      break;
    }
    benchmark::DoNotOptimize(walk(root));
  }
  reportText(state, ledger);
}

// Decoding must give back exactly the generated decisions, or its time means nothing.
bool decodesToGeneratedLedger(const Ledger& ledger, json::Parser& parser) {
  auto root = parser.parse(ledger.json);
  if (!root) return false;
  auto decisions = root->decode<std::vector<Decision>>();
  return decisions && *decisions == ledger.decisions;
}

void decode(benchmark::State& state) {
  const Ledger& ledger = ledgerOf(state.range(0));
  json::Parser parser;
  if (!decodesToGeneratedLedger(ledger, parser)) {
    state.SkipWithError("the ledger does not decode to the generated decisions");
    return;
  }
  for (auto _ : state) {
    auto root = parser.parse(ledger.json);
    auto decisions = root->decode<std::vector<Decision>>();
    benchmark::DoNotOptimize(decisions->data());
  }
  reportText(state, ledger);
}

// Timed: the index built from decisions handed over with std::move, and this week's total. The copy
// that provides fresh decisions for each build, and the release of the previous index, are not timed
// (copyLedger measures them).
void indexThisWeek(benchmark::State& state) {
  const Ledger& ledger = ledgerOf(state.range(0));
  const UserCalendar calendar = LedgerGenerator::currentCalendar();
  const Instant now = ledger.decisions.back().occurredAt();
  std::optional<LedgerIndex> index;
  for (auto _ : state) {
    state.PauseTiming();
    index.reset();
    std::vector<Decision> decisions = ledger.decisions;
    state.ResumeTiming();
    index.emplace(std::move(decisions));
    benchmark::DoNotOptimize(index->thisWeek(now, calendar));
  }
  reportDecisions(state, ledger);
}

void copyLedger(benchmark::State& state) {
  const Ledger& ledger = ledgerOf(state.range(0));
  for (auto _ : state) {
    std::vector<Decision> decisions = ledger.decisions;
    benchmark::DoNotOptimize(decisions.data());
  }
  reportDecisions(state, ledger);
}

void ledgerSizes(benchmark::internal::Benchmark* benchmark) {
  benchmark->Arg(1'000)->Arg(20'000)->Arg(100'000)->Unit(benchmark::kMillisecond);
}

BENCHMARK(parseAndWalk)->Apply(ledgerSizes);
BENCHMARK(decode)->Apply(ledgerSizes);
BENCHMARK(indexThisWeek)->Apply(ledgerSizes);
BENCHMARK(copyLedger)->Apply(ledgerSizes);

}  // namespace
}  // namespace sparefold

BENCHMARK_MAIN();
