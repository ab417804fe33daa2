#pragma once

// Runs a callback once a window has painted its first frame: the moment a window is on the screen,
// as the start-up and saving benchmarks time it.

#include <gtk/gtk.h>

#include <functional>

namespace sparefold::bench {

struct FirstFrame {
  // After the first frame `window` paints once mapped (or from now, when it is mapped already).
  static void ofWindow(GtkWindow* window, std::function<void()> painted);
  // The same for the first window `application` adds.
  static void ofApplication(GtkApplication* application, std::function<void()> painted);
};

}  // namespace sparefold::bench
