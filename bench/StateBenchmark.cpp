// Reading the desktop application's state document the way the widgets do, in each of its two forms,
// measured against simdjson's own floor on the same bytes in the same run:
//   parseAndWalkNative, parseAndWalkHost   the floor: simdjson's DOM parse of the document and a walk
//                                          over every value, nothing built;
//   readNative, readHost                   StateDocument::decode of the same bytes into a
//                                          PersistedState (the host form through its rewrite).
// Both documents hold the same generated ledger. scripts/bench prints readNative/parseAndWalkNative
// and readHost/parseAndWalkHost at 20 000 decisions.

#include <benchmark/benchmark.h>
#include <simdjson.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "DomWalk.h"
#include "LedgerGenerator.h"
#include "sparefold/documents/StateDocument.h"
#include "sparefold/json/Parser.h"
#include "sparefold/json/Writer.h"

namespace sparefold {
namespace {

constexpr double secondsFrom1970To2001 = 978307200;

// An instant as the desktop application stores it: whole milliseconds since 1970.
std::int64_t epochMillis(Instant instant) {
  return std::llround((instant.secondsSinceReferenceDate + secondsFrom1970To2001) * 1000);
}

// The application's serializer writes absent values as null.
template <class T>
struct OrNull {
  const std::optional<T>& value;
};

struct HostOption {
  const DecisionOption& option;
};

// One decision in the host form: flat week fields, bare amounts, millisecond instants.
struct HostDecision {
  const Decision& decision;
};

struct HostDocument {
  const std::vector<Decision>& decisions;
};

}  // namespace

namespace json {

template <class T>
struct Codec<OrNull<T>> {
  static void encode(Writer& writer, const OrNull<T>& nullable) {
    if (nullable.value) {
      writer.value(*nullable.value);
    } else {
      writer.null();
    }
  }
};

template <>
struct Codec<HostOption> {
  static void encode(Writer& writer, const HostOption& host) {
    writer.object()
        .field("role", host.option.role)
        .field("label", OrNull<std::string>{host.option.label})
        .field("amountCents", host.option.amountCents.cents);
  }
};

template <>
struct Codec<HostDecision> {
  static void encode(Writer& writer, const HostDecision& host) {
    const Decision& decision = host.decision;
    std::vector<HostOption> options;
    for (const DecisionOption& option : decision.options()) options.push_back(HostOption{option});
    std::optional<std::int64_t> deletedAt;
    if (decision.deletedAt()) deletedAt = epochMillis(*decision.deletedAt());
    writer.object()
        .field("id", decision.id())
        .field("occurredAtEpochMillis", epochMillis(decision.occurredAt()))
        .field("dayKey", decision.dayKey())
        .field("weekYear", decision.weekKey().isoYear)
        .field("weekOfYear", decision.weekKey().isoWeek)
        .field("weekFirstWeekday", decision.weekKey().firstWeekday)
        .field("monthKey", decision.monthKey())
        .field("kind", decision.kind())
        .field("label", OrNull<std::string>{decision.label()})
        .field("categoryKey", OrNull<std::string>{decision.categoryKey()})
        .field("baselineCents", decision.baselineCents().cents)
        .field("actualCents", decision.actualCents().cents)
        .field("diffCents", decision.diffCents().cents)
        .field("baselineSource", decision.baselineSource())
        .field("actualSource", decision.actualSource())
        .field("confidence", OrNull<Confidence>{decision.confidence()})
        .field("note", OrNull<std::string>{decision.note()})
        .field("options", options)
        .field("recurringRuleId", OrNull<std::string>{decision.recurringRuleId()})
        .field("deletedAtEpochMillis", OrNull<std::int64_t>{deletedAt});
  }
};

template <>
struct Codec<HostDocument> {
  static void encode(Writer& writer, const HostDocument& host) {
    std::vector<HostDecision> decisions;
    decisions.reserve(host.decisions.size());
    for (const Decision& decision : host.decisions) decisions.push_back(HostDecision{decision});
    writer.object()
        .field("schemaVersion", std::int64_t{3})
        .field("decisions", decisions)
        .field("trackingStartedAtEpochMillis", epochMillis(host.decisions.front().occurredAt()));
  }
};

}  // namespace json

namespace {

[[noreturn]] void stop(const char* why) {
  std::fprintf(stderr, "StateBenchmark: %s\n", why);
  std::abort();
}

struct Documents {
  documents::PersistedState state;
  std::string native;
  std::string host;
};

// A host document written from generated decisions, and the native document of the state it reads
// as, so that both forms hold exactly the same ledger.
const Documents& documentsOf(std::int64_t count) {
  static std::map<std::int64_t, Documents> made;
  auto [entry, added] = made.try_emplace(count);
  if (!added) return entry->second;
  Documents& documents = entry->second;
  const std::vector<Decision> decisions = LedgerGenerator::decisions(count);
  auto host = json::encode(HostDocument{decisions});
  if (!host) stop("the host document cannot be written");
  documents.host = std::move(*host);
  documents.state = documents::StateDocument::decode(documents.host);
  if (documents.state.decisions.size() != decisions.size()) stop("the host document does not read back whole");
  auto native = json::encode(documents.state);
  if (!native) stop("the native document cannot be written");
  documents.native = std::move(*native);
  return documents;
}

void report(benchmark::State& state, const std::string& document) {
  state.SetItemsProcessed(state.iterations() * state.range(0));
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(document.size()));
  state.counters["textMB"] = static_cast<double>(document.size()) / 1e6;
}

void parseAndWalk(benchmark::State& state, const std::string& document) {
  simdjson::dom::parser parser;
  for (auto _ : state) {
    simdjson::dom::element root;
    if (parser.parse(document.data(), document.size()).get(root) != simdjson::SUCCESS) {
      state.SkipWithError("the document is not valid JSON");
      break;
    }
    benchmark::DoNotOptimize(walk(root));
  }
  report(state, document);
}

// Reading must give back exactly the generated state, or its time means nothing.
void read(benchmark::State& state, const Documents& documents, const std::string& document) {
  if (documents::StateDocument::decode(document) != documents.state) {
    state.SkipWithError("the document does not read as the generated state");
    return;
  }
  json::Parser parser;  // kept across reads, as the floor keeps simdjson's
  for (auto _ : state) {
    documents::PersistedState read = documents::StateDocument::decode(document, parser);
    benchmark::DoNotOptimize(read.decisions.data());
  }
  report(state, document);
}

void parseAndWalkNative(benchmark::State& state) { parseAndWalk(state, documentsOf(state.range(0)).native); }
void parseAndWalkHost(benchmark::State& state) { parseAndWalk(state, documentsOf(state.range(0)).host); }

void readNative(benchmark::State& state) {
  const Documents& documents = documentsOf(state.range(0));
  read(state, documents, documents.native);
}

void readHost(benchmark::State& state) {
  const Documents& documents = documentsOf(state.range(0));
  read(state, documents, documents.host);
}

void documentSizes(benchmark::internal::Benchmark* benchmark) {
  benchmark->Arg(1'000)->Arg(20'000)->Unit(benchmark::kMillisecond);
}

BENCHMARK(parseAndWalkNative)->Apply(documentSizes);
BENCHMARK(readNative)->Apply(documentSizes);
BENCHMARK(parseAndWalkHost)->Apply(documentSizes);
BENCHMARK(readHost)->Apply(documentSizes);

}  // namespace
}  // namespace sparefold

BENCHMARK_MAIN();
