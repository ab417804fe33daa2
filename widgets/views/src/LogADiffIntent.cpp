/*
 * Asks for the add-decision route through the shared router. Source and button are set first, so
 * they accompany the pending route.
 */
#include "sparefold/widgets/views/LogADiffIntent.h"

#include "sparefold/widgets/views/DeepLinkRouter.h"

namespace sparefold {

void LogADiffIntent::perform() const {
  DeepLinkRouter& router = DeepLinkRouter::shared();
  router.widgetSource.set("log_a_diff");
  router.widgetButton.set("log_diff");
  router.pendingRoute.set(DeepLinkRouter::Route(DeepLinkRouter::Route::Case::addDecision));
}

}  // namespace sparefold
