#pragma once

#include <gtk/gtk.h>

namespace sparefold::app {

// What the feedback link opens over the window: thanks, and the way on to the website's feedback page.
// It shows nothing of the ledger.
struct FeedbackPage {
  // Opens it over `parent`, which owns it; Escape or its close button closes it.
  static void open(GtkWindow* parent);
};

}  // namespace sparefold::app
