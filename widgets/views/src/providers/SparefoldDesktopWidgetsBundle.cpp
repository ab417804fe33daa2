/*
 * Looks up the bundle's widgets by name or by kind. An unknown name gives null, whereas a lookup
 * by kind returns a reference and relies on the compile-time check that each kind is listed
 * exactly once.
 */
#include "sparefold/widgets/views/providers/SparefoldDesktopWidgetsBundle.h"

#include <algorithm>

namespace sparefold::widgets {

const SparefoldDesktopWidgetsBundle::Widget* SparefoldDesktopWidgetsBundle::widget(std::string_view kind) {
  const auto found = std::ranges::find(widgets, kind, [](const Widget& each) { return caseName(each.kind); });
  return found == widgets.end() ? nullptr : &*found;
}

static_assert(std::ranges::all_of(allCases<WidgetKind>,
                                  [](WidgetKind kind) {
                                    return std::ranges::count(SparefoldDesktopWidgetsBundle::widgets, kind,
                                                              &SparefoldDesktopWidgetsBundle::Widget::kind) == 1;
                                  }),
              "the bundle offers every kind of widget once");

// Dereferences the result without a test: the assertion above guarantees a match for every listed
// WidgetKind.
const SparefoldDesktopWidgetsBundle::Widget& SparefoldDesktopWidgetsBundle::widget(WidgetKind kind) {
  return *std::ranges::find(widgets, kind, &Widget::kind);
}

}  // namespace sparefold::widgets
