#pragma once

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "sparefold/intents/DesktopVoice.h"

namespace sparefold::intents {

// The desktop's search (GNOME Shell's org.gnome.Shell.SearchProvider2): typing a goal's name or
// words of a shortcut phrase lists the matching goals and actions, and activating one runs it.
struct SearchProvider {
  static constexpr std::string_view busName = "app.sparefold.Sparefold.SearchProvider";
  static constexpr std::string_view objectPath = "/app/sparefold/Sparefold/SearchProvider";
  // The provider ends once nobody has searched for this long; the bus starts it again on demand.
  static constexpr unsigned idleSeconds = 60;

  // A result as the search lists it.
  struct Meta {
    std::string id;
    std::string name;
    std::string description;
  };

  // The ids of what every term begins a word of: goals by name ("goal:ID"), then actions by their title and
  // phrases ("action:LogADiffIntent", …). Nothing at all while the app lock is on.
  [[nodiscard]] static std::vector<std::string> results(const DesktopVoice& voice,
                                                        const std::vector<std::string>& terms);

  // How the search shows results: a goal with its line, an action with its first phrase (this week's
  // with the week's sentence when it may be said). Unknown ids are left out.
  [[nodiscard]] static std::vector<Meta> metas(const DesktopVoice& voice, const std::vector<std::string>& ids);

  // Runs the result's action: a link opened, or a goal's card drawn into the runtime folder and opened.
  static void activate(const DesktopVoice& voice, std::string_view id);
};

// Serves the search on the session bus until idle; errors (no bus, the name taken) go to `err`.
[[nodiscard]] int serveSearch(const DesktopVoice& voice, std::ostream& err);

}  // namespace sparefold::intents
