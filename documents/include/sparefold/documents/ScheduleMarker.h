#pragma once

#include <string_view>

namespace sparefold::documents {

// "schedule.json", present in sparefold's data folder while the user wants notifications: from the
// first "sparefold schedule" or reminder setting to "sparefold schedule off". Timers come and go as
// they fire, so only this says whether a change of the ledger should schedule again. Only whether it
// is there is read; what it holds says so to a person who opens it.
struct ScheduleMarker {
  static constexpr std::string_view fileName = "schedule.json";
  static constexpr std::string_view contents = "{\"on\":true}\n";
};

}  // namespace sparefold::documents
