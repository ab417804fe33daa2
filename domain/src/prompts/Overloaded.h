#pragma once

namespace sparefold {

// One visitor for a variant out of one lambda per alternative.
template <class... Cases>
struct Overloaded : Cases... {
  using Cases::operator()...;
};

}  // namespace sparefold
