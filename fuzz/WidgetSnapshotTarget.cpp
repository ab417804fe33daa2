// The widget snapshot of a state document, from any bytes: at most three recent Diffs, none deleted,
// newest first; waiting check-ins earliest first; no recurring template in either plan list.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "fuzz/FuzzCheck.h"
#include "sparefold/documents/StateDocument.h"
#include "sparefold/documents/WidgetLedger.h"

namespace {

using sparefold::Decision;
using sparefold::Plan;
using sparefold::fuzz::check;

void checkRecentDiffs(const std::vector<Decision>& recent) {
  check(recent.size() <= 3, "at most three recent Diffs");
  check(std::ranges::none_of(recent, &Decision::isDeleted), "no deleted recent Diff");
  check(std::ranges::is_sorted(
            recent, [](const Decision& left, const Decision& right) { return left.occurredAt() > right.occurredAt(); }),
        "recent Diffs newest first");
}

void checkPlans(const sparefold::documents::WidgetLedger::Snapshot& snapshot) {
  auto isTemplate = [](const Plan& plan) { return plan.recurrence.has_value(); };
  check(std::ranges::none_of(snapshot.waitingPlans, isTemplate), "no template waits");
  check(!snapshot.nextScheduledPlan || !isTemplate(*snapshot.nextScheduledPlan), "no template is scheduled next");
  check(std::ranges::is_sorted(snapshot.waitingPlans, {}, &Plan::checkInAt), "waiting plans earliest first");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  // Mid-December 2026 in Berlin, a Monday week: inside the seed documents' own weeks.
  auto calendar = sparefold::UserCalendar::inZone("Europe/Berlin", sparefold::Weekday::monday);
  if (!calendar) return 0;
  sparefold::documents::WidgetLedger::Snapshot snapshot = sparefold::documents::WidgetLedger::snapshot(
      sparefold::documents::StateDocument::decode(bytes), {}, sparefold::Instant{819028800.0}, *calendar);
  checkRecentDiffs(snapshot.recentDiffs);
  checkPlans(snapshot);
  return 0;
}
