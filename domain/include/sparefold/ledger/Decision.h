#pragma once

#include <expected>
#include <optional>
#include <string>
#include <vector>

#include "sparefold/calendar/DayKey.h"
#include "sparefold/calendar/Instant.h"
#include "sparefold/calendar/MonthKey.h"
#include "sparefold/calendar/UserCalendar.h"
#include "sparefold/calendar/WeekKey.h"
#include "sparefold/json/Codec.h"
#include "sparefold/ledger/ActualSource.h"
#include "sparefold/ledger/BaselineSource.h"
#include "sparefold/ledger/Confidence.h"
#include "sparefold/ledger/DecisionConstructionError.h"
#include "sparefold/ledger/DecisionKind.h"
#include "sparefold/ledger/DecisionOption.h"
#include "sparefold/money/Money.h"

namespace sparefold {

// One logged Diff: what a purchase would have cost (the baseline), what was actually spent, and the
// difference, the money kept. Its day, week and month keys are fixed when it is made, in the calendar
// the user had then, and never recomputed. A deleted decision keeps its place in the ledger with
// `deletedAt` set, so that the deletion travels with sync; every count and total skips it.
class Decision {
 public:
  // What a new decision is made from; the keys, the kind and the difference are derived.
  struct Draft {
    std::string id;
    Instant occurredAt;
    UserCalendar calendar;
    std::optional<std::string> label = std::nullopt;
    std::optional<std::string> categoryKey = std::nullopt;
    Money baselineCents;
    Money actualCents;
    BaselineSource baselineSource = BaselineSource::userEstimate;
    ActualSource actualSource = ActualSource::userEntry;
    std::optional<Confidence> confidence = std::nullopt;
    std::optional<std::string> note = std::nullopt;
    std::vector<DecisionOption> options = {};
    std::optional<std::string> recurringRuleId = std::nullopt;
    std::optional<Instant> deletedAt = std::nullopt;
  };

  // Every field as stored, in the stored order.
  struct Stored {
    std::string id;
    Instant occurredAt;
    DayKey dayKey;
    WeekKey weekKey;
    MonthKey monthKey;
    DecisionKind kind = DecisionKind::spentLess;
    std::optional<std::string> label = std::nullopt;
    std::optional<std::string> categoryKey = std::nullopt;  // absent: uncategorised
    Money baselineCents;
    Money actualCents;
    Money diffCents;
    BaselineSource baselineSource = BaselineSource::userEstimate;
    ActualSource actualSource = ActualSource::userEntry;
    std::optional<Confidence> confidence = std::nullopt;
    std::optional<std::string> note = std::nullopt;
    std::vector<DecisionOption> options = {};
    std::optional<std::string> recurringRuleId = std::nullopt;  // the recurring rule that produced it
    std::optional<Instant> deletedAt = std::nullopt;

    friend bool operator==(const Stored&, const Stored&) = default;
  };

  // A new decision, checked: a positive baseline, an actual amount of zero or more and below the
  // baseline, and swap options (the first considered and the first chosen) that agree with the two
  // amounts. Keys come from `occurredAt` in `draft.calendar`.
  [[nodiscard]] static std::expected<Decision, DecisionConstructionError> make(Draft draft);
  // A stored decision exactly as it was stored, with no checks: the ledger carries what it holds.
  static Decision restoring(Stored stored);

  [[nodiscard]] const std::string& id() const { return stored_.id; }
  [[nodiscard]] Instant occurredAt() const { return stored_.occurredAt; }
  [[nodiscard]] const DayKey& dayKey() const { return stored_.dayKey; }
  [[nodiscard]] const WeekKey& weekKey() const { return stored_.weekKey; }
  [[nodiscard]] const MonthKey& monthKey() const { return stored_.monthKey; }
  [[nodiscard]] DecisionKind kind() const { return stored_.kind; }
  [[nodiscard]] const std::optional<std::string>& label() const { return stored_.label; }
  [[nodiscard]] const std::optional<std::string>& categoryKey() const { return stored_.categoryKey; }
  [[nodiscard]] Money baselineCents() const { return stored_.baselineCents; }
  [[nodiscard]] Money actualCents() const { return stored_.actualCents; }
  [[nodiscard]] Money diffCents() const { return stored_.diffCents; }
  [[nodiscard]] BaselineSource baselineSource() const { return stored_.baselineSource; }
  [[nodiscard]] ActualSource actualSource() const { return stored_.actualSource; }
  [[nodiscard]] const std::optional<Confidence>& confidence() const { return stored_.confidence; }
  [[nodiscard]] const std::optional<std::string>& note() const { return stored_.note; }
  [[nodiscard]] const std::vector<DecisionOption>& options() const { return stored_.options; }
  [[nodiscard]] const std::optional<std::string>& recurringRuleId() const { return stored_.recurringRuleId; }
  [[nodiscard]] const std::optional<Instant>& deletedAt() const { return stored_.deletedAt; }
  [[nodiscard]] bool isDeleted() const { return stored_.deletedAt.has_value(); }
  // Every field at once: a copy with one field changed starts from these, so that it keeps every
  // other field, including ones added later.
  [[nodiscard]] const Stored& stored() const { return stored_; }

  friend bool operator==(const Decision&, const Decision&) = default;

 private:
  // By reference, so that the fields `make` and `restoring` hold are moved in once, not twice.
  explicit Decision(Stored&& stored) : stored_(std::move(stored)) {}

  Stored stored_;
};

namespace json {
template <>
struct Codec<Decision> {
  [[nodiscard]] static std::expected<Decision, DecodeError> decode(const Value& value);
  static void encode(Writer& writer, const Decision& decision);
};
}  // namespace json

}  // namespace sparefold
