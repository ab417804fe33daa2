#include "sparefold/money/CurrencyMagnitude.h"

#include <string>
#include <unordered_map>

#include "money/CurrencyCode.h"

namespace sparefold {
namespace {

// Currencies whose unit is worth about a tenth, hundredth, thousandth or ten-thousandth of a dollar,
// with the factor (a power of ten) their fixed amounts are multiplied by.
const std::unordered_map<std::string_view, std::int64_t>& scaleByCode() {
  static const std::unordered_map<std::string_view, std::int64_t> scales{
      {"SEK", 10},    {"NOK", 10},    {"MXN", 10},    {"ZAR", 10},    {"TRY", 10},   {"TWD", 10},   {"THB", 10},
      {"INR", 10},    {"PHP", 10},    {"CZK", 10},    {"RUB", 10},    {"EGP", 10},   {"UAH", 10},   {"DOP", 10},
      {"UYU", 10},    {"JPY", 100},   {"HUF", 100},   {"ISK", 100},   {"KZT", 100},  {"CLP", 100},  {"PKR", 100},
      {"LKR", 100},   {"KES", 100},   {"KRW", 1000},  {"COP", 1000},  {"MNT", 1000}, {"NGN", 1000}, {"VND", 10000},
      {"IDR", 10000}, {"IRR", 10000}, {"LAK", 10000}, {"UZS", 10000},
  };
  return scales;
}

}  // namespace

std::int64_t CurrencyMagnitude::majorScale(std::optional<std::string_view> code) {
  if (!code) return 1;
  const auto& scales = scaleByCode();
  auto found = scales.find(upperCasedCurrencyCode(*code));
  return found == scales.end() ? 1 : found->second;
}

}  // namespace sparefold
