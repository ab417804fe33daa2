#include "sparefold/app/LinkLanding.h"

#include <algorithm>

#include "sparefold/host/reports/HostLink.h"

namespace sparefold::app {

LinkLanding LinkLanding::of(std::string_view link, std::span<const std::string> planIds) {
  auto parsed = host::HostLink::parse(link);
  if (!parsed) return {.notice = "Sparefold can't open this link: " + parsed.error()};
  const bool planMissing = parsed->route.value() == Route::Case::checkIn &&
                           std::ranges::find(planIds, parsed->route.payload()) == planIds.end();
  if (planMissing) return {.route = parsed->route, .notice = "That plan is no longer in your ledger"};
  return {.route = parsed->route};
}

}  // namespace sparefold::app
