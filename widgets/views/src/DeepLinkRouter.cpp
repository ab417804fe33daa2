#include "sparefold/widgets/views/DeepLinkRouter.h"

namespace sparefold {

// Constructed on the first call; every later call returns the same instance.
DeepLinkRouter& DeepLinkRouter::shared() {
  static DeepLinkRouter router;
  return router;
}

}  // namespace sparefold
