#pragma once

#include <expected>
#include <string_view>
#include <vector>

#include "sparefold/goals/Goal.h"
#include "sparefold/host/CommandError.h"

namespace sparefold::host {

// A goal as the user names it on the command line: by its id, or by its name where no other goal has
// that name. An id wins over a name, so a goal named like another's id is still reached by its id.
struct GoalReference {
  // The goal `typed` names, or an error naming `field`: for a name several goals share, it lists their
  // ids, so the user can pick one.
  static std::expected<Goal*, CommandError> find(std::vector<Goal>& goals, std::string_view typed,
                                                 std::string_view field);
};

}  // namespace sparefold::host
