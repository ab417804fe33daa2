#include "sparefold/app/LinkLanding.h"

#include <algorithm>

#include "sparefold/host/reports/HostLink.h"

namespace sparefold::app {
namespace {

LinkLanding::Page pageOf(const LinkLanding::Route& route) {
  switch (route.value()) {
    case LinkLanding::Route::Case::addDecision: return LinkLanding::Page::logADiff;
    case LinkLanding::Route::Case::goals: return LinkLanding::Page::goals;
    case LinkLanding::Route::Case::sendFeedback: return LinkLanding::Page::feedback;
    default: return LinkLanding::Page::thisWeek;
  }
}

}  // namespace

LinkLanding LinkLanding::of(std::string_view link, std::span<const std::string> planIds) {
  auto parsed = host::HostLink::parse(link);
  if (!parsed) return {.notice = "Sparefold can't open this link: " + parsed.error()};
  LinkLanding landing{.route = parsed->route, .page = pageOf(parsed->route)};
  if (parsed->route.value() != Route::Case::checkIn) return landing;
  if (std::ranges::find(planIds, parsed->route.payload()) == planIds.end()) {
    landing.notice = "That plan is no longer in your ledger";
  } else {
    landing.checkInPlan = parsed->route.payload();
  }
  return landing;
}

}  // namespace sparefold::app
