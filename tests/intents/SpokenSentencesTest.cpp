// The voice document's English sentences said again in the user's language, with the shipped
// catalogues of the build.
#include "sparefold/intents/SpokenSentences.h"

#include <gtest/gtest.h>
#include <libintl.h>
#include <unicode/locid.h>

#include <clocale>
#include <string>

#include "sparefold/goals/Goal.h"
#include "sparefold/host/VoiceSentences.h"
#include "sparefold/presentation/format/MoneyFormatter.h"
#include "sparefold/translation/Catalogue.h"

namespace sparefold::intents {
namespace {

// French places a no-break space before a colon.
constexpr std::string_view noBreak = "\u202f";

// The user reads `locale`'s language (LOCPATH holds the build's test locales).
class InLanguage {
 public:
  // setlocale returns null and changes nothing when the locale is not installed. Tests check ok()
  // first, or a missing locale would look like a missing translation. Only LC_MESSAGES is
  // switched, so number formatting stays as it was.
  explicit InLanguage(const char* locale) {
    ok_ = std::setlocale(LC_MESSAGES, locale) != nullptr;
    ::bindtextdomain(translation::Catalogue::domain, BUILD_LOCALE_FOLDER);
    ::bind_textdomain_codeset(translation::Catalogue::domain, "UTF-8");
  }
  // Back to "C" at the end of the scope, so the next loop pass or test does not inherit this
  // language.
  ~InLanguage() { std::setlocale(LC_MESSAGES, "C"); }
  // A copy would reset the locale when it was destroyed, while the first object was still in use.
  InLanguage(const InLanguage&) = delete;
  InLanguage& operator=(const InLanguage&) = delete;
  [[nodiscard]] bool ok() const { return ok_; }

