#pragma once

#include <gtk/gtk.h>

#include "sparefold/app/GoalsModel.h"

namespace sparefold::app {

// The Goals page: each goal being saved for, what it holds of its target and a bar of how far along
// it is. Read-only; the window owns what it returns (a floating reference it sinks by adding it).
struct GoalsPage {
  [[nodiscard]] static GtkWidget* of(const GoalsModel& model);
};

}  // namespace sparefold::app
