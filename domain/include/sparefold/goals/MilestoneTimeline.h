#pragma once

#include <array>
#include <cstdint>
#include <expected>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "sparefold/calendar/Instant.h"
#include "sparefold/goals/Milestone.h"
#include "sparefold/goals/MilestoneAchievement.h"
#include "sparefold/goals/MilestoneKind.h"
#include "sparefold/json/Codec.h"
#include "sparefold/ledger/Decision.h"
#include "sparefold/money/Money.h"

namespace sparefold {

// Every milestone of the user's ledger with the moment it was reached, found by replaying the
// surviving Diffs in the order they were logged, and how far the user is from the next money and the
// next count milestone. Money thresholds are whole units of the user's currency (see
// fixedThresholdAchievement).
struct MilestoneTimeline {
  struct Entry {
    Milestone milestone;
    Instant occurredAt;  // when the Diff that reached it was logged

    friend bool operator==(const Entry&, const Entry&) = default;
  };

  struct Progress {
    MilestoneKind kind = MilestoneKind::kept100;
    MilestoneAchievement threshold;
    MilestoneAchievement current;

    friend bool operator==(const Progress&, const Progress&) = default;
  };

  struct Result {
    // By Diff in replay order, and within one Diff money kinds before count kinds, each ascending.
    std::vector<Entry> reached;
    std::optional<Progress> nextMoney = std::nullopt;  // none once every money milestone is reached
    std::optional<Progress> nextCount = std::nullopt;  // none from 100 Diffs on

    friend bool operator==(const Result&, const Result&) = default;
  };

  // kept100, kept500 and kept1000 in minor units of the currency, ascending.
  [[nodiscard]] static std::array<Money, 3> scaledMoneyThresholds(std::int64_t minorUnitDigits,
                                                                  std::optional<std::string_view> currencyCode);

  // Deleted Diffs take no part. The replay runs by `occurredAt`, earliest first, and at equal instants
  // by id, smaller first, so the result does not depend on the order of `decisions`. The running total
  // clamps at the 64-bit bounds as every Money does.
  [[nodiscard]] static Result evaluate(std::span<const Decision> decisions, std::int64_t minorUnitDigits,
                                       std::optional<std::string_view> currencyCode);
};

namespace json {
template <>
struct Codec<MilestoneTimeline::Entry> {
  [[nodiscard]] static std::expected<MilestoneTimeline::Entry, DecodeError> decode(const Value& value);
  static void encode(Writer& writer, const MilestoneTimeline::Entry& entry);
};

template <>
struct Codec<MilestoneTimeline::Progress> {
  [[nodiscard]] static std::expected<MilestoneTimeline::Progress, DecodeError> decode(const Value& value);
  static void encode(Writer& writer, const MilestoneTimeline::Progress& progress);
};

template <>
struct Codec<MilestoneTimeline::Result> {
  [[nodiscard]] static std::expected<MilestoneTimeline::Result, DecodeError> decode(const Value& value);
  static void encode(Writer& writer, const MilestoneTimeline::Result& result);
};
}  // namespace json

}  // namespace sparefold
