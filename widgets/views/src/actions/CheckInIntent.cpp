/*
 * Hands a check-in for planId to the shared deep-link router; the route is set last, when the
 * source and button labels are already in place.
 */
#include "sparefold/widgets/views/actions/CheckInIntent.h"

#include "sparefold/presentation/links/DeepLinkRouter.h"

namespace sparefold::widgets {

void CheckInIntent::perform() const {
  presentation::DeepLinkRouter& router = presentation::DeepLinkRouter::shared();
  router.widgetSource.set("check_in");
  router.widgetButton.set("check_in");
  router.pendingRoute.set(presentation::DeepLinkRouter::Route::checkIn(planId));
}

}  // namespace sparefold::widgets
