#pragma once

#include <gtk/gtk.h>

#include <string_view>

#include "sparefold/app/ThisWeekModel.h"

namespace sparefold::app {

// The pages the window shows in its content area, built whole from what they show; the window owns
// what they return (a floating reference it sinks by adding it).
struct ThisWeekPage {
  // The newest Diffs carry an Undo button for the window's "win.undo" action.
  [[nodiscard]] static GtkWidget* of(const ThisWeekModel& model);
  // The ledger could not be read: why, and that nothing was changed.
  [[nodiscard]] static GtkWidget* unreadable(std::string_view reason);
};

}  // namespace sparefold::app
