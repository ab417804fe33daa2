/*
 * Turns a link into the page to show, with a notice when it cannot be followed as asked: a link
 * that does not parse sets only the notice, and a check-in whose plan is not among planIds lands
 * on this week.
 */
#include "sparefold/app/LinkLanding.h"

#include <algorithm>

#include "sparefold/host/reports/HostLink.h"
#include "sparefold/translation/Text.h"

namespace sparefold::app {
namespace {

LinkLanding::Page pageOf(const LinkLanding::Route& route) {
  switch (route.value()) {
    case LinkLanding::Route::Case::addDecision: return LinkLanding::Page::logADiff;
    case LinkLanding::Route::Case::goals: return LinkLanding::Page::goals;
    case LinkLanding::Route::Case::sendFeedback: return LinkLanding::Page::feedback;
    // of() settles checkIn itself, because its page depends on the plan ids, so that route does
    // not reach this switch.
    default: return LinkLanding::Page::thisWeek;
  }
}

}  // namespace

LinkLanding LinkLanding::of(std::string_view link, std::span<const std::string> planIds) {
  auto parsed = host::HostLink::parse(link);
  // TRANSLATORS: {} is what is wrong with the link.
  if (!parsed) return {.notice = translation::trf("Sparefold can't open this link: {}", {parsed.error()})};
  const Route& route = parsed->route;
  if (route.value() != Route::Case::checkIn) return {.route = route, .page = pageOf(route)};
  if (std::ranges::find(planIds, route.payload()) == planIds.end()) {
    return {.route = route, .page = Page::thisWeek, .notice = translation::tr("That plan is no longer in your ledger")};
  }
  return {.route = route, .page = Page::checkIns, .checkInPlan = route.payload()};
}

}  // namespace sparefold::app
