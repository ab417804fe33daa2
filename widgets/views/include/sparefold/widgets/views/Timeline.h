#pragma once

#include <vector>

#include "sparefold/widgets/views/ReloadPolicy.h"

namespace sparefold {

// What a widget shows from when on, and when to ask again.
template <class Entry>
struct Timeline {
  std::vector<Entry> entries;
  ReloadPolicy policy;
};

}  // namespace sparefold
