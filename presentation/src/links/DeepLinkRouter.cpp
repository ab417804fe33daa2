/*
 * Keeps one router for the whole process, created on first use.
 */
#include "sparefold/presentation/links/DeepLinkRouter.h"

namespace sparefold::presentation {

DeepLinkRouter& DeepLinkRouter::shared() {
  static DeepLinkRouter router;
  return router;
}

}  // namespace sparefold::presentation
