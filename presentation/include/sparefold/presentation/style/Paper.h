#pragma once

#include "sparefold/presentation/style/Color.h"

namespace sparefold::presentation {

// The receipt paper's colours: the same in light and dark appearance.
struct Paper {
  static constexpr Color sheet{251, 250, 244};
  static constexpr Color ink{20, 33, 26};
  static constexpr Color soft{65, 80, 63};
  static constexpr Color green{31, 74, 51};
};

}  // namespace sparefold::presentation
