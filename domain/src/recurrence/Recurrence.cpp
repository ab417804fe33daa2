/*
 * Turns a draft, a preset or JSON into a checked recurrence, and maps a finished one back to the
 * preset it looks like. All three ways in meet in `make(Draft)`, which checks ranges, brings the
 * draft into one normal form and passes it to a constructor that checks nothing itself. `preset()`
 * and the encoder rely on that form: weekdays are sorted, unique and filled only for weekly rules,
 * and a monthly mode is present only, and without exception, for monthly ones.
 */
#include "sparefold/recurrence/Recurrence.h"

#include <algorithm>
#include <string>

#include "sparefold/calendar/PeriodKeys.h"
#include "sparefold/json/ObjectReader.h"
#include "sparefold/json/Writer.h"

namespace sparefold {
namespace {

// Minutes count from 00:00 and the bound is inclusive: 23:59 is 23 * 60 + 59 = 1439.
constexpr std::int64_t lastMinuteOfDay = 1439;

bool inRange(std::int64_t value, std::int64_t lowest, std::int64_t highest) {
  return value >= lowest && value <= highest;
}

// Day 1 is Sunday and day 7 is Saturday, as the weekly search counts its blocks from a Sunday.
bool isWeekdayNumber(std::int64_t value) { return inRange(value, 1, 7); }

std::optional<RecurrenceError> monthlyModeError(const RecurrenceMonthlyMode& mode) {
  if (const auto* nth = std::get_if<RecurrenceMonthlyMode::NthWeekday>(&mode.value)) {
    // The ordinal is tested before the weekday, so a mode with both wrong reports
    // `ordinalOutOfRange`.
    if (!inRange(nth->n, 1, 4) && nth->n != RecurrenceMonthlyMode::last) return RecurrenceError::ordinalOutOfRange;
    if (!isWeekdayNumber(nth->weekday)) return RecurrenceError::weekdayOutOfRange;
    return std::nullopt;
  }
  // Day 31 passes although some months are shorter: the occurrence search caps it at the month's
  // length, giving 30 in April.
  if (!inRange(std::get<RecurrenceMonthlyMode::DayOfMonth>(mode.value).day, 1, 31)) {
    return RecurrenceError::dayOfMonthOutOfRange;
  }
  return std::nullopt;
}

// The weekday list is checked whatever the frequency, even though only weekly keeps it.
std::optional<RecurrenceError> firstFailedCheck(const Recurrence::Draft& draft) {
  // Only the first failure is reported. The lower bound of 1 matters beyond input hygiene, since
  // the occurrence search takes remainders by the interval.
  if (!inRange(draft.interval, 1, Recurrence::maxInterval)) return RecurrenceError::intervalOutOfRange;
  if (!inRange(draft.timeOfDayMinutes, 0, lastMinuteOfDay)) return RecurrenceError::timeOfDayOutOfRange;
  if (!std::ranges::all_of(draft.weekdays, isWeekdayNumber)) return RecurrenceError::weekdayOutOfRange;
  // A given mode is checked for every frequency, although `normalised` drops it for all but
  // monthly.
  if (draft.monthlyMode) return monthlyModeError(*draft.monthlyMode);
  return std::nullopt;
}

// A key without calendar components counts as day 1, so callers always get a usable day.
std::int64_t dayOfMonth(const DayKey& day) {
  auto date = day.components();
  return date ? date->day : 1;
}

// Never returns an empty list, which the weekly search needs because it takes the front and back
// elements. With no weekdays given, the start date's own weekday is used.
std::vector<std::int64_t> weeklyDays(std::vector<std::int64_t> weekdays, const DayKey& startDate) {
  if (weekdays.empty()) return {PeriodKeys::weekdayNumber(startDate)};
  // `unique` removes only neighbouring duplicates, so the sort has to come first: {6, 2, 6}
  // becomes {2, 6, 6}, then {2, 6}.
  std::ranges::sort(weekdays);
  auto duplicates = std::ranges::unique(weekdays);
  weekdays.erase(duplicates.begin(), duplicates.end());
  return weekdays;
}

Recurrence::Draft normalised(Recurrence::Draft draft) {
  bool weekly = draft.frequency == RecurrenceFrequency::weekly;
  draft.weekdays = weekly ? weeklyDays(std::move(draft.weekdays), draft.startDate) : std::vector<std::int64_t>{};
  if (draft.frequency != RecurrenceFrequency::monthly) {
    draft.monthlyMode = std::nullopt;
  } else if (!draft.monthlyMode) {
    // A monthly rule without a mode repeats on the start date's day, so a start on the 15th gives
    // day 15.
    draft.monthlyMode = RecurrenceMonthlyMode::dayOfMonth(dayOfMonth(draft.startDate));
  }
  return draft;
}

// Monday to Friday. The ascending order is needed because `weeklyPreset` compares this list
// element by element with sorted weekdays.
const std::vector<std::int64_t>& workingDays() {
  static const std::vector<std::int64_t> days{2, 3, 4, 5, 6};
  return days;
}

// Sunday comes first as day 1; written as {7, 1} the list would never equal a sorted one.
const std::vector<std::int64_t>& weekendDays() {
  static const std::vector<std::int64_t> days{1, 7};
  return days;
}

struct PresetShape {
  RecurrenceFrequency frequency;
  std::int64_t interval;
};

PresetShape shapeOf(RecurrencePreset preset) {
  switch (preset) {
    case RecurrencePreset::daily: return {RecurrenceFrequency::daily, 1};
    case RecurrencePreset::everyTwoWeeks: return {RecurrenceFrequency::weekly, 2};
    case RecurrencePreset::monthly: return {RecurrenceFrequency::monthly, 1};
    case RecurrencePreset::everyThreeMonths: return {RecurrenceFrequency::monthly, 3};
    case RecurrencePreset::everySixMonths: return {RecurrenceFrequency::monthly, 6};
    case RecurrencePreset::yearly: return {RecurrenceFrequency::yearly, 1};
    // These four share one shape and differ only in the weekdays that `presetWeekdays` supplies.
    case RecurrencePreset::weekdays:
    case RecurrencePreset::weekends:
    case RecurrencePreset::weekly:
    case RecurrencePreset::custom: return {RecurrenceFrequency::weekly, 1};
  }
  return {RecurrenceFrequency::weekly, 1};
}

// Only the presets that let the user choose days take the given weekdays; the others fix their own.
std::vector<std::int64_t> presetWeekdays(const Recurrence::PresetDraft& draft) {
  switch (draft.preset) {
    case RecurrencePreset::weekdays: return workingDays();
    case RecurrencePreset::weekends: return weekendDays();
    case RecurrencePreset::weekly:
    case RecurrencePreset::custom: return draft.weekdays;
    case RecurrencePreset::everyTwoWeeks: return {PeriodKeys::weekdayNumber(draft.startDate)};
    default: return {};
  }
}

// Works from the rule alone, so the preset chosen at creation may not come back: a `custom` preset
// with days {2, 4} reads as `weekly`, and with {1, 7} as `weekends`.
RecurrencePreset weeklyPreset(std::int64_t interval, const std::vector<std::int64_t>& weekdays,
                              std::int64_t startWeekday) {
  if (interval == 1) {
    if (weekdays == workingDays()) return RecurrencePreset::weekdays;
    if (weekdays == weekendDays()) return RecurrencePreset::weekends;
    return RecurrencePreset::weekly;
  }
  // With a start on weekday 3, {3} every two weeks is `everyTwoWeeks`, while {3, 5} is `custom`.
  if (interval == 2 && weekdays == std::vector<std::int64_t>{startWeekday}) return RecurrencePreset::everyTwoWeeks;
  return RecurrencePreset::custom;
}

// An n-th weekday mode is always `custom`, as is a day other than the start's. For a start on the
// 15th, day 15 every 3 months gives `everyThreeMonths`; day 20 gives `custom`.
RecurrencePreset monthlyPreset(std::int64_t interval, const RecurrenceMonthlyMode& mode, std::int64_t startDay) {
  const auto* day = std::get_if<RecurrenceMonthlyMode::DayOfMonth>(&mode.value);
  if (day == nullptr || day->day != startDay) return RecurrencePreset::custom;
  switch (interval) {
    case 1: return RecurrencePreset::monthly;
    case 3: return RecurrencePreset::everyThreeMonths;
    case 6: return RecurrencePreset::everySixMonths;
    default: return RecurrencePreset::custom;
  }
}

}  // namespace

std::expected<Recurrence, RecurrenceError> Recurrence::make(Draft draft) {
  // Checking comes before normalising, which would otherwise discard out-of-range values in fields
  // the frequency doesn't use.
  if (auto error = firstFailedCheck(draft)) return std::unexpected(*error);
  return Recurrence(normalised(std::move(draft)));
}

std::expected<Recurrence, RecurrenceError> Recurrence::make(PresetDraft draft) {
  if (!inRange(draft.timeOfDayMinutes, 0, lastMinuteOfDay))
    return std::unexpected(RecurrenceError::timeOfDayOutOfRange);
  PresetShape shape = shapeOf(draft.preset);
  // Has to run before the start date is moved out below, because `everyTwoWeeks` reads it.
  // Weekdays given with a preset that fixes its own are ignored, and so never checked.
  std::vector<std::int64_t> weekdays = presetWeekdays(draft);
  return make(Draft{.frequency = shape.frequency,
                    .interval = shape.interval,
                    .weekdays = std::move(weekdays),
                    .monthlyMode = std::nullopt,
                    .startDate = std::move(draft.startDate),
                    .timeOfDayMinutes = draft.timeOfDayMinutes,
                    .end = std::move(draft.end)});
}

// `days_` is computed from the members, as the parameter's start date and end have been moved
// from; `startDate_` and `end_` must therefore be declared before it in the class.
Recurrence::Recurrence(Draft normalised)
    : frequency_(normalised.frequency),
      interval_(normalised.interval),
      weekdays_(std::move(normalised.weekdays)),
      monthlyMode_(std::move(normalised.monthlyMode)),
      startDate_(std::move(normalised.startDate)),
      timeOfDayMinutes_(normalised.timeOfDayMinutes),
      end_(std::move(normalised.end)),
      days_(daySpanOf(startDate_, end_)) {}

RecurrencePreset Recurrence::preset() const {
  switch (frequency_) {
    case RecurrenceFrequency::daily: return interval_ == 1 ? RecurrencePreset::daily : RecurrencePreset::custom;
    case RecurrenceFrequency::weekly: return weeklyPreset(interval_, weekdays_, PeriodKeys::weekdayNumber(startDate_));
    // The dereference relies on `normalised` having given every monthly rule a mode.
    case RecurrenceFrequency::monthly: return monthlyPreset(interval_, *monthlyMode_, dayOfMonth(startDate_));
    case RecurrenceFrequency::yearly: return interval_ == 1 ? RecurrencePreset::yearly : RecurrencePreset::custom;
  }
  return RecurrencePreset::custom;
}

namespace json {

// Decoding checks and normalises exactly as `make` does; a refused recurrence is corrupt data.
std::expected<Recurrence, DecodeError> Codec<Recurrence>::decode(const Value& value) {
  auto draft = ObjectReader::read(value, [](ObjectReader& object) {
    return Recurrence::Draft{
        .frequency = object.required<RecurrenceFrequency>("frequency"),
        .interval = object.optional<std::int64_t>("interval").value_or(1),
        .weekdays = object.optional<std::vector<std::int64_t>>("weekdays").value_or(std::vector<std::int64_t>{}),
        .monthlyMode = object.optional<RecurrenceMonthlyMode>("monthlyMode"),
        .startDate = object.required<DayKey>("startDate"),
        .timeOfDayMinutes = object.required<std::int64_t>("timeOfDayMinutes"),
        .end = object.optional<RecurrenceEnd>("end").value_or(RecurrenceEnd::never())};
  });
  if (!draft) return std::unexpected(std::move(draft.error()));
  auto recurrence = Recurrence::make(std::move(*draft));
  if (!recurrence) {
    // A range failure is reported by its case name, for example "invalid recurrence:
    // intervalOutOfRange", whereas errors from reading the object pass through unchanged above.
    return std::unexpected(DecodeError{
        .description = "invalid recurrence: " + std::string(caseName(recurrence.error())), .codingPath = {}});
  }
  return std::move(*recurrence);
}

void Codec<Recurrence>::encode(Writer& writer, const Recurrence& recurrence) {
  ObjectWriter object = writer.object();
  object.field("frequency", recurrence.frequency()).field("interval", recurrence.interval());
  // Other frequencies hold an empty list, and the decoder reads a missing field as just that.
  if (recurrence.frequency() == RecurrenceFrequency::weekly) object.field("weekdays", recurrence.weekdays());
  object.field("monthlyMode", recurrence.monthlyMode())
      .field("startDate", recurrence.startDate())
      .field("timeOfDayMinutes", recurrence.timeOfDayMinutes())
      .field("end", recurrence.end());
}

}  // namespace json
}  // namespace sparefold