 private:
  bool ok_ = false;
};

// The amounts, the count and the goal's name come through exactly as given, and only the words
// around them change: "Fahrrad" stays German in the French sentence.
TEST(SpokenSentences, SaysTheWeekAndAGoalInGermanAndFrench) {
  struct Case {
    const char* locale;
    std::string week;
    std::string noDiffs;
    std::string goal;
  };
  const Case cases[] = {
      {"de_DE.UTF-8", "Diese Woche hast du mit 3 Diffs 12,50 € behalten.", "Diese Woche noch keine Diffs eingetragen.",
       "Fahrrad: 45,00 € von 120,00 € gespart, 37 Prozent."},
      {"fr_FR.UTF-8", "Cette semaine, vous avez gardé 12,50 € avec 3 Diffs.",
       "Aucun Diff noté pour l’instant cette semaine.",
       "Fahrrad" + std::string(noBreak) + ": 45,00 € mis de côté sur 120,00 €, 37 pour cent."},
  };
  for (const Case& each : cases) {
    // Declared inside the loop, so one language is left before the next is entered.
    InLanguage language(each.locale);
    ASSERT_TRUE(language.ok()) << each.locale;
    EXPECT_EQ(SpokenSentences::week("This week you kept 12,50 € with 3 Diffs."), each.week);
    EXPECT_EQ(SpokenSentences::week("No Diffs logged yet this week."), each.noDiffs);
    EXPECT_EQ(SpokenSentences::goalLine("Fahrrad: 45,00 € of 120,00 € saved, 37 percent.", "Fahrrad"), each.goal);
  }
}

// Takes its input from the code that writes the goal line instead of a literal, so a change of
// wording on that side alone fails here. 4500 of 12000 cents is 37.5 percent, and the 37 expected
// shows that the fraction is dropped.
TEST(SpokenSentences, RecogniseTheGoalLineSparefoldWrites) {
  const presentation::MoneyFormatter money(icu::Locale("de_DE"));
  const Goal goal =
      Goal::restoring({.id = "g", .name = "Fahrrad", .targetCents = Money{12000}, .allocatedCents = Money{4500}});
  // Written before the German locale is set, as the sentence to be recognised is the English one.
  const std::string written = host::VoiceSentences::goalLine(goal, money);
  InLanguage language("de_DE.UTF-8");
  ASSERT_TRUE(language.ok());
  // The expected amounts come from the same formatter, so the test does not depend on which kind
  // of space stands before the euro sign.
  EXPECT_EQ(SpokenSentences::goalLine(written, "Fahrrad"), "Fahrrad: " + money.rawString(4500, false) + " von " +
                                                               money.rawString(12000, false) + " gespart, 37 Prozent.")
      << written;
}

// The plural form is chosen by the rule of the user's language, not by the English word in the
// sentence. The input for 0 says "Diffs", yet French answers "0 Diff" and German "0 Diffs".
TEST(SpokenSentences, TheCountOfDiffsTakesTheLanguagesPluralForm) {
  struct Case {
    const char* locale;
    unsigned long count;
    std::string said;
  };
  // French counts 0 in the singular.
  const Case cases[] = {
      {"de_DE.UTF-8", 0, "Diese Woche hast du mit 0 Diffs 5 € behalten."},
      {"de_DE.UTF-8", 1, "Diese Woche hast du mit 1 Diff 5 € behalten."},
      {"de_DE.UTF-8", 2, "Diese Woche hast du mit 2 Diffs 5 € behalten."},
      {"de_DE.UTF-8", 5, "Diese Woche hast du mit 5 Diffs 5 € behalten."},
      {"fr_FR.UTF-8", 0, "Cette semaine, vous avez gardé 5 € avec 0 Diff."},
      {"fr_FR.UTF-8", 1, "Cette semaine, vous avez gardé 5 € avec 1 Diff."},
      {"fr_FR.UTF-8", 2, "Cette semaine, vous avez gardé 5 € avec 2 Diffs."},
      {"fr_FR.UTF-8", 5, "Cette semaine, vous avez gardé 5 € avec 5 Diffs."},
  };
  for (const Case& each : cases) {
    InLanguage language(each.locale);
    ASSERT_TRUE(language.ok()) << each.locale;
    // The English must be correct for the sentence to be recognised: "1 Diffs" and "2 Diff" are
    // passed through untranslated, as the next test shows.
    const std::string english =
        "This week you kept 5 € with " + std::to_string(each.count) + (each.count == 1 ? " Diff." : " Diffs.");
    EXPECT_EQ(SpokenSentences::week(english), each.said) << each.locale << " " << each.count;
  }
}

// Each sentence misses the known shape by one detail, such as a plural that does not fit its
// count, a count in words or a missing "with". It must come back unchanged, never half translated,
// and the empty string stays empty.
TEST(SpokenSentences, AnySentenceOfAnotherShapeIsSaidAsItStands) {
  InLanguage language("de_DE.UTF-8");
  ASSERT_TRUE(language.ok());
  for (const char* week :
       {"You kept $42 this week.", "This week you kept $4 with 1 Diffs.", "This week you kept $4 with 2 Diff.",
        "This week you kept $4 with many Diffs.", "This week you kept $4 Diffs.", ""}) {
    EXPECT_EQ(SpokenSentences::week(week), week);
  }
  // The goal's name must open its line; the percent must be a whole number.
  for (const char* line : {"Your bike is 40% there.", "Bike: $4 of $9 saved, many percent.",
                           "Bike: $4 and $9 saved, 40 percent.", "Car: $4 of $9 saved, 40 percent."}) {
    // The last line is well formed but begins with "Car" while the name passed in is "Bike", so it
    // too comes back as it stands.
    EXPECT_EQ(SpokenSentences::goalLine(line, "Bike"), line);
  }
}

// The name holds the very words that divide the line: ": ", " of ", " saved, " and " percent".
// Splitting at the first of them would cut the name in two, so the parts have to be sought after
// the name passed in. The -5 shows that a negative percent still counts as a whole number.
TEST(SpokenSentences, AGoalsNameIsTakenWholeWhateverItHolds) {
  InLanguage language("de_DE.UTF-8");
  ASSERT_TRUE(language.ok());
  EXPECT_EQ(SpokenSentences::goalLine("Rome: 2 of 3 saved, 1 percent: $4 of $9 saved, -5 percent.",
                                      "Rome: 2 of 3 saved, 1 percent"),
            "Rome: 2 of 3 saved, 1 percent: $4 von $9 gespart, -5 Prozent.");
}

// The ok() check proves that the Spanish locale itself was found, so the unchanged text comes from
// there being no catalogue for it. In the "C" locale gettext returns its input without looking for
// one.
TEST(SpokenSentences, ALanguageWithoutACatalogueHearsTheEnglishUnchanged) {
  for (const char* locale : {"es_ES.UTF-8", "C"}) {
    InLanguage language(locale);
    ASSERT_TRUE(language.ok()) << locale;
    for (const char* week : {"This week you kept €12.50 with 1 Diff.", "This week you kept €12.50 with 3 Diffs.",
                             "No Diffs logged yet this week."}) {
      EXPECT_EQ(SpokenSentences::week(week), week) << locale;
    }
    const char* line = "Bike: €45.00 of €120.00 saved, 37 percent.";
    EXPECT_EQ(SpokenSentences::goalLine(line, "Bike"), line) << locale;
  }
}

}  // namespace
}  // namespace sparefold::intents
