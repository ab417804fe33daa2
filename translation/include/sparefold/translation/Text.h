#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

// The user's-language texts. English is the source text and the key of every catalogue entry; where
// no catalogue has the text (or the user reads English), the English comes back unchanged.
// scripts/update-translations extracts every call below into po/sparefold.pot.
namespace sparefold::translation {

// The text in the user's language.
[[nodiscard]] const char* tr(const char* english);

// The same, for a text that reads differently by where it stands (a button's "Skip" and a check-in's
// answer): `context` tells the translator, and the English is the same in both.
[[nodiscard]] const char* trc(const char* context, const char* english);

// The form the user's language uses for `count` (English: `singular` for 1, `plural` otherwise).
[[nodiscard]] const char* trn(const char* singular, const char* plural, unsigned long count);

// A text with values in it: each "{}" takes the next of `values`, "{N}" the N-th from 0 (so a
// translation may reorder them), "{{" and "}}" are braces. A translation that asks for a value that
// is not there, or is malformed, is not used: the English is filled instead, so a faulty catalogue
// shows English, never a broken text.
[[nodiscard]] std::string trf(const char* english, std::initializer_list<std::string_view> values);
[[nodiscard]] std::string trnf(const char* singular, const char* plural, unsigned long count,
                               std::initializer_list<std::string_view> values);

// Marks a text kept in a table (an option's help, a name of a kind) for extraction, to be looked up
// with `tr` where it is shown.
[[nodiscard]] constexpr const char* translatable(const char* english) { return english; }

}  // namespace sparefold::translation
