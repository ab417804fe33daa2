#include <X11/Xlib.h>
#include <cairo-xlib.h>

#include <iostream>

#include "sparefold/platform/DrawHandles.h"

// Saves what the X display shows to a PNG: the picture of the application's window that its desktop
// test keeps. Usage: window-picture FILE.png
int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: window-picture FILE.png\n";
    return 2;
  }
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    std::cerr << "window-picture: no X display\n";
    return 1;
  }
  Window root = DefaultRootWindow(display);
  XWindowAttributes attributes;
  XGetWindowAttributes(display, root, &attributes);
  int status = 0;
  {
    sparefold::platform::CairoSurfaceHandle screen(
        cairo_xlib_surface_create(display, root, attributes.visual, attributes.width, attributes.height));
    status = cairo_surface_write_to_png(screen.get(), argv[1]) == CAIRO_STATUS_SUCCESS ? 0 : 1;
  }
  XCloseDisplay(display);
  return status;
}
