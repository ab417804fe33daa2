#include "sparefold/intents/SparefoldShortcuts.h"

#include "sparefold/translation/Text.h"

namespace sparefold::intents {

using translation::translatable;

std::span<const AppShortcut> SparefoldShortcuts::all() {
  static const std::array<AppShortcut, 3> shortcuts{{
      {IntentKind::logADiff,
       {"Log a ", "Log a Diff in ", "Log a Diff with "},
       // TRANSLATORS: a shortcut's short title, also the name of its search result.
       translatable("Log a Diff"),
       "plus.circle"},
      {IntentKind::showThisWeek,
       {"What's my Diff this week in ", "Show this week in ", "This week in "},
       // TRANSLATORS: a shortcut's short title, also the name of its search result.
       translatable("This week"),
       "chart.line.uptrend.xyaxis"},
      {IntentKind::showGoals,
       {"How close am I to my goal in ", "Show my goals in ", "My goals in "},
       // TRANSLATORS: a shortcut's short title, also the name of its search result.
       translatable("Goals"),
       "target"},
  }};
  return shortcuts;
}

std::string SparefoldShortcuts::spoken(std::string_view phrase) {
  return std::string(phrase) + std::string(applicationName);
}

}  // namespace sparefold::intents
