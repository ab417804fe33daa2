#pragma once

// The recurrences the occurrence searches are measured on. Each starts from an occurrence that was
// just generated: `after` is that occurrence, and `atOrBefore` the minute before the next one, so
// that the forward and the backward search both span one full gap between occurrences.

#include <string>
#include <vector>

#include "sparefold/recurrence/Recurrence.h"
#include "sparefold/recurrence/RecurrenceMoment.h"

namespace sparefold::testing {

struct SearchScenario {
  std::string name;
  Recurrence recurrence;
  RecurrenceMoment after;
  RecurrenceMoment atOrBefore;
};

// Every scenario, once the searches and the day walks are seen to agree on each (std::logic_error
// when they do not: their costs are only worth comparing when both find the same occurrence).
std::vector<SearchScenario> searchScenarios();

}  // namespace sparefold::testing
