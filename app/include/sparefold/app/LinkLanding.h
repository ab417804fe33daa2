#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "sparefold/presentation/links/DeepLinkRouter.h"

namespace sparefold::app {

// Where a "sparefold://" link opens the window, read with the links' own parser: the place it asks
// for, the page of the window that shows it, and a short notice when the window cannot go there as
// asked (a link it does not know, a plan that does not exist), which then opens on This Week.
struct LinkLanding {
  using Route = presentation::DeepLinkRouter::Route;

  // The window's pages a link can open.
  enum class Page { thisWeek, logADiff, goals, feedback, checkIns };

  std::optional<Route> route = std::nullopt;  // the place the link asks for; none when it could not be read
  Page page = Page::thisWeek;
  std::optional<std::string> checkInPlan = std::nullopt;  // the plan whose answer Check-ins brings into view
  std::optional<std::string> notice = std::nullopt;

  [[nodiscard]] static LinkLanding of(std::string_view link, std::span<const std::string> planIds);
  friend bool operator==(const LinkLanding&, const LinkLanding&) = default;
};

}  // namespace sparefold::app
