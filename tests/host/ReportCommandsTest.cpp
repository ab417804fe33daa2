/*
 * Runs the reporting commands on a ledger filled through the program and checks their totals,
 * refusals, picture output and loaded libraries. The fixture logs two Diffs at fixed moments in
 * December 2026, and the tests pass a --now from the same week where the result depends on the
 * date. Reports must leave the state file alone, so its contents are compared before and after.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "HostProcess.h"
#include "sparefold/json/Parser.h"

namespace sparefold::testing {
namespace {

// The reports as the program runs them, on a ledger the program itself wrote.
class ReportCommandsTest : public ::testing::Test {
 protected:
  // The Diffs keep 12.50 and 80 - 55 = 25, together 37.50. That is the 3750 cents expected of the
  // week, the history and the year alike.
  void SetUp() override {
    host.succeed({"init"});
    host.succeed({"--now", "2026-12-15T10:00:00+01:00", "log", "12.50", "--category", "coffee", "--label", "Latte"});
    host.succeed({"--now", "2026-12-16T10:00:00+01:00", "log", "80", "--actual", "55", "--label", "Boots"});
  }

  HostProcess host;
};

// The first number under "cents" after `key` in a report's JSON: enough to read a total back.
std::int64_t centsAfter(const std::string& json, const std::string& key) {
  // The key is searched for with its quotes, so "week" does not match "weeks". In
  // "keptCents":{"cents":3750} the 8 characters of "cents": are skipped and reading stops at the
  // brace, giving 3750. A missing key or number gives -1, which no expected total equals.
  const std::size_t at = json.find("\"" + key + "\"");
  const std::size_t cents = json.find("\"cents\":", at);
  if (at == std::string::npos || cents == std::string::npos) return -1;
  return std::stoll(json.substr(cents + 8));
}

TEST_F(ReportCommandsTest, TheProgramAloneShowsThisWeekAndEveryReportAnswersInJson) {
  const std::vector<std::string> now{"--now", "2026-12-16T18:00:00+01:00"};
  const std::string table = host.succeed(now);
  EXPECT_NE(table.find("Latte"), std::string::npos) << table;
  EXPECT_NE(table.find("Boots"), std::string::npos) << table;

  // The first row has no command word: the program then answers as for week.
  const struct {
    std::vector<std::string> words;
    const char* totalKey;
    std::int64_t total;
  } reports[] = {
      {{"--json"}, "week", 3750},
      {{"--json", "week"}, "week", 3750},
      {{"--json", "history", "--weeks", "2"}, "weeks", 3750},
      {{"--json", "year", "2026"}, "keptCents", 3750},
  };
  for (const auto& report : reports) {
    std::vector<std::string> words = now;
    words.insert(words.end(), report.words.begin(), report.words.end());
    const std::string json = host.succeed(words);
    json::Parser parser;
    EXPECT_TRUE(parser.parse(json).has_value()) << json;
    EXPECT_EQ(centsAfter(json, report.totalKey), report.total) << json;
  }
  // These have no total to compare here, so it is enough that their output parses.
  for (const char* report : {"goals", "milestones"}) {
    const std::string json = host.succeed({"--json", report});
    json::Parser parser;
    EXPECT_TRUE(parser.parse(json).has_value()) << report << ": " << json;
  }
}

// A value that cannot be read, such as a week count of "many", ends with status 1; an unknown
// link, a picture type that is not supported or a surplus word ends with 2. Each refusal is a
// single line of error output.
TEST_F(ReportCommandsTest, ReportsWriteNothingAndRefuseWhatTheyCannotShow) {
  const std::optional<std::string> before = host.file("state.json");
  const struct {
    std::vector<std::string> words;
    int status;
  } cases[] = {
      {{"history", "--weeks", "many"}, 1},
      {{"year", "MMXXVI"}, 1},
      {{"open", "sparefold://elsewhere"}, 2},
      {{"open", "https://example.com/"}, 2},
      {{"history", "--chart", (host.root() / "chart.gif").string()}, 2},
      {{"week", "extra"}, 2},
  };
  for (const auto& c : cases) {
    const HostOutcome outcome = host.run(c.words);
    EXPECT_EQ(outcome.status, c.status) << c.words.front() << " " << c.words.back() << ": " << outcome.err;
    EXPECT_EQ(std::ranges::count(outcome.err, '\n'), 1) << outcome.err;
  }
  // The week the fixture logged in, whatever today is.
  const std::string week = host.succeed({"--now", "2026-12-16T18:00:00+01:00", "open", "sparefold://week"});
  EXPECT_NE(week.find("Boots"), std::string::npos) << week;
  EXPECT_EQ(host.file("state.json"), before);
}

TEST_F(ReportCommandsTest, TheReportsWithoutAChartLoadNoDrawingLibrary) {
  // The dynamic loader lists what the program would load, as ldd does, without running it.
  HostOutcome loaded = host.run({"history"}, "", {{"LD_TRACE_LOADED_OBJECTS", "1"}});
  // Comes first because an empty listing would let the checks below pass without proving anything.
  ASSERT_NE(loaded.out.find("libc.so"), std::string::npos) << loaded.out;
  for (const char* drawing : {"libcairo", "libpango", "libfontconfig", "libgdk_pixbuf", "libfreetype"}) {
    EXPECT_EQ(loaded.out.find(drawing), std::string::npos) << drawing;
  }
}

TEST_F(ReportCommandsTest, TheHistoryChartIsAPicture) {
  const std::filesystem::path chart = host.root() / "weeks.png";
  host.succeed({"--now", "2026-12-16T18:00:00+01:00", "history", "--chart", chart.string()});
  // Gives no value if the file cannot be opened, so a missing chart fails the assertion below
  // before the contents are looked at.
  const std::optional<std::string> png = [&]() -> std::optional<std::string> {
    std::ifstream file(chart, std::ios::binary);
    if (!file) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  }();
  ASSERT_TRUE(png);
  // A PNG file starts with the byte 0x89 and the letters PNG. P is not a hex digit, so the escape
  // ends before it.
  EXPECT_TRUE(png->starts_with("\x89PNG"));
}

}  // namespace
}  // namespace sparefold::testing
