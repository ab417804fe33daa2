/*
 * Hands a check-in tap to the shared router, setting source and button first so both are in place
 * when the route appears.
 */
#include "sparefold/widgets/views/CheckInIntent.h"

#include "sparefold/widgets/views/DeepLinkRouter.h"

namespace sparefold {

void CheckInIntent::perform() const {
  DeepLinkRouter& router = DeepLinkRouter::shared();
  router.widgetSource.set("check_in");
  router.widgetButton.set("check_in");
  router.pendingRoute.set(DeepLinkRouter::Route::checkIn(planId));
}

}  // namespace sparefold
