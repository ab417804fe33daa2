#pragma once

namespace sparefold {

// One visitor for a variant out of one lambda per alternative.
template <class... Cases>
struct Overloaded : Cases... {
  using Cases::operator()...;
};
// GCC deduces an aggregate's arguments by itself; clang 16 (the fuzzing build) needs the guide.
template <class... Cases>
Overloaded(Cases...) -> Overloaded<Cases...>;

}  // namespace sparefold
