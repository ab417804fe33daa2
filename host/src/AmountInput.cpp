/*
 * Reads typed amounts by a money formatter's conventions: its minor digits and its locale's
 * grouping mark are taken once, then used for each text parsed.
 */
#include "sparefold/host/AmountInput.h"

#include <unicode/dcfmtsym.h>
#include <unicode/unistr.h>

#include "sparefold/translation/Text.h"

namespace sparefold::host {

AmountInput AmountInput::like(const presentation::MoneyFormatter& money) {
  UErrorCode status = U_ZERO_ERROR;
  icu::DecimalFormatSymbols symbols(money.locale(), status);
  AmountInput input{.minorUnitDigits = money.minorUnitDigits()};
  // When ICU has no symbols for the locale, or the mark is empty, the field's default grouping
  // mark stays in place.
  if (U_SUCCESS(status)) {
    std::string mark;
    symbols.getConstSymbol(icu::DecimalFormatSymbols::kMonetaryGroupingSeparatorSymbol).toUTF8String(mark);
    if (!mark.empty()) input.groupingMark = std::move(mark);
  }
  return input;
}

std::expected<Money, CommandError> AmountInput::read(std::string_view field, std::string_view text) const {
  std::optional<Money> amount = Money::parsing(text, minorUnitDigits, groupingMark);
  if (!amount)
    return std::unexpected(
        CommandError::input(field, translation::trf("\"{}\" is not an amount of zero or more", {text})));
  return *amount;
}

}  // namespace sparefold::host
