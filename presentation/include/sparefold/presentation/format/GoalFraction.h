#pragma once

#include "sparefold/goals/Goal.h"

namespace sparefold::presentation {

// How far along a goal stands, as the widgets draw and state it: credited over target, clamped to
// 0…1, and 0 for a target below one minor unit.
struct GoalFraction {
  [[nodiscard]] static double of(const Goal& goal);
};

}  // namespace sparefold::presentation
