#pragma once

#include <array>
#include <span>
#include <string_view>

#include "sparefold/translation/Text.h"
#include "sparefold/widgets/views/faces/WidgetFamily.h"
#include "sparefold/widgets/views/providers/WidgetKind.h"

namespace sparefold::widgets {

// The widgets the companions offer to the desktop, in the order the gallery lists them.
struct SparefoldDesktopWidgetsBundle {
  enum class Configuration { staticConfiguration, goalWidgetIntent };

  struct Widget {
    WidgetKind kind;
    std::string_view provider;
    std::string_view entry;
    Configuration configuration;
    // In English, shown in the user's language.
    const char* displayName;
    const char* description;
    std::span<const WidgetFamily> families;
    // The Goal widget draws its photo edge to edge; the others keep the desktop's margins.
    bool contentMarginsDisabled;
  };

  static constexpr std::array<WidgetFamily, 2> smallAndMedium{WidgetFamily::small, WidgetFamily::medium};
  static constexpr std::array<WidgetFamily, 1> smallOnly{WidgetFamily::small};

  static constexpr std::array<Widget, 3> widgets{{
      {WidgetKind::thisWeek, "ThisWeekProvider", "ThisWeekEntry", Configuration::staticConfiguration,
       translation::translatable("This Week"),
       translation::translatable("This week's Diff and the number of Diffs logged."), smallAndMedium, false},
      {WidgetKind::logADiff, "LogADiffProvider", "LogADiffEntry", Configuration::staticConfiguration,
       translation::translatable("Log a Diff"), translation::translatable("One tap, straight to Log a Diff."),
       smallOnly, false},
      {WidgetKind::goal, "GoalProvider", "GoalWidgetEntry", Configuration::goalWidgetIntent,
       translation::translatable("Goal"),
       translation::translatable("One of your goals, with the goal's photo and how far along the goal stands."),
       smallAndMedium, true},
  }};

  // The widget of that kind string, or none.
  [[nodiscard]] static const Widget* widget(std::string_view kind);
  [[nodiscard]] static const Widget& widget(WidgetKind kind);
};

}  // namespace sparefold::widgets

namespace sparefold {

template <>
struct CaseNames<widgets::SparefoldDesktopWidgetsBundle::Configuration> {
  static constexpr std::string_view typeName = "Configuration";
  static constexpr std::array<CaseName<widgets::SparefoldDesktopWidgetsBundle::Configuration>, 2> cases{{
      {widgets::SparefoldDesktopWidgetsBundle::Configuration::staticConfiguration, "static"},
      {widgets::SparefoldDesktopWidgetsBundle::Configuration::goalWidgetIntent, "GoalWidgetIntent"},
  }};
};

}  // namespace sparefold
