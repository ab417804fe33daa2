// The keys records store, read from any text: day ("2025-03-07"), month ("2025-03"), week
// ("2025-W07-2", through its JSON form) and occurrence moment ("2025-03-09T07:30"). A text that reads
// as a key is kept unchanged, and writing the key's parts again gives the same text.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/FuzzCheck.h"
#include "sparefold/calendar/DayKey.h"
#include "sparefold/calendar/MonthKey.h"
#include "sparefold/calendar/WeekKey.h"
#include "sparefold/json/Parser.h"
#include "sparefold/json/Writer.h"
#include "sparefold/recurrence/RecurrenceMoment.h"

namespace {

using sparefold::fuzz::check;

void dayKey(std::string_view text) {
  auto key = sparefold::DayKey::parse(text);
  if (!key) return;
  check(key->value() == text, "a day key holds its text");
  // The check on the next line aborts when there are no components, so the dereference after it
  // always has a value.
  auto components = key->components();
  check(components.has_value() && key->epochDay().has_value(), "a day key names a day");
  check(sparefold::DayKey::of(*components) == *key, "a day key's date writes the same key");
}

void monthKey(std::string_view text) {
  auto key = sparefold::MonthKey::parse(text);
  if (!key) return;
  check(key->value() == text, "a month key holds its text");
  // Read from the text again rather than from the key, so whatever parse accepts, parseComponents
  // must accept too.
  auto components = sparefold::MonthKey::parseComponents(text);
  check(components.has_value(), "a month key names a month");
  check(sparefold::MonthKey::of(*components) == *key, "a month key's month writes the same key");
}

void weekKey(std::string_view text) {
  // The week key is read through JSON, so the raw text is first made a JSON string; text that
  // cannot be encoded is skipped.
  auto quoted = sparefold::json::encode(std::string(text));
  if (!quoted) return;
  auto key = sparefold::json::decode<sparefold::WeekKey>(*quoted);
  if (!key) return;
  auto written = sparefold::json::encode(*key);
  check(written.has_value(), "a week key can be written");
  auto reread = sparefold::json::decode<sparefold::WeekKey>(*written);
  // Compares the two keys, not the written JSON with the input text.
  check(reread.has_value() && *reread == *key, "a written week key reads back equal");
}

void momentKey(std::string_view text) {
  auto moment = sparefold::RecurrenceMoment::parse(text);
  if (!moment) return;
  // Were "2025-03-09T7:30" accepted and written as "2025-03-09T07:30", the texts would differ and
  // the run would abort.
  check(moment->key() == text, "a moment writes the key it was read from");
}

}  // namespace

// Each reader gets the same text and returns quietly when it is no key of its kind, so a refusal
// by one never keeps the text from the next.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  dayKey(text);
  monthKey(text);
  weekKey(text);
  momentKey(text);
  return 0;
}
