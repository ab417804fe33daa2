// The settings a user types into the Preferences as the terminal takes them: the reminder's time of
// day and the currency's code, the two texts split at the input's first NUL. A time that reads is a
// real time of day written back as it was typed; a code that reads is the typed one in capitals, a
// currency amounts can be kept in. Anything else is refused naming the field it was typed into.
#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/FuzzCheck.h"
#include "sparefold/host/LedgerCurrency.h"
#include "sparefold/host/ReminderSettings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using sparefold::fuzz::check;
  using sparefold::host::LedgerCurrency;
  using sparefold::host::ReminderSettings;
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::size_t split = std::min(input.find('\0'), input.size());
  const std::string_view timeText = input.substr(0, split);
  const std::string_view codeText = split < input.size() ? input.substr(split + 1) : std::string_view();

  auto time = ReminderSettings::readTime("time", timeText);
  if (time) {
    check(time->hour >= 0 && time->hour <= 23 && time->minute >= 0 && time->minute <= 59, "a real time of day");
    check(ReminderSettings::timeText(*time) == timeText, "written back as it was typed");
  } else {
    check(time.error().message.starts_with("time: "), "the refusal names the field");
  }

  auto code = LedgerCurrency::readCode("currency", codeText);
  if (code) {
    std::string upper(codeText);
    std::ranges::transform(upper, upper.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    check(*code == upper && code->size() == 3, "the code typed, in capitals");
    check(LedgerCurrency::file(*code).has_value(), "a currency the ledger can be kept in");
  } else {
    check(code.error().message.starts_with("currency: "), "the refusal names the field");
  }
  return 0;
}
