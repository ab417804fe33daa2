/*
 * Lets tests write recurrences and moments as short literals and read moments back as text. The
 * converters into library types throw std::invalid_argument naming the refused key or the reason,
 * so a bad literal shows up where it is written and not as an odd result later.
 */
#pragma once

#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "sparefold/json/Writer.h"
#include "sparefold/recurrence/Recurrence.h"
#include "sparefold/recurrence/RecurrenceMoment.h"
#include "tests/support/CalendarTestSupport.h"

namespace sparefold {

// GoogleTest finds PrintTo by argument-dependent lookup, so both overloads must stay in the
// namespace of the types they print.
inline void PrintTo(const RecurrenceMoment& moment, std::ostream* out) { *out << moment.key(); }
inline void PrintTo(const Recurrence& recurrence, std::ostream* out) {
  *out << json::encode(recurrence).value_or("(unwritable recurrence)");
}

}  // namespace sparefold

namespace sparefold::testing {

inline Recurrence made(Recurrence::Draft draft) {
  auto recurrence = Recurrence::make(std::move(draft));
  if (!recurrence) throw std::invalid_argument("refused recurrence: " + std::string(caseName(recurrence.error())));
  return *recurrence;
}

inline RecurrenceMoment moment(const std::string& key) {
  auto parsed = RecurrenceMoment::parse(key);
  if (!parsed) throw std::invalid_argument("invalid moment key " + key);
  return *parsed;
}

inline std::vector<std::string> keysOf(const std::vector<RecurrenceMoment>& moments) {
  std::vector<std::string> keys;
  for (const RecurrenceMoment& each : moments) keys.push_back(each.key());
  return keys;
}

// An empty optional stays empty, so a test can tell "nothing found" from any key.
inline std::optional<std::string> keyOf(const std::optional<RecurrenceMoment>& found) {
  if (!found) return std::nullopt;
  return found->key();
}

}  // namespace sparefold::testing
