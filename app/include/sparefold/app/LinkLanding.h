#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "sparefold/presentation/links/DeepLinkRouter.h"

namespace sparefold::app {

// Where a "sparefold://" link opens the window, read with the links' own parser: the place it asks
// for, and a short notice when the window cannot go there as asked (a link it does not know, a plan
// that does not exist). The window opens every place on This Week for now: it has no other page yet.
struct LinkLanding {
  using Route = presentation::DeepLinkRouter::Route;

  std::optional<Route> route = std::nullopt;  // the place the link asks for; none when it could not be read
  std::optional<std::string> notice = std::nullopt;

  [[nodiscard]] static LinkLanding of(std::string_view link, std::span<const std::string> planIds);
  friend bool operator==(const LinkLanding&, const LinkLanding&) = default;
};

}  // namespace sparefold::app
