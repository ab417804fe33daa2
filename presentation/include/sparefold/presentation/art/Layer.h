#pragma once

#include <optional>
#include <string>

#include "sparefold/presentation/style/Color.h"

namespace sparefold::presentation {

// One layer of a receipt picture: path data on the 48 × 48 grid, filled and/or stroked.
struct Layer {
  std::string d;
  std::optional<Color> fill;
  std::optional<Color> stroke;
  double width = 2;  // stroke width in grid units
  bool dashed = false;

  friend bool operator==(const Layer&, const Layer&) = default;
};

}  // namespace sparefold::presentation
