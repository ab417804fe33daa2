// A plan and a recurring Diff as a user could type them into the window's dialogs (and the terminal's
// plan add and recurring add): the input's NUL-separated texts fill the label, amount, check-in,
// thinking wait and repetition of a plan, then the label, previous and new cost, period, count and
// start of a rule. Whatever they hold, each makes a record the ledger can keep (a check-in ahead of
// now and a lapse after it; a rule that keeps money for at least one period), or names one of its own
// fields with the reason; nothing is written.
#include <unicode/locid.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/FuzzCheck.h"
#include "fuzz/TypedFields.h"
#include "sparefold/host/PlanInput.h"
#include "sparefold/host/RecurringInput.h"

namespace {

using sparefold::fuzz::check;
using sparefold::fuzz::given;

// The field a refusal names ("amount: …"); the whole message when it names none.
std::string fieldOf(const std::string& message) { return message.substr(0, message.find(": ")); }

bool oneOf(const std::string& field, std::initializer_list<std::string_view> fields) {
  return std::ranges::find(fields, field) != fields.end();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const sparefold::presentation::MoneyFormatter money(icu::Locale("en_US"));
  static const std::optional<sparefold::UserCalendar> calendar =
      sparefold::UserCalendar::inZone("Europe/Berlin", sparefold::Weekday::monday);
  std::vector<std::string> texts =
      sparefold::fuzz::typedFields(std::string_view(reinterpret_cast<const char*>(data), size), 11);
  std::ostringstream out;
  const sparefold::Instant now{851774400};
  const sparefold::host::HostSession session{
      .store = sparefold::host::LedgerStore("/nonexistent/sparefold-fuzz"),
      .preferencesFile = "/nonexistent/sparefold-fuzz/suite.json",
      .now = now,
      .calendar = *calendar,
      .money = money,
      .amounts = sparefold::host::AmountInput::like(money),
      .out = out,
      .readPasscode = [](std::string_view) { return std::optional<std::string>(); }};

  const sparefold::host::PlanInput typedPlan{.label = texts[0],
                                             .amount = texts[1],
                                             .checkIn = given(texts[2]),
                                             .thinking = given(texts[3]),
                                             .every = given(texts[4])};
  if (auto plan = typedPlan.plan(session)) {
    check(plan->checkInAt > now, "a check-in that is not ahead of now");
    check(plan->expiresAt > plan->checkInAt, "a plan that lapses before it is asked about");
    check(plan->plannedCents.cents >= 0, "a plan of a negative amount");
  } else {
    check(oneOf(fieldOf(plan.error().message), {"amount", "check-in", "thinking", "every"}) ||
              (typedPlan.checkIn && typedPlan.thinking),
          "a plan's refusal that names none of its fields");
  }

  const sparefold::host::RecurringInput typedRule{.label = texts[5],
                                                  .previous = texts[6],
                                                  .now = texts[7],
                                                  .every = given(texts[8]),
                                                  .periods = given(texts[9]),
                                                  .starts = given(texts[10])};
  if (auto rule = typedRule.rule(session)) {
    check(rule->diffCents().cents > 0, "a recurring Diff that keeps nothing");
    check(rule->maxPeriods() >= 1, "a recurring Diff without a period");
  } else {
    check(oneOf(fieldOf(rule.error().message), {"previous", "new", "every", "periods", "starts"}),
          "a rule's refusal that names none of its fields");
  }
  return 0;
}
