/*
 * Tells how many decimal digits a currency has, once for its minor unit and once for display. Both
 * answers come from small tables keyed by the upper-cased code, and display falls back on the
 * minor-unit count.
 */
#include "sparefold/money/CurrencyDigits.h"

#include <string>
#include <unordered_map>
#include <unordered_set>

#include "money/CurrencyCode.h"

namespace sparefold {
namespace {

constexpr std::int64_t usualMinorUnitDigits = 2;

const std::unordered_map<std::string_view, std::int64_t>& minorUnitExceptions() {
  static const std::unordered_map<std::string_view, std::int64_t> exceptions{
      {"BIF", 0}, {"CLP", 0}, {"DJF", 0}, {"GNF", 0}, {"ISK", 0}, {"JPY", 0}, {"KMF", 0}, {"KRW", 0},
      {"PYG", 0}, {"RWF", 0}, {"UGX", 0}, {"UYI", 0}, {"VND", 0}, {"VUV", 0}, {"XAF", 0}, {"XOF", 0},
      {"XPF", 0}, {"BHD", 3}, {"IQD", 3}, {"JOD", 3}, {"KWD", 3}, {"LYD", 3}, {"OMR", 3}, {"TND", 3},
  };
  return exceptions;
}

const std::unordered_set<std::string_view>& wholeUnitsOnScreen() {
  static const std::unordered_set<std::string_view> codes{"IDR"};
  return codes;
}

}  // namespace

std::int64_t CurrencyDigits::minorUnitDigits(std::string_view code) {
  const auto& exceptions = minorUnitExceptions();
  auto found = exceptions.find(upperCasedCurrencyCode(code));
  // A code that is not in the table, even an unknown or empty one, gets two digits.
  return found == exceptions.end() ? usualMinorUnitDigits : found->second;
}

std::int64_t CurrencyDigits::displayDigits(std::string_view code) {
  // IDR gives 0 here but 2 from `minorUnitDigits`, so the two counts are not interchangeable.
  if (wholeUnitsOnScreen().contains(upperCasedCurrencyCode(code))) return 0;
  return minorUnitDigits(code);
}

}  // namespace sparefold
