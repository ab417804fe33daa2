/*
 * Turns sentences into actions through PhraseMatcher and checks which intent and which goal name,
 * if any, come out. It starts from the shortcuts' own phrases, loosens their case, punctuation and
 * ending, then adds a goal's name, and finally lists sentences that must give no match. The last
 * test looks at the text folding by itself, which explains the form in which goal names are
 * returned.
 */
#include "sparefold/intents/PhraseMatcher.h"

#include <gtest/gtest.h>

#include "sparefold/intents/SparefoldShortcuts.h"

namespace sparefold::intents {
namespace {

// The phrases are read from the shortcuts themselves, so a phrase added there is tested here
// without a change. None of them may yield a goal name.
TEST(PhraseMatcher, EveryPhraseOfTheShortcutsStartsItsActionWithOrWithoutTheApplicationsName) {
  for (const AppShortcut& shortcut : SparefoldShortcuts::all()) {
    for (std::string_view phrase : shortcut.phrases) {
      std::string said = SparefoldShortcuts::spoken(phrase);
      EXPECT_EQ(PhraseMatcher::match(said), (SentenceMatch{shortcut.intent, std::nullopt})) << said;
    }
  }
}

// "Log a Sparefold." shows that the application's name is not simply cut off the end: here it is
// part of the phrase itself.
TEST(PhraseMatcher, CasePunctuationAndSpaceDoNotCountAndTheNameMayBeLeftOut) {
  struct Case {
    std::string sentence;
    IntentKind intent;
  };
  const Case cases[] = {
      {"log a diff in sparefold", IntentKind::logADiff},
      {"  LOG A DIFF WITH SPAREFOLD!  ", IntentKind::logADiff},
      {"Log a Diff", IntentKind::logADiff},
      {"Log a Sparefold.", IntentKind::logADiff},
      {"What's my Diff this week in Sparefold?", IntentKind::showThisWeek},
      {"whats my diff this week", IntentKind::showThisWeek},
      {"What\u2019s my Diff this week, in Sparefold?", IntentKind::showThisWeek},
      {"Show this week", IntentKind::showThisWeek},
      {"this\tweek   in\nSparefold", IntentKind::showThisWeek},
      {"How close am I to my goal?", IntentKind::showGoals},
      {"Show my goals in Sparefold", IntentKind::showGoals},
      {"my goals", IntentKind::showGoals},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PhraseMatcher::match(c.sentence), (SentenceMatch{c.intent, std::nullopt})) << c.sentence;
  }
}

// The name comes back in its normalised form, not as typed. "Émile's Café!" becomes "émiles café":
// the apostrophe vanishes without parting the word and the accents stay. The hyphen of "e-bike"
// does part it, giving "e bike".
TEST(PhraseMatcher, AGoalsNameAfterMyGoalIsKeptForPickingTheGoal) {
  struct Case {
    std::string sentence;
    std::string goalName;
  };
  const Case cases[] = {
      {"How close am I to my goal Bike in Sparefold?", "bike"},
      {"How close am I to my goal Trip to Lisbon", "trip to lisbon"},
      {"Show my goal Laptop", "laptop"},
      {"Show my goals Laptop in Sparefold", "laptop"},
      {"My goal: Émile's Café!", "émiles café"},
      {"my goal e-bike sparefold", "e bike"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PhraseMatcher::match(c.sentence), (SentenceMatch{IntentKind::showGoals, c.goalName})) << c.sentence;
  }
}

// Phrases match by whole words, so "my goalkeeper" is not "my goal" with a name. "Show my goal"
// needs a name after it, and the application's name does not count as one. Bytes that are not
// UTF-8 spoil the whole sentence, even when a known phrase follows them.
TEST(PhraseMatcher, NearMissesAreNotUnderstood) {
  const std::string nearMisses[] = {
      "",
      "   ?! ",
      "Sparefold",
      "Log a Diff for Sparefold",
      "Log Diff in Sparefold",
      "Log a Diff in Sparefold please",
      "What is my Diff this week in Sparefold",
      "Show this month in Sparefold",
      "show my goal",
      "How close am I to my goals",
      "my goalkeeper",
      "Show my goal in Sparefold",
      "\xFF\xFE log a diff",
  };
  for (const std::string& sentence : nearMisses) EXPECT_EQ(PhraseMatcher::match(sentence), std::nullopt) << sentence;
}

// STRASSE and Straße agree only under full case folding, which turns ß into ss; plain lower-casing
// would keep them apart. A no-break space separates words like an ordinary one.
TEST(PhraseMatcher, NormalisedTextFoldsCaseDropsApostrophesAndPartsWordsAtPunctuation) {
  EXPECT_EQ(PhraseMatcher::normalised("  Trip\u00A0to  LISBON, 2027! "), "trip to lisbon 2027");
  EXPECT_EQ(PhraseMatcher::normalised("What\u2019s"), PhraseMatcher::normalised("whats"));
  EXPECT_EQ(PhraseMatcher::normalised("STRASSE"), PhraseMatcher::normalised("Straße"));
  EXPECT_EQ(PhraseMatcher::normalised("\xC3"), "") << "not UTF-8";
}

}  // namespace
}  // namespace sparefold::intents
