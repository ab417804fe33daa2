#pragma once

#include <array>
#include <expected>
#include <string>
#include <string_view>
#include <vector>

#include "sparefold/app/LogADiffForm.h"
#include "sparefold/host/CheckInAnswer.h"
#include "sparefold/host/PlanInput.h"
#include "sparefold/host/reports/ReportContext.h"
#include "sparefold/plans/Plan.h"
#include "sparefold/translation/Text.h"

namespace sparefold::app {

// What the Check-ins page shows of a ledger: the plans waiting for their answer, the ones still to
// come with the time left until their check-in, and the plans that repeat; and the changes it makes,
// each through the host's code for `sparefold plan answer`, `plan snooze` and `plan add`.
struct CheckInsModel {
  // A way to put a waiting check-in off, as offered at this moment.
  struct Snooze {
    std::string choice;   // the snooze's own name: inFifteenMinutes, …
    std::string caption;  // "In 15 minutes", in the user's language
    friend bool operator==(const Snooze&, const Snooze&) = default;
  };

  // A choice the page offers by its caption (in English, shown in the user's language), stored by the
  // domain's name for it.
  struct Choice {
    std::string_view name;
    std::string_view caption;
  };
  // TRANSLATORS: when a waiting check-in asks again.
  static constexpr std::array<Choice, 4> snoozeChoices{
      {{"inFifteenMinutes", translation::translatable("In 15 minutes")},
       {"inOneHour", translation::translatable("In an hour")},
       {"thisEvening", translation::translatable("This evening")},
       {"tomorrowMorning", translation::translatable("Tomorrow morning")}}};
  // TRANSLATORS: when a new planned spend asks how it went.
  static constexpr std::array<Choice, 3> checkInChoices{
      {{"tomorrowMorning", translation::translatable("Tomorrow morning")},
       {"laterToday", translation::translatable("Later today")},
       {"pickATime", translation::translatable("At a time I pick")}}};
  // TRANSLATORS: how long a thinking item is thought over.
  static constexpr std::array<Choice, 5> thinkingWaits{{{"oneDay", translation::translatable("One day")},
                                                        {"threeDays", translation::translatable("Three days")},
                                                        {"oneWeek", translation::translatable("One week")},
                                                        {"twoWeeks", translation::translatable("Two weeks")},
                                                        {"oneMonth", translation::translatable("One month")}}};
  // TRANSLATORS: how often a plan repeats, shown in "Repeats {}".
  static constexpr std::array<Choice, 10> repetitions{
      {{"daily", translation::translatable("daily")},
       {"weekdays", translation::translatable("on weekdays")},
       {"weekends", translation::translatable("at weekends")},
       {"weekly", translation::translatable("weekly")},
       {"everyTwoWeeks", translation::translatable("every two weeks")},
       {"monthly", translation::translatable("monthly")},
       {"everyThreeMonths", translation::translatable("every three months")},
       {"everySixMonths", translation::translatable("every six months")},
       {"yearly", translation::translatable("yearly")},
       {"custom", translation::translatable("on a schedule of its own")}}};

  enum class State { waiting, scheduled, repeats };

  struct Row {
    std::string planId;
    std::string title;  // the plan's label
    std::string amount;
    State state = State::scheduled;
    std::string when = {};  // "Waiting since 2026-12-16 09:00", "in 3 hours", "Repeats weekly"
    std::string kind = {};  // "Planned spend" or "Thinking item", in the user's language
    // How a screen reader names the plan: its label and amount.
    [[nodiscard]] std::string name() const { return title + ", " + amount; }
    friend bool operator==(const Row&, const Row&) = default;
  };

  std::vector<Row> rows = {};  // the waiting (longest waiting first), the scheduled (soonest first), the repeating
  std::vector<Snooze> snoozes = {};  // offered to a waiting check-in now

  [[nodiscard]] static CheckInsModel of(const host::ReportContext& context);
  // The row of plan `planId`; none when the page does not show it.
  [[nodiscard]] const Row* find(std::string_view planId) const;

  using FieldError = LogADiffForm::FieldError;
  // The plan as answered, snoozed or added, or the field refused with nothing written.
  [[nodiscard]] static std::expected<Plan, FieldError> answer(const LogADiffForm::Ledger& ledger,
                                                              const host::CheckInAnswer& answer);
  [[nodiscard]] static std::expected<Plan, FieldError> snooze(const LogADiffForm::Ledger& ledger,
                                                              const std::string& planId, const std::string& choice);
  [[nodiscard]] static std::expected<Plan, FieldError> add(const LogADiffForm::Ledger& ledger,
                                                           const host::PlanInput& plan);
};

}  // namespace sparefold::app
