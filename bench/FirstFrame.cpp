#include "FirstFrame.h"

#include <utility>

namespace sparefold::bench {
namespace {

using Painted = std::function<void()>;

void deletePainted(gpointer painted, GClosure*) { delete static_cast<Painted*>(painted); }

void afterPaint(GdkFrameClock* clock, gpointer painted) {
  // Held by the handler: run it before the handler (and with it the callback) goes.
  const Painted callback = *static_cast<Painted*>(painted);
  g_signal_handlers_disconnect_by_func(clock, reinterpret_cast<gpointer>(afterPaint), painted);
  callback();
}

void mapped(GtkWidget* window, gpointer painted) {
  g_signal_handlers_disconnect_by_func(window, reinterpret_cast<gpointer>(mapped), painted);
  g_signal_connect_data(gtk_widget_get_frame_clock(window), "after-paint", G_CALLBACK(afterPaint), painted,
                        deletePainted, GConnectFlags{});
}

}  // namespace

void FirstFrame::ofWindow(GtkWindow* window, Painted painted) {
  auto* held = new Painted(std::move(painted));
  // Presenting a window maps it at once, and its first frame comes later, from its frame clock.
  if (gtk_widget_get_mapped(GTK_WIDGET(window))) {
    mapped(GTK_WIDGET(window), held);
  } else {
    g_signal_connect(window, "map", G_CALLBACK(mapped), held);
  }
}

void FirstFrame::ofApplication(GtkApplication* application, Painted painted) {
  struct Waiting {
    Painted painted;
    gulong handler = 0;
  };
  auto* waiting = new Waiting{.painted = std::move(painted)};
  waiting->handler = g_signal_connect_data(
      application, "window-added", G_CALLBACK(+[](GtkApplication* added, GtkWindow* window, gpointer data) {
        auto* self = static_cast<Waiting*>(data);
        ofWindow(window, std::move(self->painted));
        g_signal_handler_disconnect(added, self->handler);
      }),
      waiting, [](gpointer data, GClosure*) { delete static_cast<Waiting*>(data); }, GConnectFlags{});
}

}  // namespace sparefold::bench
