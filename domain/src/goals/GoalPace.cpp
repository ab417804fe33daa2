#include "sparefold/goals/GoalPace.h"

#include <utility>

#include "goals/CompleteWeekTotals.h"
#include "goals/WideCents.h"
#include "sparefold/calendar/PeriodKeys.h"
#include "sparefold/json/ObjectReader.h"
#include "sparefold/json/Writer.h"

namespace sparefold {
namespace {

// Below this many weeks a forecast counts weeks; from it on, months.
constexpr WideCents firstWeeksInMonths = 8;
// The farthest a forecast reaches; beyond it there is none.
constexpr WideCents longestForecastWeeks = 104;
// A month is 4.345 weeks: 4345 thousandths of a week.
constexpr WideCents thousandthsOfWeekInMonth = 4345;

// ⌈numerator / denominator⌉ for a positive numerator and denominator.
WideCents dividedRoundingUp(WideCents numerator, WideCents denominator) {
  return (numerator + denominator - 1) / denominator;
}

GoalPace::Forecast forecastOf(WideCents weeks) {
  if (weeks < firstWeeksInMonths) return {.value = static_cast<std::int64_t>(weeks), .unit = GoalPace::Unit::weeks};
  return {.value = static_cast<std::int64_t>(dividedRoundingUp(weeks * 1000, thousandthsOfWeekInMonth)),
          .unit = GoalPace::Unit::months};
}

}  // namespace

std::optional<GoalPace::Forecast> GoalPace::timeToTarget(const Inputs& inputs) {
  // Exact for every stored pair of amounts, however far apart.
  const WideCents remaining = WideCents{inputs.goal.targetCents().cents} - inputs.goal.allocatedCents().cents;
  if (remaining < 1) return std::nullopt;
  auto weeks = CompleteWeekTotals::since(inputs.trackingStartedAt, inputs.now, inputs.calendar);
  if (!weeks) return std::nullopt;
  for (const GoalPaceAllocation& allocation : inputs.allocations) {
    weeks->add(PeriodKeys::weekKey(allocation.occurredAt, inputs.calendar), allocation.amountCents);
  }
  const std::int64_t doubledWeeklyPace = std::move(*weeks).doubledMedian();
  if (doubledWeeklyPace < 1) return std::nullopt;
  // ⌈remaining / median⌉ with the median kept doubled.
  const WideCents weeksToGo = dividedRoundingUp(2 * remaining, doubledWeeklyPace);
  if (weeksToGo > longestForecastWeeks) return std::nullopt;
  return forecastOf(weeksToGo);
}

namespace json {

std::expected<GoalPace::Forecast, DecodeError> Codec<GoalPace::Forecast>::decode(const Value& value) {
  return ObjectReader::read(value, [](ObjectReader& object) {
    return GoalPace::Forecast{.value = object.required<std::int64_t>("value"),
                              .unit = object.required<GoalPace::Unit>("unit")};
  });
}

void Codec<GoalPace::Forecast>::encode(Writer& writer, const GoalPace::Forecast& forecast) {
  writer.object().field("value", forecast.value).field("unit", forecast.unit);
}

}  // namespace json
}  // namespace sparefold
