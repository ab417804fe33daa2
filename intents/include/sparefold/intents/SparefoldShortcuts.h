#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>

#include "sparefold/intents/IntentKind.h"

namespace sparefold::intents {

// One action as the shortcuts offer it: the phrases that start it (each followed by the application's
// name; said in English whatever the language), its short title (in English, shown in the user's
// language) and its icon's name.
struct AppShortcut {
  IntentKind intent;
  std::array<std::string_view, 3> phrases;  // the text before the application's name
  const char* shortTitle;
  std::string_view systemImageName;
};

// The shortcuts of the application, in the order they are offered.
struct SparefoldShortcuts {
  static constexpr std::string_view applicationName = "Sparefold";

  [[nodiscard]] static std::span<const AppShortcut> all();

  // A phrase as it is said: its text with the application's name at the end.
  [[nodiscard]] static std::string spoken(std::string_view phrase);
};

}  // namespace sparefold::intents
