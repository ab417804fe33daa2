// The Log a Diff dialog's fields as a user could type them: the input's NUL-separated texts fill the
// amount, the kind (its first byte), what was spent, the two options of a swap, the category, label,
// note, confidence and when. Whatever they hold, the form makes a Diff that kept money, or names one
// of its own fields with the reason; nothing is written. The When picker opens at a time the field
// reads back as that same minute.
#include <unicode/locid.h>

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/FuzzCheck.h"
#include "fuzz/TypedFields.h"
#include "sparefold/app/LogADiffForm.h"
#include "sparefold/app/WhenPick.h"
#include "sparefold/host/TimeInput.h"

namespace {

using sparefold::app::LogADiffForm;
using sparefold::fuzz::check;
using sparefold::fuzz::given;

bool namesAField(std::string_view field) {
  for (std::string_view known : {"amount", "actual", "swap", "to", "confidence", "at"}) {
    if (field == known) return true;
  }
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const sparefold::presentation::MoneyFormatter money(icu::Locale("en_US"));
  static const std::optional<sparefold::UserCalendar> calendar =
      sparefold::UserCalendar::inZone("Europe/Berlin", sparefold::Weekday::monday);
  std::vector<std::string> texts =
      sparefold::fuzz::typedFields(std::string_view(reinterpret_cast<const char*>(data), size), 10);
  const LogADiffForm form{.amount = texts[0],
                          .kind = static_cast<LogADiffForm::Kind>(texts[1].empty() ? 0 : texts[1][0] % 3),
                          .actual = texts[2],
                          .consideredName = texts[3],
                          .chosenName = texts[4],
                          .category = given(texts[5]),
                          .label = texts[6],
                          .note = texts[7],
                          .confidence = given(texts[8]),
                          .at = given(texts[9])};
  std::ostringstream out;
  const sparefold::host::HostSession session{
      .store = sparefold::host::LedgerStore("/nonexistent/sparefold-fuzz"),
      .preferencesFile = "/nonexistent/sparefold-fuzz/suite.json",
      .now = sparefold::Instant{851774400},
      .calendar = *calendar,
      .money = money,
      .amounts = sparefold::host::AmountInput::like(money),
      .out = out,
      .readPasscode = [](std::string_view) { return std::optional<std::string>(); }};
  const sparefold::app::WhenPick pick = sparefold::app::WhenPick::shown(texts[9], session.now, *calendar);
  auto picked = sparefold::host::TimeInput::read("at", pick.text(), *calendar);
  check(picked && sparefold::app::WhenPick::shown(pick.text(), session.now, *calendar) == pick,
        "a picked time the When field does not read as its minute");
  auto decision = form.decision(session);
  if (decision) {
    check(decision->diffCents().cents > 0, "a Diff that kept nothing");
  } else {
    check(namesAField(decision.error().field), "an error that names no field of the form");
    check(!decision.error().problem.empty(), "an error without its reason");
  }
  return 0;
}
