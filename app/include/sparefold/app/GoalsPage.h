#pragma once

#include <gtk/gtk.h>

#include <functional>
#include <string>

#include "sparefold/app/GoalsForm.h"
#include "sparefold/app/GoalsModel.h"

namespace sparefold::app {

// The Goals page: each goal being saved for with its photo, what it holds of its target, a bar of how
// far along it is, its pace and its saving ladder, with a field to credit money to it and a button to
// archive it; the milestones ahead; and a form to add a goal, its photo picked with the desktop's file
// chooser. A refused value shows its reason beside its field and nothing is written; what is written
// reaches the page again through the window's watch on the folder. The window owns what it returns (a
// floating reference it sinks by adding it).
struct GoalsPage {
  using LedgerNow = std::function<GoalsForm::Ledger()>;
  using Notify = std::function<void(const std::string&)>;

  [[nodiscard]] static GtkWidget* of(const GoalsModel& model, LedgerNow ledger, Notify notify);
};

}  // namespace sparefold::app
