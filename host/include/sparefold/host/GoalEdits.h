#pragma once

#include <expected>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "sparefold/goals/Allocation.h"
#include "sparefold/goals/Goal.h"
#include "sparefold/host/CommandError.h"
#include "sparefold/host/HostSession.h"

namespace sparefold::host {

// A goal added, credited or archived as the user asks for it, by `sparefold goal …` or on the window's
// Goals page: the values as text, read the way the session reads amounts and times, and each change
// written whole through the store, or nothing at all with the one-line reason naming the value refused.
struct GoalEdits {
  struct NewGoal {
    std::string name;
    std::string target;                                         // typed as in the user's locale
    std::optional<std::string> date = std::nullopt;             // when the user wants to reach it
    std::optional<std::filesystem::path> photo = std::nullopt;  // a picture to copy into "GoalPhotos"
    bool darkText = false;                                      // text over the photo drawn in black
  };

  struct Credit {
    std::string goal;                                      // the goal's id, or its name when no other goal has it
    std::string amount;                                    // typed as in the user's locale
    std::optional<std::string> decisionId = std::nullopt;  // the Diff the money comes from
    bool banked = false;                                   // the money was really moved
    std::optional<std::string> transferId = std::nullopt;  // the outside transfer (implies banked)
  };

  // The goal added, its photo (if any) copied under a name of the goal's own.
  static std::expected<Goal, CommandError> add(const HostSession& session, const NewGoal& goal);
  // Credits an active goal through the credit limit: a Diff gives no more than it kept.
  static std::expected<Allocation, CommandError> credit(const HostSession& session, const Credit& credit);
  // Archives an active goal; it keeps its credits.
  static std::expected<Goal, CommandError> archive(const HostSession& session, std::string_view goal);
};

}  // namespace sparefold::host
