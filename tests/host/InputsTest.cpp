/*
 * Checks how typed text becomes times, amounts and command arguments, and which text is refused.
 * The tests walk tables of cases; in the time and amount tables an empty optional marks input that
 * must be refused. Assertions print the typed text or expected message, so a failure names its
 * row.
 */
#include <gtest/gtest.h>

#include "sparefold/host/AmountInput.h"
#include "sparefold/host/Arguments.h"
#include "sparefold/host/TimeInput.h"

namespace sparefold {
namespace {

TEST(TimeInputTest, ReadsDaysLocalTimesAndExactInstantsInTheUsersZone) {
  UserCalendar berlin = UserCalendar::inZone("Europe/Berlin", Weekday::monday).value();
  struct Case {
    std::string typed;
    std::optional<std::int64_t> unixSeconds;  // none: refused
  };
  // A day alone means noon in Berlin, which is 11:00 UTC in March but 10:00 UTC in July. An
  // explicit offset overrides the zone: 08:30+01:00 is 07:30 UTC, 3600 seconds before 08:30Z.
  const std::vector<Case> cases{
      {"2026-03-14", 1773486000},        // noon, winter time
      {"2026-07-14", 1784023200},        // noon, summer time
      {"2026-03-29T02:30", 1774746000},  // skipped by the change to summer time: 03:00 CEST
      {"2026-10-25T02:30", 1792888200},  // repeated at the change back: the first, 02:30 CEST
      {"2026-03-14T08:30:00Z", 1773477000}, {"2026-03-14T08:30:00+01:00", 1773473400},
      {"2026-02-29", std::nullopt},         {"2024-02-29", 1709204400},
      {"2026-03-14T24:00", std::nullopt},   {"2026-03-14 08:30", std::nullopt},
      {"14.03.2026", std::nullopt},         {"", std::nullopt},
  };
  for (const Case& each : cases) {
    auto read = host::TimeInput::read("at", each.typed, berlin);
    if (!each.unixSeconds) {
      ASSERT_FALSE(read.has_value()) << each.typed;
      // Only the start of the message is compared: the field's name, then the text as typed.
      EXPECT_TRUE(read.error().message.starts_with("at: \"" + each.typed + "\" is not a date")) << read.error().message;
      continue;
    }
    ASSERT_TRUE(read.has_value()) << each.typed;
    EXPECT_EQ(read->toTime(), absl::FromUnixSeconds(*each.unixSeconds)) << each.typed;
  }
}

TEST(AmountInputTest, ReadsAmountsAsTheLocaleTypesThem) {
  host::AmountInput english{.minorUnitDigits = 2, .groupingMark = ","};
  host::AmountInput german{.minorUnitDigits = 2, .groupingMark = "."};
  host::AmountInput yen{.minorUnitDigits = 0, .groupingMark = ","};
  struct Case {
    const host::AmountInput& input;
    std::string typed;
    std::optional<std::int64_t> cents;
  };
  // The comma groups in "1,234.50" but is the decimal mark in "12,50", even for the English input.
  // Yen has no minor digits, so "1,500" stays 1500 instead of being multiplied by 100. Twenty
  // nines exceed a 64-bit integer and must be refused, not wrapped.
  const std::vector<Case> cases{
      {english, "1,234.50", 123450}, {english, " 12.5 ", 1250},   {english, "12,50", 1250},
      {german, "1.234,50", 123450},  {yen, "1,500", 1500},        {english, "-3", std::nullopt},
      {english, "3€", std::nullopt}, {english, "", std::nullopt}, {english, "99999999999999999999", std::nullopt},
  };
  for (const Case& each : cases) {
    auto read = each.input.read("amount", each.typed);
    // Comparing both sides catches a wrong refusal as well as a wrong acceptance, and makes
    // `*each.cents` valid below.
    ASSERT_EQ(read.has_value(), each.cents.has_value()) << each.typed;
    if (read) {
      EXPECT_EQ(read->cents, *each.cents) << each.typed;
    }
  }
}

TEST(ArgumentsTest, SeparatesOptionsFromPositionalsAndRefusesWhatTheCommandDoesNotTake) {
  // The `false` marks an option that takes no value; "label" keeps the default and needs one.
  const std::vector<host::AcceptedOption> accepted{{"label"}, {"banked", false}};
  // Only the first equals sign splits, so the value is "a=b". After the bare "--" the second
  // "--label" is a positional, not a repeated option.
  auto parsed =
      host::Arguments::parse(std::vector<std::string>{"5", "--label=a=b", "--banked", "--", "--label"}, accepted);
  ASSERT_TRUE(parsed.has_value());
  EXPECT_EQ(parsed->positionals(), (std::vector<std::string>{"5", "--label"}));
  EXPECT_EQ(parsed->value("label"), "a=b");
  EXPECT_TRUE(parsed->flag("banked"));

  const std::vector<std::pair<std::vector<std::string>, std::string>> refused{
      {{"--colour", "red"}, "unknown option --colour"},
      {{"--label"}, "--label needs a value"},
      {{"--banked=yes"}, "--banked takes no value"},
      {{"--label", "a", "--label", "b"}, "--label given twice"},
  };
  for (const auto& [words, message] : refused) {
    auto outcome = host::Arguments::parse(words, accepted);
    ASSERT_FALSE(outcome.has_value()) << message;
    EXPECT_EQ(outcome.error(), host::CommandError::usage(message));
  }
}

}  // namespace
}  // namespace sparefold
