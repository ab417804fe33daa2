#pragma once

#include <expected>
#include <optional>
#include <string>
#include <string_view>

#include "sparefold/presentation/links/DeepLinkRouter.h"

namespace sparefold::host {

// A "sparefold://" link the companions open, read into the place it leads to: the four fixed links
// ("sparefold://log", "week", "goals", "feedback") and the two hand-overs of the widget actions
// ("sparefold://route/check-in?plan=ID&source=check_in&button=check_in" and
// "sparefold://route/add-decision?source=log_a_diff&button=log_diff"). Anything else is refused
// with a one-line reason. The plan id is only ever data: it is matched against the ledger's plans.
struct HostLink {
  using Route = presentation::DeepLinkRouter::Route;

  Route route;
  std::optional<std::string> widgetSource;  // which widget handed over, for the two route links
  std::optional<std::string> widgetButton;

  static constexpr std::size_t maximumPlanIdBytes = 256;

  [[nodiscard]] static std::expected<HostLink, std::string> parse(std::string_view link);
  // The website's feedback page the feedback link leads on to, attributed to it.
  [[nodiscard]] static std::string feedbackAddress();
  friend bool operator==(const HostLink&, const HostLink&) = default;
};

}  // namespace sparefold::host
