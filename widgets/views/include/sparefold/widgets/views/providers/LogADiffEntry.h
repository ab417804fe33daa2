#pragma once

#include "sparefold/calendar/Instant.h"

namespace sparefold::widgets {

// The launcher shows no data: its entry is only a date.
struct LogADiffEntry {
  Instant date;
};

}  // namespace sparefold::widgets
