// "sparefold://" links from any bytes: a link is either refused with one line, or leads to one of the
// places the companions open, and a check-in's plan id is bounded text without control characters.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz/FuzzCheck.h"
#include "sparefold/host/reports/HostLink.h"
#include "sparefold/host/reports/TerminalText.h"

namespace {

using sparefold::fuzz::check;
using sparefold::host::HostLink;
using Case = HostLink::Route::Case;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view link(reinterpret_cast<const char*>(data), size);
  auto opened = HostLink::parse(link);
  if (!opened) {
    check(!opened.error().empty() && opened.error().find('\n') == std::string::npos, "a refusal is one line");
    return 0;
  }
  Case place = opened->route.value();
  check(place == Case::addDecision || place == Case::thisWeek || place == Case::goals || place == Case::sendFeedback ||
            place == Case::checkIn,
        "a link leads to a place the companions open");
  check(opened->widgetSource.has_value() == opened->widgetButton.has_value(), "a hand-over names source and button");
  if (place != Case::checkIn) {
    check(opened->route.payload().empty(), "only a check-in carries a plan");
    return 0;
  }
  const std::string& plan = opened->route.payload();
  check(!plan.empty() && plan.size() <= HostLink::maximumPlanIdBytes, "a plan id is bounded");
  check(sparefold::host::TerminalText::shown(plan) == plan, "a plan id is text without control characters");
  check(opened->widgetSource == "check_in" && opened->widgetButton == "check_in", "a check-in comes from its widget");
  return 0;
}
