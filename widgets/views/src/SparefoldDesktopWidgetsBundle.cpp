/*
 * Looks up a widget by its kind and returns a pointer into the list, or null without a match.
 */
#include "sparefold/widgets/views/SparefoldDesktopWidgetsBundle.h"

#include <algorithm>

namespace sparefold {

const SparefoldDesktopWidgetsBundle::Widget* SparefoldDesktopWidgetsBundle::widget(std::string_view kind) {
  const auto found = std::ranges::find(widgets, kind, &Widget::kind);
  return found == widgets.end() ? nullptr : &*found;
}

}  // namespace sparefold
