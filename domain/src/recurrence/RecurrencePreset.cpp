/*
 * Reads and writes a recurrence preset as its JSON case name, with one table serving both
 * directions so that they cannot drift apart.
 */
#include "sparefold/recurrence/RecurrencePreset.h"

#include "sparefold/json/CaseNames.h"

namespace sparefold::json {
namespace {

// These strings are the stored form, so changing one changes the format. A new preset needs a row
// here and a larger count in the type.
constexpr CaseNames<RecurrencePreset, 10> presetNames{{
    {RecurrencePreset::daily, "daily"},
    {RecurrencePreset::weekdays, "weekdays"},
    {RecurrencePreset::weekends, "weekends"},
    {RecurrencePreset::weekly, "weekly"},
    {RecurrencePreset::everyTwoWeeks, "everyTwoWeeks"},
    {RecurrencePreset::monthly, "monthly"},
    {RecurrencePreset::everyThreeMonths, "everyThreeMonths"},
    {RecurrencePreset::everySixMonths, "everySixMonths"},
    {RecurrencePreset::yearly, "yearly"},
    {RecurrencePreset::custom, "custom"},
}};

}  // namespace

std::expected<RecurrencePreset, DecodeError> Codec<RecurrencePreset>::decode(const Value& value) {
  return decodeCaseName(value, "RecurrencePreset", presetNames);
}

void Codec<RecurrencePreset>::encode(Writer& writer, RecurrencePreset preset) {
  encodeCaseName(writer, preset, presetNames);
}

}  // namespace sparefold::json
