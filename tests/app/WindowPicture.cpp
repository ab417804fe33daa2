#include <X11/Xlib.h>
#include <cairo-xlib.h>

#include <algorithm>
#include <iostream>

#include "sparefold/platform/DrawHandles.h"

namespace {

struct Area {
  int left = 0, top = 0, right = 0, bottom = 0;
  [[nodiscard]] bool empty() const { return right <= left || bottom <= top; }
};

// Where the windows on screen are: the smallest rectangle holding every mapped top-level window,
// so that the picture shows the application and its dialogs, not the empty screen around them.
Area shownWindows(Display* display, Window root, const XWindowAttributes& screen) {
  Window rootReturn = 0, parent = 0;
  Window* children = nullptr;
  unsigned int count = 0;
  Area area{.left = screen.width, .top = screen.height};
  if (XQueryTree(display, root, &rootReturn, &parent, &children, &count) == 0) return {};
  for (unsigned int index = 0; index < count; ++index) {
    XWindowAttributes window;
    if (XGetWindowAttributes(display, children[index], &window) == 0 || window.map_state != IsViewable) continue;
    area.left = std::min(area.left, std::max(window.x, 0));
    area.top = std::min(area.top, std::max(window.y, 0));
    area.right = std::max(area.right, std::min(window.x + window.width + 2 * window.border_width, screen.width));
    area.bottom = std::max(area.bottom, std::min(window.y + window.height + 2 * window.border_width, screen.height));
  }
  if (children != nullptr) XFree(children);
  return area.empty() ? Area{.right = screen.width, .bottom = screen.height} : area;
}

}  // namespace

// Saves what the X display shows of its windows to a PNG: the picture of the application's window
// (and any dialog over it) that its desktop tests keep. Usage: window-picture FILE.png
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
  const Area area = shownWindows(display, root, attributes);
  int status = 0;
  {
    sparefold::platform::CairoSurfaceHandle screen(
        cairo_xlib_surface_create(display, root, attributes.visual, attributes.width, attributes.height));
    sparefold::platform::CairoSurfaceHandle picture(
        cairo_image_surface_create(CAIRO_FORMAT_RGB24, area.right - area.left, area.bottom - area.top));
    {
      sparefold::platform::CairoHandle painter(cairo_create(picture.get()));
      cairo_set_source_surface(painter.get(), screen.get(), -area.left, -area.top);
      cairo_paint(painter.get());
    }
    status = cairo_surface_write_to_png(picture.get(), argv[1]) == CAIRO_STATUS_SUCCESS ? 0 : 1;
  }
  XCloseDisplay(display);
  return status;
}
