/*
 * Creates the calling thread's ICU character iterator on its first call and returns that same one
 * on later calls.
 */
#include "text/CharacterBreaks.h"

#include <memory>

namespace sparefold {

icu::BreakIterator* characterBreaks() {
  // A failure is kept too: that thread goes on getting null without another try.
  thread_local const std::unique_ptr<icu::BreakIterator> iterator = [] {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::BreakIterator> created(
        icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
    return U_SUCCESS(status) ? std::move(created) : nullptr;
  }();
  return iterator.get();
}

}  // namespace sparefold
