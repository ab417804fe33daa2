// The ledger's currency file from any bytes, as the widgets read it: a file that reads writes back to
// one reading the same, and whatever code it names, amounts are written in that currency or, for a
// code that names none, in the locale's.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz/FuzzCheck.h"
#include "sparefold/documents/CurrencyFile.h"
#include "sparefold/presentation/format/MoneyFormatting.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using sparefold::documents::CurrencyFile;
  using sparefold::fuzz::check;
  using sparefold::presentation::MoneyFormatting;
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  auto file = CurrencyFile::parse(bytes);
  if (!file) return 0;
  auto encoded = file->encode();
  check(encoded.has_value() && CurrencyFile::parse(*encoded) == file, "what is written reads back");
  auto money = MoneyFormatting::forLedger(file->code);
  auto named = MoneyFormatting::inCurrency(file->code);
  check(money.currencyCode() == (named ? file->code : MoneyFormatting::shared().currencyCode()),
        "the named currency, else the locale's");
  check(!money.rawString(123456, true).empty(), "an amount is written");
  return 0;
}
