/*
 * Supplies the report tests with their inputs and reads the output back. Decisions and contexts
 * are built with one calendar and one money format, so expected days and amounts do not depend on
 * the machine's settings. JSON output goes through ParsedJson, whose root the lookup functions
 * then walk; `member` and `elements` throw when the shape is not the expected one, which fails the
 * test at that point.
 */
#pragma once

#include <unicode/locid.h>

#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "sparefold/host/reports/CommandOutput.h"
#include "sparefold/host/reports/ReportContext.h"
#include "sparefold/json/Parser.h"
#include "sparefold/json/Value.h"
#include "sparefold/ledger/Decision.h"
#include "tests/support/CalendarTestSupport.h"

namespace sparefold::testing {

// The calendar every built ledger of these tests is logged and reported in.
inline UserCalendar berlin() { return calendar("Europe/Berlin", Weekday::monday); }

// Built on first use and then shared, so the returned reference stays valid until the program
// ends.
inline const presentation::MoneyFormatter& dollars() {
  static const presentation::MoneyFormatter formatter(icu::Locale("en_US"));
  return formatter;
}

// The baseline is the kept amount and the actual amount is zero, so the difference is `keptCents`
// itself: 350 gives 350 - 0. A deleted decision is marked as deleted a minute after it occurred.
inline Decision diff(const std::string& id, Instant occurredAt, std::int64_t keptCents,
                     std::optional<std::string> category = std::nullopt, bool deleted = false) {
  auto made = Decision::make({.id = id,
                              .occurredAt = occurredAt,
                              .calendar = berlin(),
                              .label = id,
                              .categoryKey = std::move(category),
                              .baselineCents = Money{keptCents},
                              .actualCents = Money{0},
                              .deletedAt = deleted ? std::optional<Instant>(occurredAt + 60) : std::nullopt});
  if (!made) throw std::invalid_argument("bad test decision " + id);
  return *made;
}

// Colour is off so that expected text can be matched without terminal codes in between.
inline host::ReportContext contextOf(const documents::PersistedState& state, Instant now) {
  return host::ReportContext{.state = state, .calendar = berlin(), .now = now, .money = dollars(), .colour = false};
}

// A command's JSON output parsed back, with the lookups the tests need.
class ParsedJson {
 public:
  explicit ParsedJson(const host::CommandOutput& output) : parser_(std::make_unique<json::Parser>()) {
    // Checked before parsing, so that a failed command shows its own error instead of "not JSON".
    if (output.status != 0) throw std::runtime_error("the command failed: " + output.error);
    auto parsed = parser_->parse(output.out);
    if (!parsed) throw std::runtime_error("not JSON: " + output.out);
    root_ = *parsed;
  }
  [[nodiscard]] json::Value root() const { return *root_; }

 private:
  // Kept beside the root for as long as the root is in use; being declared first, it is destroyed
  // last.
  std::unique_ptr<json::Parser> parser_;
  std::optional<json::Value> root_;
};

// The value under `key`, which must be there.
inline json::Value member(const json::Value& object, std::string_view key) {
  auto fields = object.fields();
  if (!fields) throw std::runtime_error("not an object");
  for (json::Field field : *fields) {
    if (field.key == key) return field.value;
  }
  throw std::runtime_error("no key " + std::string(key));
}

// Unlike `member`, answers false for a value that is not an object instead of throwing.
inline bool has(const json::Value& object, std::string_view key) {
  auto fields = object.fields();
  if (!fields) return false;
  for (json::Field field : *fields) {
    if (field.key == key) return true;
  }
  return false;
}

// Copies the values into a vector, in order, so that tests can ask for the size and index into it.
inline std::vector<json::Value> elements(const json::Value& array) {
  auto all = array.elements();
  if (!all) throw std::runtime_error("not an array");
  std::vector<json::Value> values;
  for (json::Value element : *all) values.push_back(element);
  return values;
}

inline std::int64_t integerAt(const json::Value& object, std::string_view key) {
  return member(object, key).integer().value();
}
// An amount is an object of its own: 1450 is read from {"diffCents": {"cents": 1450}} in two
// steps.
inline std::int64_t centsAt(const json::Value& object, std::string_view key) {
  return integerAt(member(object, key), "cents");
}
inline std::string textAt(const json::Value& object, std::string_view key) {
  return std::string(member(object, key).string().value());
}

// The "id" of every element of an array.
inline std::vector<std::string> idsAt(const json::Value& object, std::string_view key) {
  std::vector<std::string> ids;
  for (const json::Value& element : elements(member(object, key))) ids.push_back(textAt(element, "id"));
  return ids;
}

}  // namespace sparefold::testing
