#include "sparefold/intents/SpokenSentences.h"

#include <algorithm>
#include <charconv>
#include <optional>

#include "sparefold/translation/Text.h"

namespace sparefold::intents {
namespace {

using translation::tr;
using translation::trf;
using translation::trnf;

// Takes `start` off the front of `text`, or leaves it and says no.
bool takeStart(std::string_view& text, std::string_view start) {
  if (!text.starts_with(start)) return false;
  text.remove_prefix(start.size());
  return true;
}

bool takeEnd(std::string_view& text, std::string_view end) {
  if (!text.ends_with(end)) return false;
  text.remove_suffix(end.size());
  return true;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

std::optional<unsigned long> countIn(std::string_view digits) {
  if (digits.empty() || !std::ranges::all_of(digits, isDigit)) return std::nullopt;
  unsigned long count = 0;
  auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), count);
  if (error != std::errc{} || end != digits.data() + digits.size()) return std::nullopt;
  return count;
}

// A whole percent as sparefold writes it: digits, perhaps after a minus sign.
bool isWholeNumber(std::string_view text) {
  takeStart(text, "-");
  return !text.empty() && std::ranges::all_of(text, isDigit);
}

}  // namespace

std::string SpokenSentences::week(std::string_view english) {
  if (english == "No Diffs logged yet this week.") return tr("No Diffs logged yet this week.");
  std::string_view rest = english;
  if (!takeStart(rest, "This week you kept ")) return std::string(english);
  const bool one = takeEnd(rest, " Diff.");
  if (!one && !takeEnd(rest, " Diffs.")) return std::string(english);
  const std::size_t with = rest.rfind(" with ");
  if (with == std::string_view::npos) return std::string(english);
  const std::string_view kept = rest.substr(0, with);
  const std::string_view diffs = rest.substr(with + std::string_view(" with ").size());
  const std::optional<unsigned long> count = countIn(diffs);
  if (!count || (*count == 1) != one) return std::string(english);
  // TRANSLATORS: said aloud; {0} is the money kept this week (such as €12.50), {1} the number of Diffs.
  return trnf("This week you kept {0} with {1} Diff.", "This week you kept {0} with {1} Diffs.", *count, {kept, diffs});
}

std::string SpokenSentences::goalLine(std::string_view english, std::string_view name) {
  std::string_view rest = english;
  if (!takeStart(rest, name) || !takeStart(rest, ": ") || !takeEnd(rest, " percent.")) return std::string(english);
  const std::size_t savedAt = rest.rfind(" saved, ");
  if (savedAt == std::string_view::npos) return std::string(english);
  const std::string_view percent = rest.substr(savedAt + std::string_view(" saved, ").size());
  const std::string_view amounts = rest.substr(0, savedAt);
  const std::size_t of = amounts.find(" of ");
  if (of == std::string_view::npos || !isWholeNumber(percent)) return std::string(english);
  const std::string_view saved = amounts.substr(0, of);
  const std::string_view target = amounts.substr(of + std::string_view(" of ").size());
  // TRANSLATORS: said aloud; {0} is the goal's name, {1} the money saved for it, {2} its target, {3} the
  // whole percent of the target saved.
  return trf("{0}: {1} of {2} saved, {3} percent.", {name, saved, target, percent});
}

}  // namespace sparefold::intents
