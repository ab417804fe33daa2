/*
 * Decodes two stored ledgers, one in the native and one in the host form, and runs the report
 * commands over both at one fixed instant. The first test demands equal output from the two, as
 * JSON and as tables; the second pins down figures for the native ledger alone. A context is built
 * afresh for each run, and JSON output is parsed back before its members are looked up.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "sparefold/documents/StateDocument.h"
#include "sparefold/host/reports/ReportCommand.h"
#include "sparefold/json/Writer.h"
#include "tests/documents/StateTestSupport.h"
#include "tests/host/reports/ReportTestSupport.h"

namespace sparefold {
namespace {

using testing::centsAt;
using testing::contextOf;
using testing::elements;
using testing::idsAt;
using testing::integerAt;
using testing::member;
using testing::ParsedJson;
using testing::textAt;
using testing::utc;

// A Wednesday, so the Monday-based week begins on 2026-12-14, the first day the second test
// expects. The expected figures hold for this instant and these fixtures together, so changing
// either changes them.
const Instant now = utc(2026, 12, 16, 12);

using Command = std::function<host::CommandOutput(const host::ReportContext&)>;

// A report with its options already bound, so that one loop can run them all. The name goes into
// failure messages and also singles out the summary.
struct NamedCommand {
  const char* name;
  Command run;
};

// The lists are static, so each is built once, and the returned reference and the loop's
// references to its items stay valid. A new report belongs in both lists, or just one form of its
// output is compared.
const std::vector<NamedCommand>& everyReport(bool json) {
  static const std::vector<NamedCommand> asJson{
      {"summary", [](const host::ReportContext& context) { return host::ReportCommand::summary(context, true); }},
      {"week", [](const host::ReportContext& context) { return host::ReportCommand::week(context, true); }},
      {"history",
       [](const host::ReportContext& context) {
         return host::ReportCommand::history(context, {.weeks = 52, .json = true});
       }},
      {"year",
       [](const host::ReportContext& context) {
         return host::ReportCommand::year(context, {.year = 2026, .json = true});
       }},
      {"goals", [](const host::ReportContext& context) { return host::ReportCommand::goals(context, true); }},
      {"milestones", [](const host::ReportContext& context) { return host::ReportCommand::milestones(context, true); }},
  };
  static const std::vector<NamedCommand> asTables{
      {"summary", [](const host::ReportContext& context) { return host::ReportCommand::summary(context, false); }},
      {"week", [](const host::ReportContext& context) { return host::ReportCommand::week(context, false); }},
      {"history",
       [](const host::ReportContext& context) { return host::ReportCommand::history(context, {.weeks = 52}); }},
      {"year", [](const host::ReportContext& context) { return host::ReportCommand::year(context, {.year = 2026}); }},
      {"goals", [](const host::ReportContext& context) { return host::ReportCommand::goals(context, false); }},
      {"milestones",
       [](const host::ReportContext& context) { return host::ReportCommand::milestones(context, false); }},
  };
  return json ? asJson : asTables;
}

documents::PersistedState fixture(const std::string& name) {
  return documents::StateDocument::decode(testing::stateFixture(name));
}

// The JSON text of a parsed value, to compare parts of two reports.
std::string textOf(const json::Value& value) {
  json::Writer writer;
  writer.copy(value);
  return std::move(writer).finish().value_or("not writable");
}

// The desktop application's two forms of one ledger tell the same story in every report. The host
// form carries no plan's kind, category or goal, so the summary's plans agree in what it carries.
TEST(FixtureReports, TheNativeAndTheHostFormGiveTheSameReports) {
  documents::PersistedState native = fixture("native-state.json");
  documents::PersistedState host = fixture("host-state.json");
  // Two empty ledgers would agree on everything, so the comparison means something only when there
  // are decisions to report.
  ASSERT_FALSE(native.decisions.empty());
  for (bool json : {true, false}) {
    for (const NamedCommand& report : everyReport(json)) {
      host::CommandOutput fromNative = report.run(contextOf(native, now));
      host::CommandOutput fromHost = report.run(contextOf(host, now));
      ASSERT_EQ(fromNative.status, 0) << report.name << ": " << fromNative.error;
      // Only the JSON summary is left out of the whole-text comparison; its table form is still
      // compared in full. The status check stands before this line so that the JSON summary must
      // succeed too.
      if (json && std::string(report.name) == "summary") continue;
      EXPECT_EQ(fromNative.out, fromHost.out) << report.name;
      if (json) {
        // Equal text says nothing of its form, so the native output is also parsed; ParsedJson
        // throws when it is not JSON.
        EXPECT_NO_THROW(ParsedJson{fromNative}) << report.name;
      }
    }
  }
  ParsedJson nativeSummary(host::ReportCommand::summary(contextOf(native, now), true));
  ParsedJson hostSummary(host::ReportCommand::summary(contextOf(host, now), true));
  for (const char* key : {"week", "recentDiffs"}) {
    EXPECT_EQ(textOf(member(nativeSummary.root(), key)), textOf(member(hostSummary.root(), key))) << key;
  }
  EXPECT_EQ(idsAt(nativeSummary.root(), "waitingCheckIns"), idsAt(hostSummary.root(), "waitingCheckIns"));
  EXPECT_EQ(textAt(member(nativeSummary.root(), "nextCheckIn"), "id"),
            textAt(member(hostSummary.root(), "nextCheckIn"), "id"));
}

TEST(FixtureReports, ShowWhatTheLedgerHolds) {
  documents::PersistedState state = fixture("native-state.json");
  ParsedJson summary(host::ReportCommand::summary(contextOf(state, now), true));
  json::Value week = member(summary.root(), "week");
  EXPECT_EQ(textAt(week, "firstDay"), "2026-12-14");
  // 1450 cents, written as two parts to go with the count of two decisions below.
  EXPECT_EQ(centsAt(week, "diffCents"), 350 + 1100);
  EXPECT_EQ(integerAt(week, "decisionCount"), 2);
  EXPECT_EQ(elements(member(summary.root(), "recentDiffs")).size(), 3u);
  std::vector<std::string> waiting;
  for (const json::Value& plan : elements(member(summary.root(), "waitingCheckIns")))
    waiting.push_back(textAt(plan, "label"));
  EXPECT_EQ(waiting, (std::vector<std::string>{"Winter boots"}));
  // The next check-in is another plan than the one waiting: a check-in that is already due is not
  // given as the next.
  EXPECT_EQ(textAt(member(summary.root(), "nextCheckIn"), "label"), "Noise-cancelling headphones");

  ParsedJson history(host::ReportCommand::history(contextOf(state, now), {.weeks = 52, .json = true}));
  json::Value recap = member(history.root(), "recap");
  // Five although 52 weeks were asked for, so the count is not the length of the requested span.
  EXPECT_EQ(integerAt(recap, "weekCount"), 5);
  EXPECT_EQ(integerAt(recap, "decisionCount"), 17);  // 19 logged, 2 deleted

  ParsedJson goals(host::ReportCommand::goals(contextOf(state, now), true));
  EXPECT_EQ(idsAt(goals.root(), "goals"),
            (std::vector<std::string>{"0B7E4A2C-9D1F-4C3B-8A6E-5F2D1C0B9A01", "1C8F5B3D-0E2A-4D4C-9B7F-6A3E2D1C0B02",
                                      "2D9A6C4E-1F3B-4E5D-8C8A-7B4F3E2D1C03"}));
  // The percentage is rounded down: 441.49 / 3200 is 13.79...%, which rounding to the nearest
  // would make 14.
  EXPECT_EQ(integerAt(elements(member(goals.root(), "goals"))[0], "percentComplete"), 13);  // 441.49 of 3200
}

}  // namespace
}  // namespace sparefold
