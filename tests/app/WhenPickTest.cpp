#include "sparefold/app/WhenPick.h"

#include <gtest/gtest.h>

#include <string>

#include "sparefold/host/TimeInput.h"
#include "tests/host/reports/ReportTestSupport.h"

// The Log a Diff dialog's "When" picker: where it opens, and the text it writes into the field, which
// the field reads back as the minute picked on the user's clock.

namespace sparefold {
namespace {

using app::WhenPick;

const Instant now = testing::utc(2026, 12, 16, 12, 5);  // 13:05 in Berlin

TEST(AppWhenPick, OpensAtTheTimeTheFieldNamesElseNow) {
  struct Case {
    std::string typed;
    absl::CivilMinute opensAt;
  };
  const Case cases[] = {
      {"", absl::CivilMinute(2026, 12, 16, 13, 5)},                           // nothing typed: now, on the user's clock
      {"2026-03-14T08:30", absl::CivilMinute(2026, 3, 14, 8, 30)},            // a local time
      {"2026-03-14", absl::CivilMinute(2026, 3, 14, 12, 0)},                  // a day means its noon
      {"2026-07-01T08:30:00Z", absl::CivilMinute(2026, 7, 1, 10, 30)},        // an exact instant, shown in summer time
      {"yesterday", absl::CivilMinute(2026, 12, 16, 13, 5)},                  // not a time: now
      {"2026-02-30T08:30", absl::CivilMinute(2026, 12, 16, 13, 5)},           // a day that does not exist: now
      {"0001-01-01T00:30:00+03:00", absl::CivilMinute(2026, 12, 16, 13, 5)},  // outside the days a ledger holds: now
  };
  for (const Case& c : cases) {
    EXPECT_EQ(WhenPick::shown(c.typed, now, testing::berlin()), WhenPick{c.opensAt}) << c.typed;
  }
}

TEST(AppWhenPick, WritesWhatTheFieldReadsAsThatMinute) {
  struct Case {
    absl::CivilMinute minute;
    std::string text;
  };
  const Case cases[] = {
      {absl::CivilMinute(2026, 3, 14, 8, 5), "2026-03-14T08:05"},
      {absl::CivilMinute(2026, 10, 25, 2, 30),
       "2026-10-25T02:30"},  // the hour summer time ends repeats: the first of the two
      {absl::CivilMinute(1, 1, 1, 12, 0), "0001-01-01T12:00"},
      {absl::CivilMinute(9999, 12, 31, 23, 59), "9999-12-31T23:59"},
  };
  for (const Case& c : cases) {
    const WhenPick pick{c.minute};
    EXPECT_EQ(pick.text(), c.text);
    auto read = host::TimeInput::read("at", pick.text(), testing::berlin());
    ASSERT_TRUE(read) << c.text << ": " << read.error().message;
    EXPECT_EQ(*read, testing::berlin().instant(absl::CivilSecond(c.minute))) << c.text;
    EXPECT_EQ(WhenPick::shown(pick.text(), now, testing::berlin()), pick) << c.text;
  }
}

}  // namespace
}  // namespace sparefold
