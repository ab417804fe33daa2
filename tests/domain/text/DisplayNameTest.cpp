/*
 * Checks how a raw display name is cleaned, how its English possessive is formed and which
 * language codes get a localized title. Cleaning splits on white space, joins the words with
 * single spaces and then cuts to forty user-perceived characters, and the order of those steps
 * decides several expected values. Most tests are tables of cases run through one shared check.
 */
#include "sparefold/text/DisplayName.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace sparefold {
namespace {

std::string repeated(std::string_view text, std::int64_t times) {
  std::string result;
  for (std::int64_t i = 0; i < times; ++i) result += text;
  return result;
}

// An absent cleaned value means that clean() must report no name at all, which differs from
// returning an empty string.
struct CleanCase {
  const char* label;
  std::string raw;
  std::optional<std::string> cleaned;
};

// The label tells which row failed. EXPECT_EQ does not stop the test, so the remaining rows still
// run.
void expectCleaned(const CleanCase& c) { EXPECT_EQ(DisplayName::clean(c.raw), c.cleaned) << c.label; }

TEST(DisplayNameClean, JoinsWordsWithOneSpace) {
  const CleanCase cases[] = {
      {"tab and line break between, spaces around", "  Ada\t\nLovelace  ", "Ada Lovelace"},
      {"one word", "Ada", "Ada"},
      {"CR LF, vertical tab, form feed", "a\r\nb\vc\fd", "a b c d"},
      {"next line, line and paragraph separators", "a\u0085b\u2028c\u2029d", "a b c d"},
      {"no-break and ideographic spaces", "a\u00A0b\u2007c\u202Fd\u3000e", "a b c d e"},
      {"zero width space is no white space", "a\u200Bb", "a\u200Bb"},
      {"letters outside ASCII", " Zoë  Ōkubo 李 ", "Zoë Ōkubo 李"},
  };
  for (const CleanCase& c : cases) expectCleaned(c);
}

TEST(DisplayNameClean, GivesAbsentWithoutWords) {
  const CleanCase cases[] = {
      {"empty", "", std::nullopt},
      {"ASCII white space", " \t\r\n\v\f ", std::nullopt},
      {"no-break spaces and separators", "\u00A0\u2007\u202F\u2028\u2029\u0085\u3000", std::nullopt},
  };
  for (const CleanCase& c : cases) expectCleaned(c);
}

TEST(DisplayNameClean, KeepsBytesThatAreNotUtf8) {
  // A byte that is not part of valid UTF-8 counts as one character, so sixty of them are cut to
  // forty. When adding rows, note that a hex escape swallows any hex digits that follow it; here a
  // space or the end of the literal stops it.
  const CleanCase cases[] = {
      {"stray bytes", " \xFF Sam\xFE ", "\xFF Sam\xFE"},
      // The first two bytes of U+2028 are no line break, and must not swallow the space after them.
      {"truncated separator", "Sam\xE2\x80 Jo", "Sam\xE2\x80 Jo"},
      {"truncated sequence at the end", "Jo \xE2\x82", "Jo \xE2\x82"},
      {"long run of stray bytes", repeated("\xFF", 60), repeated("\xFF", 40)},
  };
  for (const CleanCase& c : cases) expectCleaned(c);
}

TEST(DisplayNameClean, KeepsTheFirstFortyCharacters) {
  // The cases below have forty written into them, so a changed limit stops the test here.
  ASSERT_EQ(DisplayName::maxLength, 40);
  // In the third case the collapsed run counts once: 20 + 1 + 19 = 40, and nothing is cut. In the
  // last, 39 + 1 + 1 = 41, so the b goes and the space before it stays.
  const CleanCase cases[] = {
      {"60 letters", repeated("a", 60), repeated("a", 40)},
      {"exactly 40 letters", repeated("a", 40), repeated("a", 40)},
      {"counted after the white space is collapsed", "  " + repeated("a", 20) + " \t\n " + repeated("b", 19) + "  ",
       repeated("a", 20) + " " + repeated("b", 19)},
      // The cut comes after the joining, so a space can end the name.
      {"cut right after a joining space", repeated("a", 39) + " b", repeated("a", 39) + " "},
  };
  for (const CleanCase& c : cases) expectCleaned(c);
}

TEST(DisplayNameClean, CountsUserPerceivedCharacters) {
  // One character here spans several code points, seven in the family, so counting bytes or code
  // points would cut far too early.
  const std::string_view characters[] = {
      "e\u0301",                                                     // e with a combining acute accent
      "\U0001F468\u200D\U0001F469\u200D\U0001F467\u200D\U0001F466",  // family joined by zero width joiners
      "\U0001F1E9\U0001F1EA",                                        // flag of Germany
      "\U0001F44D\U0001F3FD",                                        // thumbs up with a skin tone
      "\u1100\u1161\u11A8",                                          // Hangul syllable from three jamo
      "\u0915\u094D\u0937\u093F",                                    // Devanagari conjunct with a vowel sign
  };
  for (std::string_view character : characters) {
    const std::string forty = repeated(character, 40);
    EXPECT_EQ(DisplayName::clean(forty), forty) << character;
    // The forty-first character has to go whole, leaving no stray accent, joiner or half flag.
    EXPECT_EQ(DisplayName::clean(forty + std::string(character)), forty) << character;
  }
  // Five characters before the thumbs: Z, o, e with its accent, the space and the flag.
  const std::string opening = "Zoe\u0301 \U0001F1E9\U0001F1EA";
  // The opening uses five of the forty places, which leaves room for 35 thumbs.
  EXPECT_EQ(DisplayName::clean(opening + repeated("\U0001F44D\U0001F3FD", 40)),
            opening + repeated("\U0001F44D\U0001F3FD", 35));
}

TEST(DisplayNamePossessive, AddsTheEnglishEnding) {
  struct Case {
    std::string_view name;
    std::string_view possessive;
  };
  // A final s in either case takes the apostrophe alone, and an empty name yields just the ending.
  const Case cases[] = {
      {"Sam", "Sam\u2019s"}, {"James", "James\u2019"}, {"JAMES", "JAMES\u2019"}, {"Zoë", "Zoë\u2019s"}, {"", "\u2019s"},
  };
  for (const Case& c : cases) EXPECT_EQ(DisplayName::possessive(c.name), c.possessive) << c.name;
}

TEST(DisplayNameLocalizedTitle, MatchesLanguageCodesExactly) {
  // Hebrew and Indonesian appear under both their current codes, he and id, and the older iw and
  // in.
  for (std::string_view code : {"ar", "de", "es", "fr", "he", "hi", "id", "in", "it", "iw",
                                "ja", "ko", "nl", "pl", "pt", "sv", "th", "tr", "vi", "zh"}) {
    EXPECT_TRUE(DisplayName::usesLocalizedTitle(code)) << code;
  }
  // Other letter case, a region or script suffix and a mere prefix must not match.
  for (std::string_view code : {"en", "DE", "De", "pt-BR", "pt_BR", "zh-Hans", "ru", "", "d"}) {
    EXPECT_FALSE(DisplayName::usesLocalizedTitle(code)) << code;
  }
}

}  // namespace
}  // namespace sparefold
