// Opening the window's History on a 100 000-decision ledger against reading the same ledger alone, in
// one run:
//   readLedger    the store reading and decoding state.json, as every page's reading starts;
//   openHistory   what the window does to show History: the same reading with the ledger's currency
//                 and the catch-up of recurring Diffs, the History page's model (every week with its
//                 Diffs, the chart of the newest weeks, the recap, the year in review), and the texts
//                 of the rows a window's first screen shows.
// At the end the program prints openHistory/readLedger from this run's medians.

#include <benchmark/benchmark.h>
#include <stdlib.h>  // NOLINT(modernize-deprecated-headers): mkdtemp() is POSIX's, not <cstdlib>'s

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <stdexcept>
#include <string>

#include "LedgerGenerator.h"
#include "MedianReporter.h"
#include "sparefold/app/HistoryModel.h"
#include "sparefold/calendar/PeriodKeys.h"
#include "sparefold/documents/StateDocument.h"
#include "sparefold/host/LedgerCurrency.h"
#include "sparefold/host/LedgerStore.h"
#include "sparefold/host/RecurringCatchUp.h"
#include "sparefold/json/Writer.h"

namespace sparefold {
namespace {

namespace fs = std::filesystem;

constexpr std::int64_t decisionCount = 100'000;
constexpr std::size_t rowsOnScreen = 12;

const fs::path& ledgerFolder() {
  static const fs::path folder = [] {
    std::string pattern = (fs::temp_directory_path() / "sparefold-history-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("no temporary folder");
    documents::PersistedState state;
    state.decisions = LedgerGenerator::decisions(decisionCount);
    auto document = json::encode(state);
    if (!document) throw std::runtime_error("the state document cannot be written");
    std::ofstream(fs::path(pattern) / documents::StateDocument::fileName, std::ios::binary) << *document;
    return fs::path(pattern);
  }();
  return folder;
}

void readLedger(benchmark::State& state) {
  const host::LedgerStore store(ledgerFolder());
  for (auto _ : state) {
    auto document = store.read();
    if (!document) state.SkipWithError("the ledger does not read");
    benchmark::DoNotOptimize(document);
  }
}
BENCHMARK(readLedger)->Unit(benchmark::kMillisecond);

void openHistory(benchmark::State& state) {
  const host::LedgerStore store(ledgerFolder());
  const UserCalendar calendar = LedgerGenerator::currentCalendar();
  for (auto _ : state) {
    auto money = host::LedgerCurrency::formatter(store);
    auto document = store.read();
    if (!money || !document) {
      state.SkipWithError("the ledger does not read");
      break;
    }
    const Instant now = document->state.decisions.back().occurredAt();
    host::RecurringCatchUp::apply(document->state, now, calendar);
    const host::ReportContext context{.state = document->state, .calendar = calendar, .now = now, .money = *money};
    const app::HistoryModel history = app::HistoryModel::of(context);
    for (std::size_t index = 0; index < std::min(rowsOnScreen, history.size()); ++index) {
      benchmark::DoNotOptimize(history.row(index));
    }
  }
}
BENCHMARK(openHistory)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace sparefold

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  sparefold::MedianReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  std::map<std::string, double> medians = reporter.medians();
  auto read = medians.find("readLedger");
  auto open = medians.find("openHistory");
  if (read != medians.end() && open != medians.end()) {
    std::printf(
        "\nOpening History over reading the ledger alone, 100 000 decisions, median CPU time:\n"
        "  %.2f ms / %.2f ms = %.2f\n",
        open->second, read->second, open->second / read->second);
  }
  std::error_code ignored;
  std::filesystem::remove_all(sparefold::ledgerFolder(), ignored);
  benchmark::Shutdown();
}
