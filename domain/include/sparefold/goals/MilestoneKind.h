#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "sparefold/goals/MilestoneAchievement.h"
#include "sparefold/json/CaseNames.h"

namespace sparefold {

// What the user's totals are celebrated for: money kept reaching 100, 500 and 1000 whole units of
// their currency, and 10, 25, 50 and 100 Diffs logged.
enum class MilestoneKind {
  kept100,
  kept500,
  kept1000,
  tenDecisions,
  twentyFiveDecisions,
  fiftyDecisions,
  oneHundredDecisions,
};

// The total that reaches `kind` for a user of that currency: for money, the whole units in minor
// units, scaled up for a currency of small worth (kept100 is 10 000 cents, 10 000 yen or 1 000 000
// rupiah); for counts, the count. Digits above 18 exist in no currency; such a threshold clamps at
// the largest amount.
[[nodiscard]] MilestoneAchievement fixedThresholdAchievement(MilestoneKind kind, std::int64_t minorUnitDigits,
                                                             std::optional<std::string_view> currencyCode);

template <>
struct CaseNames<MilestoneKind> {
  static constexpr std::string_view typeName = "MilestoneKind";
  static constexpr std::array<CaseName<MilestoneKind>, 7> cases{{
      {MilestoneKind::kept100, "kept100"},
      {MilestoneKind::kept500, "kept500"},
      {MilestoneKind::kept1000, "kept1000"},
      {MilestoneKind::tenDecisions, "tenDecisions"},
      {MilestoneKind::twentyFiveDecisions, "twentyFiveDecisions"},
      {MilestoneKind::fiftyDecisions, "fiftyDecisions"},
      {MilestoneKind::oneHundredDecisions, "oneHundredDecisions"},
  }};
};

}  // namespace sparefold
