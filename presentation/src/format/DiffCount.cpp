#include "sparefold/presentation/format/DiffCount.h"

#include "sparefold/translation/Text.h"

namespace sparefold::presentation {

std::string DiffCount::logged(std::int64_t count) {
  const std::string shown = std::to_string(count);
  // A count below zero is no count a ledger keeps; it takes the plural form, as English writes it.
  const unsigned long form = count < 0 ? 2 : static_cast<unsigned long>(count);
  // TRANSLATORS: how many Diffs this week holds; {} is the number.
  return translation::trnf("{} Diff logged", "{} Diffs logged", form, {shown});
}

}  // namespace sparefold::presentation
