#pragma once

#include <vector>

#include "sparefold/widgets/views/providers/ReloadPolicy.h"

namespace sparefold::widgets {

// What a widget shows from when on, and when to ask again.
template <class Entry>
struct Timeline {
  std::vector<Entry> entries;
  ReloadPolicy policy;
};

}  // namespace sparefold::widgets
