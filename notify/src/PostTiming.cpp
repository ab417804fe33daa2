#include "sparefold/notify/PostTiming.h"

#include <charconv>
#include <cmath>

namespace sparefold::notify {

double PostTiming::dueTimeMs(const std::optional<std::string>& fireMsText) {
  if (!fireMsText || fireMsText->empty()) return 0;
  const char* first = fireMsText->data();
  const char* last = first + fireMsText->size();
  if (*first == '+' && last - first > 1 && first[1] != '-') ++first;  // from_chars reads no sign but "-"
  double parsed = 0;
  auto [end, error] = std::from_chars(first, last, parsed);
  // "nan" would make every comparison false and post at any time: it is no due time.
  if (error != std::errc{} || end != last || std::isnan(parsed)) return 0;
  return parsed;
}

double PostTiming::latenessSeconds(double nowSecondsSince1970, double dueTimeMs) {
  return nowSecondsSince1970 - dueTimeMs / 1000;
}

bool PostTiming::isStale(double latenessSeconds) {
  return latenessSeconds < earliestLatenessSeconds || latenessSeconds > staleAfterSeconds;
}

}  // namespace sparefold::notify
