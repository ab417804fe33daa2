// The yardstick of the application's start: a libadwaita application with one empty window of the
// same size, the same flags and the same one-instance registration on the session bus, that ends
// right after its first frame is painted.
#include <adwaita.h>

#include "FirstFrame.h"
#include "sparefold/platform/Handles.h"

namespace {

void activate(GApplication* application, gpointer) {
  GtkWindow* window = GTK_WINDOW(adw_application_window_new(GTK_APPLICATION(application)));
  gtk_window_set_title(window, "Bare window");
  gtk_window_set_default_size(window, 480, 720);
  gtk_window_present(window);
}

}  // namespace

int main(int argc, char** argv) {
  sparefold::platform::GObjectHandle<AdwApplication> application(
      adw_application_new("app.sparefold.BareWindow", G_APPLICATION_HANDLES_OPEN));
  GApplication* running = G_APPLICATION(application.get());
  g_signal_connect(running, "activate", G_CALLBACK(activate), nullptr);
  sparefold::bench::FirstFrame::ofApplication(GTK_APPLICATION(running), [running] { g_application_quit(running); });
  return g_application_run(running, argc, argv);
}
