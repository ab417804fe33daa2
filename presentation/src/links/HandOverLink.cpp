#include "sparefold/presentation/links/HandOverLink.h"

#include <glib.h>

#include <string_view>

#include "sparefold/platform/Handles.h"

namespace sparefold::presentation {
namespace {

std::string escaped(std::string_view value) {
  // With no extra characters allowed, "&" and "=" inside a value are escaped and cannot split the
  // query.
  platform::GTextHandle text(g_uri_escape_bytes(reinterpret_cast<const guint8*>(value.data()), value.size(), nullptr));
  return text.get();
}

// "&source=…&button=…", each present only when the router holds it.
std::string widgetParameters(const DeepLinkRouter& router) {
  std::string parameters;
  if (const auto& source = router.widgetSource.get()) parameters += "&source=" + escaped(*source);
  if (const auto& button = router.widgetButton.get()) parameters += "&button=" + escaped(*button);
  return parameters;
}

}  // namespace

std::optional<std::string> HandOverLink::of(const DeepLinkRouter& router) {
  const std::optional<DeepLinkRouter::Route>& route = router.pendingRoute.get();
  if (!route) return std::nullopt;
  switch (route->value()) {
    case DeepLinkRouter::Route::Case::checkIn:
      return "sparefold://route/check-in?plan=" + escaped(route->payload()) + widgetParameters(router);
    case DeepLinkRouter::Route::Case::addDecision: {
      std::string parameters = widgetParameters(router);
      // This link has no earlier parameter, so the leading "&" must open the query:
      // "&source=a&button=b" becomes "?source=a&button=b".
      if (!parameters.empty()) parameters.front() = '?';
      return "sparefold://route/add-decision" + parameters;
    }
    default: return std::nullopt;
  }
}

}  // namespace sparefold::presentation
