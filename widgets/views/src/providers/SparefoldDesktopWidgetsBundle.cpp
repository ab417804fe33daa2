#include "sparefold/widgets/views/providers/SparefoldDesktopWidgetsBundle.h"

#include <algorithm>

namespace sparefold::widgets {

const SparefoldDesktopWidgetsBundle::Widget* SparefoldDesktopWidgetsBundle::widget(std::string_view kind) {
  const auto found = std::ranges::find(widgets, kind, &Widget::kind);
  return found == widgets.end() ? nullptr : &*found;
}

}  // namespace sparefold::widgets
