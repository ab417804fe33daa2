#pragma once

#include <array>
#include <expected>

#include "sparefold/json/Codec.h"

namespace sparefold {

// The length of one period of a recurring cost; stored as its case name.
enum class RecurringPeriodUnit { weekly, monthly, annual };

inline constexpr std::array<RecurringPeriodUnit, 3> allRecurringPeriodUnits{
    RecurringPeriodUnit::weekly, RecurringPeriodUnit::monthly, RecurringPeriodUnit::annual};

namespace json {
template <>
struct Codec<RecurringPeriodUnit> {
  static std::expected<RecurringPeriodUnit, DecodeError> decode(const Value& value);
  static void encode(Writer& writer, RecurringPeriodUnit value);
};
}  // namespace json

}  // namespace sparefold
