#pragma once

#include <string_view>

namespace sparefold::widgets {

// The launcher's action: log a new Diff in the desktop application.
struct LogADiffIntent {
  static constexpr std::string_view title = "Log a Diff";
  static constexpr bool openAppWhenRun = true;

  // Leaves the add-decision route, with the widget and control that asked, on the process's router.
  void perform() const;
};

}  // namespace sparefold::widgets
