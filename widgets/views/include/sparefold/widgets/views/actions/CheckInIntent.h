#pragma once

#include <string>
#include <string_view>

namespace sparefold::widgets {

// The check-in widget's action: answer a plan's check-in in the desktop application.
struct CheckInIntent {
  static constexpr std::string_view title = "Answer a check-in";
  static constexpr std::string_view planIdTitle = "Plan";
  static constexpr bool openAppWhenRun = true;

  std::string planId;

  // Leaves the check-in route, with the widget and control that asked, on the process's router.
  void perform() const;
};

}  // namespace sparefold::widgets
