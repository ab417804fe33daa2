#pragma once

#include <array>
#include <cstdint>
#include <expected>
#include <optional>
#include <string_view>

#include "sparefold/calendar/Instant.h"
#include "sparefold/calendar/UserCalendar.h"
#include "sparefold/json/CaseNames.h"
#include "sparefold/money/Money.h"

namespace sparefold {

// A goal's 52-week saving ladder: in week n the user puts aside n steps, or 53 − n when starting big,
// so that a whole year saves 1378 steps. The plan's weeks are calendar weeks of the user's calendar:
// week 1 is the week the plan started in, however late in that week. Amounts that would leave the
// 64-bit range clamp as every Money does.
struct WeeklyPlan {
  // Whether the ladder climbs (week n asks n steps) or descends (week n asks 53 − n steps).
  enum class Order { startSmall, startBig };
  // Money saved so far compared with the amount planned up to the current week.
  enum class Standing { ahead, onPlan, notYet };

  struct Progress {
    std::int64_t week = 1;  // 1…52
    Money weekCents;        // what that week asks
    Money plannedCents;     // planned up to and including that week
    Standing standing = Standing::notYet;

    friend bool operator==(const Progress&, const Progress&) = default;
  };

  static constexpr std::int64_t weeks = 52;
  static constexpr std::int64_t stepsInYear = 1378;  // 1 + 2 + … + 52

  Money stepCents;
  Order order = Order::startSmall;
  Instant startedAt;

  // What the whole year asks: the step times 1378.
  [[nodiscard]] Money totalCents() const;
  // Week numbers outside 1…52 count as the nearest of them, here and in `planned`.
  [[nodiscard]] Money amount(std::int64_t forWeek) const;
  // Everything weeks 1 to `throughWeek` ask together.
  [[nodiscard]] Money planned(std::int64_t throughWeek) const;
  // The plan week `at` falls in: 1 for the start's calendar week and for any moment before it, 52 at most.
  [[nodiscard]] std::int64_t week(Instant at, const UserCalendar& calendar) const;
  [[nodiscard]] Progress progress(Money savedCents, Instant at, const UserCalendar& calendar) const;

  // The four steps a user may pick: 1, 2, 5 and 10 whole units of their currency, where a unit is
  // scaled up for currencies of small worth (so a yen plan starts at 100 yen). Digits above 18 do not
  // exist in any currency; they clamp like any amount out of range.
  [[nodiscard]] static std::array<Money, 4> presetSteps(std::int64_t minorUnitDigits,
                                                        std::optional<std::string_view> currencyCode);

  friend bool operator==(const WeeklyPlan&, const WeeklyPlan&) = default;
};

// The stored case name, which is also what identifies an order in a list of choices.
[[nodiscard]] std::string_view id(WeeklyPlan::Order order);

template <>
struct CaseNames<WeeklyPlan::Order> {
  static constexpr std::string_view typeName = "WeeklyPlan.Order";
  static constexpr std::array<CaseName<WeeklyPlan::Order>, 2> cases{{
      {WeeklyPlan::Order::startSmall, "startSmall"},
      {WeeklyPlan::Order::startBig, "startBig"},
  }};
};

template <>
struct CaseNames<WeeklyPlan::Standing> {
  static constexpr std::string_view typeName = "WeeklyPlan.Standing";
  static constexpr std::array<CaseName<WeeklyPlan::Standing>, 3> cases{{
      {WeeklyPlan::Standing::ahead, "ahead"},
      {WeeklyPlan::Standing::onPlan, "onPlan"},
      {WeeklyPlan::Standing::notYet, "notYet"},
  }};
};

namespace json {
template <>
struct Codec<WeeklyPlan> {
  [[nodiscard]] static std::expected<WeeklyPlan, DecodeError> decode(const Value& value);
  static void encode(Writer& writer, const WeeklyPlan& plan);
};
}  // namespace json

}  // namespace sparefold
