#pragma once

#include <unicode/brkiter.h>

namespace sparefold {

// This thread's iterator over user-perceived characters (grapheme clusters), in the root locale. ICU's
// break iterators are not thread-safe and costly to create, so each thread keeps its own. Null when the
// character rules cannot be loaded.
icu::BreakIterator* characterBreaks();

}  // namespace sparefold
