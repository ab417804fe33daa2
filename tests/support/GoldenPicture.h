#pragma once

#include <string>

#include "sparefold/platform/DrawingSurface.h"

namespace sparefold::testing {

// Compares a drawn picture with the golden PNG of that name, tolerant of sub-pixel drift in
// antialiased edges; anything a person would see fails. `UPDATE_GOLDENS=1` writes the golden afresh
// (look at it before committing); a failure leaves the picture it drew in the build tree.
void expectMatchesGolden(const std::string& name, platform::DrawingSurface& surface);

}  // namespace sparefold::testing
