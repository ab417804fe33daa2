#pragma once

#include <string_view>

namespace sparefold {

// Characters that stand in for others in a text meant to get past a filter: full-width and small forms
// (`＠`, `／`) and confusable look-alikes (`∕` division slash, `⁄` fraction slash, `⧵`).

// `word` holds one of `asciiCharacters`, or a character beyond ASCII that is a form or a look-alike of
// one of them. ASCII characters stand for themselves only ("%" is no slash, "O" no zero).
bool holdsAnyOrLookAlike(std::string_view word, std::string_view asciiCharacters);
// `word` begins with `asciiPrefix` once full-width and other compatibility forms are read as the
// characters they stand for (`０ｘ` is `0x`).
bool startsWithCompatibleForm(std::string_view word, std::string_view asciiPrefix);

}  // namespace sparefold
