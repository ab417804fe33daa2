#pragma once

#include <optional>
#include <string>

#include "sparefold/presentation/links/DeepLinkRouter.h"

namespace sparefold::presentation {

// On Linux the desktop application runs in its own process and cannot read this process's router, so a
// widget action hands its route over as a link the application handles:
//   sparefold://route/check-in?plan=ID&source=check_in&button=check_in
//   sparefold://route/add-decision?source=log_a_diff&button=log_diff
struct HandOverLink {
  // The link for the router's pending route, with its widget source and button; none when no route is
  // pending or the route is not one a widget action leaves. Every value is escaped, so a plan id can
  // never add a parameter or leave the query.
  [[nodiscard]] static std::optional<std::string> of(const DeepLinkRouter& router);
};

}  // namespace sparefold::presentation
