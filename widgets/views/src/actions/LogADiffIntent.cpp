/*
 * Asks the shared deep-link router for the add-decision route; the source and button labels are
 * set first, so they are in place when the route appears.
 */
#include "sparefold/widgets/views/actions/LogADiffIntent.h"

#include "sparefold/presentation/links/DeepLinkRouter.h"

namespace sparefold::widgets {

void LogADiffIntent::perform() const {
  presentation::DeepLinkRouter& router = presentation::DeepLinkRouter::shared();
  router.widgetSource.set("log_a_diff");
  router.widgetButton.set("log_diff");
  router.pendingRoute.set(presentation::DeepLinkRouter::Route(presentation::DeepLinkRouter::Route::Case::addDecision));
}

}  // namespace sparefold::widgets
