/*
 * Exercises the JSON layer in both directions: C++ values encoded to exact text, text decoded back
 * to values, and the wording and place of the errors. A small record and enumeration get their own
 * codec and case names here, so that the rules for keys, numbers and paths can be checked apart
 * from the domain types; Plan, Decision and RecurringRule then go through the same calls. Most
 * checks are tables walked by a loop that streams the input into the failure message. Expected
 * texts are compared literally, so a change of key order, number format or error wording shows up
 * here.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <expected>
#include <limits>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "sparefold/calendar/Instant.h"
#include "sparefold/goals/AllocationMode.h"
#include "sparefold/goals/GoalPhotoTextColor.h"
#include "sparefold/goals/GoalStatus.h"
#include "sparefold/goals/WeeklyPlan.h"
#include "sparefold/json/CaseNames.h"
#include "sparefold/json/ObjectReader.h"
#include "sparefold/json/Parser.h"
#include "sparefold/json/Writer.h"
#include "sparefold/ledger/ActualSource.h"
#include "sparefold/ledger/BaselineSource.h"
#include "sparefold/ledger/Confidence.h"
#include "sparefold/ledger/Decision.h"
#include "sparefold/ledger/DecisionKind.h"
#include "sparefold/ledger/DecisionOptionRole.h"
#include "sparefold/plans/CheckInSnooze.h"
#include "sparefold/plans/CheckInTiming.h"
#include "sparefold/plans/Plan.h"
#include "sparefold/plans/PlanKind.h"
#include "sparefold/plans/PlanState.h"
#include "sparefold/plans/ThinkingWait.h"
#include "sparefold/recurrence/RecurrenceError.h"
#include "sparefold/recurrence/RecurrenceFrequency.h"
#include "sparefold/recurrence/RecurrencePreset.h"
#include "sparefold/recurrence/RecurringPeriodUnit.h"
#include "sparefold/recurrence/RecurringRule.h"
#include "sparefold/recurrence/RecurringRuleStatus.h"

namespace sparefold {
namespace {

// A scoped enumeration has int beneath it, so casting 2 or 7 to it is well defined and gives a
// value that matches neither case. The refusal checks further down rely on that.
enum class Shade { light, dark };

// A small record in the shape of the ledger's records: required and optional keys, a nested list.
struct Sample {
  std::string id;
  // Signed and 64 bits wide, so the edge cases can sit exactly at -2^63 and 2^63 - 1.
  std::int64_t count = 0;
  std::optional<std::string> note;
  Shade shade = Shade::light;
  std::vector<Instant> times;
  // Compares member by member, so one EXPECT_EQ covers the whole record, including whether the
  // note is absent.
  friend bool operator==(const Sample&, const Sample&) = default;
};

}  // namespace

// A specialization has to stand in a namespace that encloses its primary template, so the unnamed
// namespace is closed before this one and the codec below, and reopened after them. Both must also
// come before the first use that would instantiate them.
template <>
struct CaseNames<Shade> {
  // Appears in error texts, as in: Unknown Shade value: "dusk".
  static constexpr std::string_view typeName = "Shade";
  // allCases lists the cases in the order given here. The outer braces are for std::array, the
  // inner ones for the array it holds.
  static constexpr std::array<CaseName<Shade>, 2> cases{{
      {Shade::light, "light"},
      {Shade::dark, "dark"},
  }};
};

// Lets json::encode and json::decode handle the record, alone or as an element of something
// larger.
template <>
struct json::Codec<Sample> {
  // The fields come back as plain values rather than as std::expected, so a failure is not visible
  // inside the lambda. It surfaces in what ObjectReader::read returns.
  static std::expected<Sample, DecodeError> decode(const Value& value) {
    return ObjectReader::read(value, [](ObjectReader& object) {
      // Braced initializers are evaluated from left to right, so the keys are asked for in the
      // order id, count, note, shade, times, whatever their order in the text. That order decides
      // which of several failures is reported; moving a line here changes the error.
      return Sample{.id = object.required<std::string>("id"),
                    .count = object.required<std::int64_t>("count"),
                    .note = object.optional<std::string>("note"),
                    .shade = object.required<Shade>("shade"),
                    .times = object.required<std::vector<Instant>>("times")};
    });
  }
  // Keys are written in the order of the calls. An empty note leaves out its key altogether
  // instead of writing null.
  static void encode(Writer& writer, const Sample& sample) {
    writer.object()
        .field("id", sample.id)
        .field("count", sample.count)
        .field("note", sample.note)
        .field("shade", sample.shade)
        .field("times", sample.times);
  }
};

namespace {

// Uses EXPECT_TRUE because ASSERT_TRUE can only be used in a function returning void. After a
// failure the caller goes on with an empty text, and its own comparison fails as well. The error
// is read only when the check fails, since the streamed part is not evaluated otherwise.
std::string encoded(const auto& value) {
  auto text = json::encode(value);
  EXPECT_TRUE(text.has_value()) << text.error().description;
  return text.value_or("");
}

TEST(JsonRecord, WritesKeysInOrderAndLeavesAbsentOptionalsOut) {
  Sample sample{.id = "s1", .count = 3, .note = std::nullopt, .shade = Shade::dark, .times = {Instant{1.5}}};
  EXPECT_EQ(encoded(sample), R"({"id":"s1","count":3,"shade":"dark","times":[1.5]})");
  sample.note = "hi";
  EXPECT_EQ(encoded(sample), R"({"id":"s1","count":3,"note":"hi","shade":"dark","times":[1.5]})");
}

TEST(JsonRecord, RoundTrips) {
  // The id mixes a non-ASCII letter with a quote, a backslash and a newline, so escaping has to
  // work both ways. The count is the smallest signed 64-bit value, written as a subtraction
  // because 9223372036854775808 without its sign does not fit the type.
  Sample sample{.id = "é\"\\\n",
                .count = -9223372036854775807 - 1,
                .note = "x",
                .shade = Shade::light,
                .times = {Instant{739692800.0}, Instant{-0.1}, Instant{1e-7}, Instant{123456789.123456789}}};
  // An std::expected that holds an error compares unequal to a value, so a failed decode fails
  // here without a separate check.
  EXPECT_EQ(json::decode<Sample>(encoded(sample)), sample);
}

TEST(JsonRecord, ReadsMissingAndNullOptionalsAsAbsentAndIgnoresUnknownKeys) {
  // The unknown key holds a nested object with an array, so skipping it means skipping a whole
  // subtree and not just a single token.
  auto sample =
      json::decode<Sample>(R"({"id":"a","count":1,"note":null,"shade":"light","times":[],"extra":{"x":[1]}})");
  ASSERT_TRUE(sample.has_value()) << sample.error().message();
  EXPECT_EQ(sample->note, std::nullopt);
}

TEST(JsonRecord, ReadsKeysInAnyOrderAndTheFirstOfARepeatedKey) {
  struct Case {
    const char* text;
    std::optional<std::string> note;
  };
  // Repeated keys carry a different value the second time, so reading the last one would show:
  // count 2 then 3 must give 2, and id "a" then "b" must give "a". In the last case a null note
  // comes before "n" and still counts as the first, so the note is absent.
  const Case cases[] = {
      {R"({"times":[1.5],"shade":"dark","note":"n","count":2,"id":"a"})", "n"},
      {R"({"id":"a","extra":0,"count":2,"note":"n","shade":"dark","times":[1.5]})", "n"},
      {R"({"id":"a","count":2,"count":3,"note":"n","shade":"dark","times":[1.5],"id":"b"})", "n"},
      {R"({"shade":"dark","id":"a","count":2,"note":"n","times":[1.5],"shade":"light"})", "n"},
      {R"({"id":"a","shade":"dark","count":2,"note":"n","times":[1.5],"shade":"light"})", "n"},
      {R"({"id":"a","note":null,"count":2,"note":"n","shade":"dark","times":[1.5]})", std::nullopt},
  };
  for (const Case& c : cases) {
    auto sample = json::decode<Sample>(c.text);
    ASSERT_TRUE(sample.has_value()) << c.text << ": " << sample.error().message();
    // Apart from the note, the texts all describe this same record.
    const Sample expected{.id = "a", .count = 2, .note = c.note, .shade = Shade::dark, .times = {Instant{1.5}}};
    EXPECT_EQ(*sample, expected) << c.text;
  }
}

TEST(JsonRecord, ReportsTheFirstFailureWithItsPlace) {
  struct Case {
    const char* text;
    const char* description;
    // Empty when the failure belongs to the outermost value itself.
    const char* codingPath;
  };
  // A missing key is reported at the object that lacks it, so its path is empty, and a null under
  // a required key reads as missing. Where two fields are bad, the one asked for first wins: id 7
  // hides count "1", and note 7 is reported although the bad times stand earlier in the text.
  const Case cases[] = {
      {R"({"count":1,"shade":"light","times":[]})", R"(Missing key "id")", ""},
      {R"({"id":null,"count":1,"shade":"light","times":[]})", R"(Missing key "id")", ""},
      {R"({"id":7,"count":"1","shade":"light","times":[]})", "Expected a string but found a number", "id"},
      {R"({"id":"a","count":1.5,"shade":"light","times":[]})", "Number 1.5 is not a signed 64-bit integer", "count"},
      {R"({"id":"a","count":9223372036854775808,"shade":"light","times":[]})",
       "Number 9223372036854775808 is outside the signed 64-bit range", "count"},
      {R"({"id":"a","count":1e19,"shade":"light","times":[]})", "Number 1e+19 is outside the signed 64-bit range",
       "count"},
      {R"({"id":"a","count":1,"shade":"dark","times":[true],"note":7})", "Expected a string but found a number",
       "note"},
      {R"({"id":"a","count":1,"shade":"dusk","times":[]})", R"(Unknown Shade value: "dusk")", "shade"},
      {R"({"id":"a","count":1,"shade":"light","times":[1,"2"]})", "Expected a number but found a string", "times[1]"},
      {R"({"id":"a","count":1,"shade":"light","times":{}})", "Expected an array but found an object", "times"},
      {R"(["not an object"])", "Expected an object but found an array", ""},
  };
  for (const Case& c : cases) {
    auto sample = json::decode<Sample>(c.text);
    ASSERT_FALSE(sample.has_value()) << c.text;
    EXPECT_EQ(sample.error().description, c.description) << c.text;
    EXPECT_EQ(sample.error().codingPath, c.codingPath) << c.text;
  }
}

TEST(JsonRecord, ReportsTextThatIsNotJson) {
  // The text breaks off after a comma. Only the start of the description is compared, so the
  // detail that follows it may vary.
  auto sample = json::decode<Sample>(R"({"id":"a",)");
  ASSERT_FALSE(sample.has_value());
  EXPECT_TRUE(sample.error().description.starts_with("The data is not valid JSON")) << sample.error().description;
}

TEST(JsonValue, ReadsIntegersExactly) {
  EXPECT_EQ(json::decode<std::int64_t>("9223372036854775807"), 9223372036854775807);
  EXPECT_EQ(json::decode<std::int64_t>("-9223372036854775808"), std::numeric_limits<std::int64_t>::min());
  EXPECT_EQ(json::decode<std::int64_t>("1250.0"), 1250) << "a whole number written with a point";
  // This is exactly -2^63, the lowest value in range, written with an exponent. The same digits
  // without the sign are 2^63, one more than the largest value, and are refused on the next line.
  EXPECT_EQ(json::decode<std::int64_t>("-9.223372036854775808e18"), std::numeric_limits<std::int64_t>::min());
  EXPECT_FALSE(json::decode<std::int64_t>("9.223372036854775808e18").has_value());
  // A boolean is not taken for 1.
  EXPECT_FALSE(json::decode<std::int64_t>("true").has_value());
}

TEST(JsonWriter, WritesShortestRoundTripDoubles) {
  struct Case {
    double number;
    const char* text;
  };
  // Pins where the notation changes: 1e20 is still written out with a trailing ".0" while 1e21
  // takes an exponent, and 0.000001 is plain while 9.5e-7 becomes "9.5e-07". The smallest positive
  // double, 5e-324, has to survive too.
  const Case cases[] = {{739692800.0, "739692800.0"},
                        {763000000.0, "763000000.0"},
                        {0.1, "0.1"},
                        {-0.5, "-0.5"},
                        {0.000001, "0.000001"},
                        {1e20, "100000000000000000000.0"},
                        {1e21, "1e+21"},
                        {1e22, "1e+22"},
                        {9.5e-7, "9.5e-07"},
                        {5e-324, "5e-324"},
                        {-0.0, "-0.0"},
                        {123456789.12345679, "123456789.12345679"}};
  for (const Case& c : cases) {
    EXPECT_EQ(encoded(c.number), c.text);
    // Negative and positive zero compare equal, so the sign of -0.0 is pinned by the text
    // comparison above and not by this one.
    EXPECT_EQ(json::decode<double>(c.text), c.number) << c.text;
  }
}

TEST(JsonWriter, EscapesStrings) {
  EXPECT_EQ(encoded(std::string("a\"b\\c/\b\f\n\r\t\x01\x1f\x7f")), R"("a\"b\\c/\b\f\n\r\t\u0001\u001f)"
                                                                    "\x7f\"");
  EXPECT_EQ(encoded(std::string("Ünïcödé ✓ 👍🏽")), "\"Ünïcödé ✓ 👍🏽\"");
}

TEST(JsonWriter, RefusesWhatJsonCannotHold) {
  // JSON has no spelling for NaN or infinity, so encoding reports an error instead of writing some
  // substitute.
  EXPECT_FALSE(json::encode(std::numeric_limits<double>::quiet_NaN()).has_value());
  EXPECT_FALSE(json::encode(std::numeric_limits<double>::infinity()).has_value());
  // The bytes 0xff and 0xfe never occur in UTF-8.
  auto invalid = json::encode(std::string("\xff\xfe"));
  ASSERT_FALSE(invalid.has_value());
  EXPECT_EQ(invalid.error().description, "Text is not valid UTF-8");
}

TEST(JsonWriter, RefusesACaseOutsideItsEnumeration) {
  struct Case {
    // The values differ in type but encode to the same result type, so one table can hold them.
    // The encoding itself happens while the table is built.
    std::expected<std::string, EncodeError> text;
    const char* description;
  };
  // The last entry hides the bad value inside a record whose other fields are fine: one bad field
  // fails the whole text.
  const Case cases[] = {
      {json::encode(static_cast<Shade>(7)), "Unknown Shade value: 7"},
      {json::encode(static_cast<DecisionKind>(-1)), "Unknown DecisionKind value: -1"},
      {json::encode(PlanState(static_cast<PlanState::Case>(9))), "Unknown PlanState value: 9"},
      {json::encode(Sample{.id = "s", .count = 1, .note = "n", .shade = static_cast<Shade>(2), .times = {}}),
       "Unknown Shade value: 2"},
  };
  for (const Case& c : cases) {
    ASSERT_FALSE(c.text.has_value()) << *c.text;
    EXPECT_EQ(c.text.error().description, c.description);
  }
  EXPECT_EQ(caseName(static_cast<Shade>(7)), "") << "a value outside the cases has no name";
}

TEST(JsonCaseNames, ListAllCasesInTheirOrder) {
  // The array stands in its own parentheses because the preprocessor does not treat braces as
  // grouping, and the comma between the elements would split the macro's arguments.
  EXPECT_EQ(allCases<Shade>, (std::array{Shade::light, Shade::dark}));
  EXPECT_EQ(allCases<AllocationMode>, (std::array{AllocationMode::virtual_, AllocationMode::banked}));
  EXPECT_EQ(PlanState::allCases,
            (std::array{PlanState::scheduled, PlanState::waiting, PlanState::answered, PlanState::expired}));
  // For this longer enumeration only the size and the two ends are pinned.
  EXPECT_EQ(allCases<RecurrencePreset>.size(), 10U);
  EXPECT_EQ(allCases<RecurrencePreset>.front(), RecurrencePreset::daily);
  EXPECT_EQ(allCases<RecurrencePreset>.back(), RecurrencePreset::custom);
  // The trailing underscore exists only in C++, where virtual is a keyword. The written name does
  // not carry it.
  EXPECT_EQ(caseName(AllocationMode::virtual_), "virtual");
  EXPECT_EQ(caseName(RecurrenceError::timeOfDayOutOfRange), "timeOfDayOutOfRange");
}

// Each case is written as its name and read back as itself, and no two cases share a name.
template <class E>
void expectEveryCaseReadsBackByItsName() {
  // The same lines run for many enumerations, so the type's name is added to each failure message.
  SCOPED_TRACE(CaseNames<E>::typeName);
  std::set<std::string_view> names;
  for (E each : allCases<E>) {
    auto text = json::encode(each);
    // A failed ASSERT leaves this function only, so the enumerations after this one are still
    // checked.
    ASSERT_TRUE(text.has_value()) << text.error().description;
    EXPECT_EQ(*text, "\"" + std::string(caseName(each)) + "\"");
    EXPECT_EQ(json::decode<E>(*text), each) << *text;
    names.insert(caseName(each));
  }
  // A set keeps one copy of equal names, so two cases sharing a name would give a size of 1
  // against 2 cases.
  EXPECT_EQ(names.size(), allCases<E>.size()) << "two cases share a name";
}

// An enumeration is covered here only if it has a line of its own, so a new one must be added by
// hand.
TEST(JsonCaseNames, ReadEveryCaseOfEveryEnumerationBackByItsName) {
  expectEveryCaseReadsBackByItsName<Shade>();
  expectEveryCaseReadsBackByItsName<AllocationMode>();
  expectEveryCaseReadsBackByItsName<GoalPhotoTextColor>();
  expectEveryCaseReadsBackByItsName<GoalStatus>();
  expectEveryCaseReadsBackByItsName<WeeklyPlan::Order>();
  expectEveryCaseReadsBackByItsName<WeeklyPlan::Standing>();
  expectEveryCaseReadsBackByItsName<ActualSource>();
  expectEveryCaseReadsBackByItsName<BaselineSource>();
  expectEveryCaseReadsBackByItsName<Confidence>();
  expectEveryCaseReadsBackByItsName<DecisionKind>();
  expectEveryCaseReadsBackByItsName<DecisionOptionRole>();
  expectEveryCaseReadsBackByItsName<CheckInSnooze>();
  expectEveryCaseReadsBackByItsName<CheckInTiming>();
  expectEveryCaseReadsBackByItsName<PlanKind>();
  expectEveryCaseReadsBackByItsName<PlanState>();
  expectEveryCaseReadsBackByItsName<ThinkingWait>();
  expectEveryCaseReadsBackByItsName<RecurrenceError>();
  expectEveryCaseReadsBackByItsName<RecurrenceFrequency>();
  expectEveryCaseReadsBackByItsName<RecurrencePreset>();
  expectEveryCaseReadsBackByItsName<RecurringPeriodUnit>();
  expectEveryCaseReadsBackByItsName<RecurringRuleStatus>();
}

TEST(JsonValue, ReadsWholeNumbersBeyond64BitsAsDoublesWhereDoublesAreExpected) {
  // The wide digits also appear inside strings, where they must stay text. In the note, three
  // backslashes and a quote stand for one backslash and one quote, so telling where the string
  // ends takes a correct count of backslashes. The unknown key at the end holds a wide number as
  // well and must not spoil the record.
  auto sample = json::decode<Sample>(
      R"({"id":"18446744073709551616","count":1,"note":"\\\"99999999999999999999\"","shade":"light",)"
      R"("times":[18446744073709551616,-99999999999999999999,-9223372036854775809,1e2],)"
      R"("extra":[123456789012345678901234567890]})");
  ASSERT_TRUE(sample.has_value()) << sample.error().message();
  EXPECT_EQ(sample->id, "18446744073709551616") << "text is left alone";
  EXPECT_EQ(sample->note, R"(\"99999999999999999999")") << "escaped quotes do not end a text";
  // Doubles just below -2^63 are 2048 apart. The nearest one to -9223372036854775809 is -2^63
  // itself, which would pass for a number in the signed range, so the next one down,
  // -9223372036854777856, is expected instead.
  const std::vector<Instant> times{Instant{18446744073709551616.0}, Instant{-99999999999999999999.0},
                                   Instant{-9223372036854777856.0}, Instant{100}};
  EXPECT_EQ(sample->times, times) << "just below -2^63 the next double down, else the nearest double";

  // One such number in a host document costs no more than its own field.
  auto plan = json::decode<Plan>(R"({"id":"p1","label":"Lamp","plannedCents":{"cents":4500},)"
                                 R"("checkInAt":18446744073709551616,"expiresAt":763129600})");
  ASSERT_TRUE(plan.has_value()) << plan.error().message();
  EXPECT_EQ(plan->checkInAt, Instant{18446744073709551616.0});
}

TEST(JsonValue, ReportsWholeNumbersBeyond64BitsAsOutOfRangeWhereIntegersAreExpected) {
  struct Case {
    const char* count;
    const char* description;
  };
  // The message shows the double that was read, not the digits in the text. The third and fourth
  // inputs lie 1 and 1025 below -2^63 and both show as -9223372036854777856: the first is pushed
  // down, the second is past the halfway point of 1024 and rounds there anyway.
  const Case cases[] = {
      {"18446744073709551616", "Number 18446744073709551616 is outside the signed 64-bit range"},
      {"123456789012345678901234567890", "Number 1.2345678901234568e+29 is outside the signed 64-bit range"},
      {"-9223372036854775809", "Number -9223372036854777856 is outside the signed 64-bit range"},
      {"-9223372036854776833", "Number -9223372036854777856 is outside the signed 64-bit range"},
      {"-18446744073709551616", "Number -18446744073709551616 is outside the signed 64-bit range"},
  };
  for (const Case& c : cases) {
    auto sample =
        json::decode<Sample>(std::string(R"({"id":"a","count":)") + c.count + R"(,"shade":"light","times":[]})");
    ASSERT_FALSE(sample.has_value()) << c.count;
    // message() puts the path before the description, with a colon between them.
    EXPECT_EQ(sample.error().message(), std::string("count: ") + c.description);
  }
  EXPECT_EQ(json::decode<std::int64_t>("-9223372036854775808"), std::numeric_limits<std::int64_t>::min())
      << "the edge itself stays in range";
}

TEST(JsonValue, StillRefusesTextThatIsNotJsonAroundAWideNumber) {
  // Accepting a wide number must not excuse the text around it: the first array is cut off and the
  // second has a number with a leading zero. The third follows the grammar, but its number is too
  // large for a double and is reported the same way.
  for (const char* text : {"[18446744073709551616,", "[18446744073709551616,01]", "[1e99999]"}) {
    auto numbers = json::decode<std::vector<double>>(text);
    ASSERT_FALSE(numbers.has_value()) << text;
    EXPECT_TRUE(numbers.error().description.starts_with("The data is not valid JSON")) << numbers.error().description;
  }
}

// The keys are pasted between quotes without escaping, so they must not contain characters that
// JSON escapes. The week key is fixed and does not follow the day key.
std::string storedDecision(const std::string& dayKey, const std::string& monthKey) {
  return R"({"id":"d9","occurredAt":763497000,"dayKey":")" + dayKey +
         R"(","weekKey":{"isoYear":2025,"isoWeek":11,"firstWeekday":2},"monthKey":")" + monthKey +
         R"(","kind":"skipped","baselineCents":{"cents":500},"actualCents":{"cents":0},"diffCents":{"cents":500},)"
         R"("baselineSource":"userEstimate","actualSource":"userEntry","options":[]})";
}

// The recurrence is pasted as raw JSON, so a caller can pass an object or null. The templateId is
// a number where a string is expected, so a plan that gets past its recurrence fails there
// instead.
std::string storedPlan(const std::string& recurrence) {
  return R"({"id":"p1","label":"Gym","plannedCents":{"cents":900},"checkInAt":763000123,"expiresAt":763129600,)"
         R"("recurrence":)" +
         recurrence + R"(,"templateId":7})";
}

// Gives success and failure the same type, so a text that decodes unexpectedly shows up as
// "decoded" in the comparison. Each instantiation has the same signature, which lets one table
// hold pointers for different record types.
template <class T>
std::string failureOf(const std::string& text) {
  auto decoded = json::decode<T>(text);
  return decoded ? "decoded" : decoded.error().message();
}

// Day keys, month keys and recurrences have no valid value to stand in for a bad one: a record that
// holds a bad one fails at its key, before any later key is read.
TEST(JsonRecord, FailsAtAFieldThatHasNoDefault) {
  struct Case {
    std::string text;
    std::string (*decode)(const std::string&);
    const char* message;
  };
  // In the first entry the second decision has a bad day key and a bad month key, and only the day
  // key is named, with its index in the array. 2025 is no leap year, so 29 February fails, and
  // "2025-3-9" fails for its missing zeros. An interval of 0 is reported at the recurrence as a
  // whole, not at the interval key.
  const Case cases[] = {
      {"[" + storedDecision("2025-03-12", "2025-03") + "," + storedDecision("2025-02-30", "2025-3") + "]",
       &failureOf<std::vector<Decision>>, R"([1].dayKey: Invalid DayKey value: "2025-02-30")"},
      {storedDecision("2025-03-12", "2025-13"), &failureOf<Decision>, R"(monthKey: Invalid MonthKey value: "2025-13")"},
      {storedPlan(R"({"frequency":"daily","startDate":"2025-02-29","timeOfDayMinutes":0})"), &failureOf<Plan>,
       R"(recurrence.startDate: Invalid DayKey value: "2025-02-29")"},
      {storedPlan(R"({"frequency":"daily","startDate":"2025-03-09","timeOfDayMinutes":0,)"
                  R"("end":{"kind":"onDate","date":"2025-3-9"}})"),
       &failureOf<Plan>, R"(recurrence.end.date: Invalid DayKey value: "2025-3-9")"},
      {storedPlan(R"({"frequency":"daily","interval":0,"startDate":"2025-03-09","timeOfDayMinutes":0})"),
       &failureOf<Plan>, "recurrence: invalid recurrence: intervalOutOfRange"},
      {R"({"id":"r7","previousCents":{"cents":500},"newCents":{"cents":400},"diffCents":{"cents":100},)"
       R"("periodUnit":"weekly","startsOn":"2025-02-29","maxPeriods":2.5,"status":"active"})",
       &failureOf<RecurringRule>, R"(startsOn: Invalid DayKey value: "2025-02-29")"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.decode(c.text), c.message) << c.text;
  // A null recurrence counts as absent, so reading goes on to the templateId.
  EXPECT_EQ(failureOf<Plan>(storedPlan("null")), "templateId: Expected a string but found a number")
      << "the plans above fail at their recurrence, not at the later templateId";
}

// Documents written by another program are read by looking at each value's type first; what is
// carried without being interpreted is written back as it was read.
TEST(JsonValue, TypesFieldsAndCopies) {
  using Kind = json::Value::Kind;
  struct Case {
    const char* text;
    Kind kind;
    const char* copy;
  };
  const Case cases[] = {
      {"null", Kind::null, "null"},
      {" false", Kind::boolean, "false"},
      {"-12", Kind::number, "-12"},
      {"18446744073709551615", Kind::number, "18446744073709551615"},
      {"0.250", Kind::number, "0.25"},
      {R"("a\"b\u00e9")", Kind::string, R"("a\"bé")"},
      {R"([1, [], {}])", Kind::array, "[1,[],{}]"},
      {R"({"b":1, "a":{"c":[true,null]}, "b":"again"})", Kind::object, R"({"b":1,"a":{"c":[true,null]},"b":"again"})"},
  };
  for (const Case& c : cases) {
    json::Parser parser;
    auto value = parser.parse(c.text);
    ASSERT_TRUE(value) << c.text;
    EXPECT_EQ(value->kind(), c.kind) << c.text;
    EXPECT_EQ(json::encode(*value), c.copy) << c.text;
  }
  json::Parser parser;
  auto object = parser.parse(R"({"b":1,"a":{"c":[true,null,-0.5,"\u00e9"]},"b":"again","n":18446744073709551615})");
  ASSERT_TRUE(object);
  auto fields = object->fields();
  ASSERT_TRUE(fields);
  std::vector<std::string> keys;
  // Going through the fields yields a repeated key each time it occurs, so "b" is listed twice.
  for (json::Field field : *fields) keys.emplace_back(field.key);
  EXPECT_EQ(keys, (std::vector<std::string>{"b", "a", "b", "n"}));
  // Uses the same parser for a new text, after the last use of the object and fields read from the
  // earlier one.
  EXPECT_EQ(parser.parse("[]")->fields().error().description, "Expected an object but found an array");
}

// A text read with room past its end is parsed where it lies; without the room it is copied first.
// Either way it reads exactly as parse reads it: the same values, the same wide numbers, the same errors.
TEST(JsonParser, ParsesInPlaceExactlyAsItParses) {
  // Covers a plain record, a wide number, a text that is cut off, an empty one, one with leading
  // spaces and one beyond ASCII.
  const std::string texts[] = {
      R"({"id":"a","count":2,"note":"n","shade":"dark","times":[1.5]})",
      R"({"n":18446744073709551616,"s":"x"})",
      R"({"id":"a")",
      "",
      "  7",
      R"("é")",
  };
  for (const std::string& text : texts) {
    json::Parser copying;
    auto copied = copying.parse(text);
    // Folds both outcomes into one string, the value written back or the error's description, so a
    // single comparison serves for either. A "?" would mean that the value parsed but could not be
    // encoded.
    const std::string shown = copied ? json::encode(*copied).value_or("?") : copied.error().description;
    std::string roomy = text;
    // Reserving comes after the copy, because copying a string does not carry its spare capacity
    // along.
    roomy.reserve(text.size() + json::Parser::readPastEnd);
    std::string cramped = text;
    // Shrinking is only a request, so some capacity may remain. The expected result is the same
    // either way.
    cramped.shrink_to_fit();
    // Goes through pointers, since copies of the strings could have a different capacity from the
    // ones prepared above.
    for (const std::string* held : {&roomy, &cramped}) {
      json::Parser inPlace;
      auto parsed = inPlace.parseInPlace(*held);
      ASSERT_EQ(parsed.has_value(), copied.has_value()) << text;
      EXPECT_EQ(parsed ? json::encode(*parsed).value_or("?") : parsed.error().description, shown) << text;
    }
  }
}

TEST(JsonValue, ObjectsAsMaps) {
  using Map = std::map<std::string, std::int64_t, std::less<>>;
  // The first of a repeated key wins here too, so "b" is 2 and not 3.
  EXPECT_EQ(json::decode<Map>(R"({"b":2,"a":1,"b":3})"), (Map{{"a", 1}, {"b", 2}}));
  // The map's key serves as the path of the failing value.
  EXPECT_EQ(json::decode<Map>(R"({"a":1,"b":"2"})").error().message(), "b: Expected an integer but found a string");
  // The map is sorted, so "a" is written first although "b" was listed first.
  EXPECT_EQ(json::encode(Map{{"b", 2}, {"a", 1}}), R"({"a":1,"b":2})");
}

}  // namespace
}  // namespace sparefold
