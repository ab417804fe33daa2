#pragma once

#include <cstdint>
#include <expected>
#include <optional>
#include <string>

#include "sparefold/calendar/DayKey.h"
#include "sparefold/json/Codec.h"
#include "sparefold/money/Money.h"
#include "sparefold/recurrence/RecurringPeriodUnit.h"
#include "sparefold/recurrence/RecurringRuleConstructionError.h"
#include "sparefold/recurrence/RecurringRuleStatus.h"

namespace sparefold {

// A recurring cost the user cut: a subscription or bill that used to cost `previousCents` a period
// and now costs `newCents`. Each elapsed period keeps the difference; the rule runs for `maxPeriods`
// periods from `startsOn` and then ends. Its id is the stem of the ids of the Diffs it produces.
class RecurringRule {
 public:
  // What a new rule is made from; the difference is derived.
  struct Draft {
    std::string id;
    std::optional<std::string> label = std::nullopt;
    std::optional<std::string> categoryKey = std::nullopt;
    Money previousCents;
    Money newCents;
    RecurringPeriodUnit periodUnit;
    DayKey startsOn;
    std::int64_t maxPeriods;
    RecurringRuleStatus status = RecurringRuleStatus::active;
    std::optional<DayKey> lastMaterialisedKey = std::nullopt;
  };

  // Every field as stored, in the stored order.
  struct Stored {
    std::string id;
    std::optional<std::string> label = std::nullopt;
    std::optional<std::string> categoryKey = std::nullopt;
    Money previousCents;
    Money newCents;
    Money diffCents;
    RecurringPeriodUnit periodUnit;
    DayKey startsOn;
    std::int64_t maxPeriods;
    RecurringRuleStatus status;
    std::optional<DayKey> lastMaterialisedKey = std::nullopt;

    friend bool operator==(const Stored&, const Stored&) = default;
  };

  // A new rule, checked: a previous cost of at least 1, a new cost of zero or more and below the
  // previous one, and at least one period.
  [[nodiscard]] static std::expected<RecurringRule, RecurringRuleConstructionError> make(Draft draft);
  // A stored rule exactly as it was stored, with no checks.
  static RecurringRule restoring(Stored stored);

  [[nodiscard]] const std::string& id() const { return stored_.id; }
  [[nodiscard]] const std::optional<std::string>& label() const { return stored_.label; }
  [[nodiscard]] const std::optional<std::string>& categoryKey() const { return stored_.categoryKey; }
  [[nodiscard]] Money previousCents() const { return stored_.previousCents; }
  [[nodiscard]] Money newCents() const { return stored_.newCents; }
  [[nodiscard]] Money diffCents() const { return stored_.diffCents; }
  [[nodiscard]] RecurringPeriodUnit periodUnit() const { return stored_.periodUnit; }
  [[nodiscard]] const DayKey& startsOn() const { return stored_.startsOn; }
  [[nodiscard]] std::int64_t maxPeriods() const { return stored_.maxPeriods; }
  [[nodiscard]] RecurringRuleStatus status() const { return stored_.status; }
  // The day of the latest period turned into a Diff; absent until the first.
  [[nodiscard]] const std::optional<DayKey>& lastMaterialisedKey() const { return stored_.lastMaterialisedKey; }

  // The two fields that change as periods elapse; neither can break the amounts' rules.
  void setStatus(RecurringRuleStatus status) { stored_.status = status; }
  void setLastMaterialisedKey(std::optional<DayKey> day) { stored_.lastMaterialisedKey = std::move(day); }

  friend bool operator==(const RecurringRule&, const RecurringRule&) = default;

 private:
  explicit RecurringRule(Stored stored) : stored_(std::move(stored)) {}

  Stored stored_;
};

namespace json {
template <>
struct Codec<RecurringRule> {
  [[nodiscard]] static std::expected<RecurringRule, DecodeError> decode(const Value& value);
  static void encode(Writer& writer, const RecurringRule& rule);
};
}  // namespace json

}  // namespace sparefold
