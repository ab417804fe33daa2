#pragma once

#include <string>
#include <string_view>

namespace sparefold::intents {

// A goal as the voice assistant and the shortcuts offer it: shown by its name alone.
struct GoalEntity {
  static constexpr std::string_view typeDisplayName = "Goal";

  std::string id;  // the goal's "id" in the voice document
  std::string name;

  friend bool operator==(const GoalEntity&, const GoalEntity&) = default;
};

}  // namespace sparefold::intents
