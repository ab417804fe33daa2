// sparefold-app that ends right after the first frame of its window, This Week read from the ledger,
// is painted: timed from outside as a whole process, its run is the application's start to its first
// frame. Takes sparefold-app's arguments.
#include <gio/gio.h>

#include "FirstFrame.h"
#include "sparefold/app/SparefoldApplication.h"

int main(int argc, char** argv) {
  sparefold::app::SparefoldApplication application;
  // The application just made is the process's default one.
  GApplication* running = g_application_get_default();
  sparefold::bench::FirstFrame::ofApplication(GTK_APPLICATION(running), [running] { g_application_quit(running); });
  return application.run(argc, argv);
}
