// The sparefold-intents program in the user's language: a real process started with LANG set, its
// catalogues found in the build tree's share/locale and its locales in the test locales (LOCPATH).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/intents/VoiceFolder.h"
#include "tests/support/FinishedProgram.h"

namespace sparefold::intents {
namespace {

using testing::VoiceFolder;

using Finished = testing::FinishedProgram;

// Runs the program to its end with no terminal in `locale`'s language; nothing else of the
// environment chooses the language.
Finished runIn(const char* locale, const std::vector<std::string>& arguments) {
  std::vector<std::string> command{PROGRAM};
  command.insert(command.end(), arguments.begin(), arguments.end());
  // In gettext's order of precedence LANGUAGE, LC_ALL and LC_MESSAGES all come before LANG, so a
  // value left over from the developer's own session would override `locale`.
  return Finished::run(command, {{"LANGUAGE", std::nullopt},
                                 {"LC_ALL", std::nullopt},
                                 {"LC_MESSAGES", std::nullopt},
                                 {"LANG", locale},
                                 {"LOCPATH", TEST_LOCALES}});
}

// A week and a goal as sparefold writes them (in English whatever the language).
const std::string writtenInEnglish = R"({
  "week": "This week you kept 12,50 € with 3 Diffs.",
  "goals": [{"id": "bike", "name": "Fahrrad", "line": "Fahrrad: 45,00 € of 120,00 € saved, 37 percent.", "fraction": 0.37}]
})";

// The program has to recognise the English sentence and say it again in the user's language.
// Amounts, counts and the goal's name are carried over as written, though their places may change:
// German puts "3 Diffs" before "12,50 €". For Spanish the English sentence comes out unchanged.
TEST(IntentsLanguage, TheVoiceAnswersAreSaidInTheUsersLanguage) {
  struct Case {
    const char* locale;
    std::string week;
    std::string goal;
  };
  const Case cases[] = {
      {"de_DE.UTF-8", "Diese Woche hast du mit 3 Diffs 12,50 € behalten.\n",
       "Fahrrad: 45,00 € von 120,00 € gespart, 37 Prozent.\n"},
      {"fr_FR.UTF-8", "Cette semaine, vous avez gardé 12,50 € avec 3 Diffs.\n",
       "Fahrrad\u202f: 45,00 € mis de côté sur 120,00 €, 37 pour cent.\n"},
      {"es_ES.UTF-8", "This week you kept 12,50 € with 3 Diffs.\n",
       "Fahrrad: 45,00 € of 120,00 € saved, 37 percent.\n"},
  };
  VoiceFolder folder;
  // One document serves all the locales, so a difference in the output can come only from the
  // language of the process.
  folder.voiceDocument(writtenInEnglish);
  const std::string dataDir = folder.path().string();
  for (const Case& each : cases) {
    Finished week = runIn(each.locale, {"this-week", "--data-dir", dataDir});
    EXPECT_EQ(week.status, 0) << each.locale << week.err;
    EXPECT_EQ(week.out, each.week) << each.locale;
    // The phrase stays English in each locale, because the shortcuts' phrases are not translated.
    // The folder holds a single goal, so no question arises although there is no terminal.
    Finished goal = runIn(each.locale, {"ask", "How close am I to my goal in Sparefold", "--data-dir", dataDir});
    EXPECT_EQ(goal.status, 0) << each.locale << goal.err;
    EXPECT_EQ(goal.out, each.goal) << each.locale;
  }
}

// Only the explanation is translated. Options, commands and the user's own word are repeated as
// typed, and the status is 2 with nothing on standard output in each language. French sets its
// quotation marks off with a narrow no-break space, U+202F.
TEST(IntentsLanguage, AUsageErrorIsExplainedInTheUsersLanguage) {
  struct Case {
    const char* locale;
    std::vector<std::string> arguments;
    std::string err;
  };
  const Case cases[] = {
      {"de_DE.UTF-8", {"--colour"}, "sparefold-intents: unbekannte Option --colour (siehe --help)\n"},
      {"de_DE.UTF-8", {"this-week", "--data-dir"}, "sparefold-intents: --data-dir braucht einen Wert (siehe --help)\n"},
      {"de_DE.UTF-8", {"log", "--goal", "bike"}, "sparefold-intents: --goal gilt nur für goals (siehe --help)\n"},
      {"fr_FR.UTF-8", {"--colour"}, "sparefold-intents: option inconnue --colour (voir --help)\n"},
      {"fr_FR.UTF-8", {"frobnicate"}, "sparefold-intents: commande inconnue «\u202ffrobnicate\u202f» (voir --help)\n"},
      {"es_ES.UTF-8", {"--colour"}, "sparefold-intents: unknown option --colour (see --help)\n"},
  };
  for (const Case& each : cases) {
    Finished finished = runIn(each.locale, each.arguments);
    EXPECT_EQ(finished.status, 2) << each.locale;
    EXPECT_EQ(finished.err, each.err) << each.locale;
    EXPECT_EQ(finished.out, "") << each.locale;
  }
}

// The expected German text is made from the English output by exchanging the three titles.
// Comparing the whole then proves that keys, phrases, icons and their order are the same, without
// listing them here.
TEST(IntentsLanguage, TheShortcutsKeepTheirKeysPhrasesAndIconsAndTranslateOnlyTheirTitles) {
  const std::string english = runIn("C.UTF-8", {"shortcuts"}).out;
  const std::string german = runIn("de_DE.UTF-8", {"shortcuts"}).out;
  // A run that printed nothing useful ends here with its output shown; further down, replace would
  // throw std::out_of_range for a title that find did not locate.
  ASSERT_NE(english.find(R"("shortTitle":"Log a Diff")"), std::string::npos) << english;
  std::string expected = english;
  // The key is part of the search text because find takes the first match, and words such as "This
  // week" also begin a phrase, which comes earlier in the output and must stay English.
  for (auto [from, to] : {std::pair{R"("shortTitle":"Log a Diff")", R"("shortTitle":"Diff eintragen")"},
                          std::pair{R"("shortTitle":"This week")", R"("shortTitle":"Diese Woche")"},
                          std::pair{R"("shortTitle":"Goals")", R"("shortTitle":"Ziele")"}}) {
    expected.replace(expected.find(from), std::string_view(from).size(), to);
  }
  EXPECT_EQ(german, expected);
}

TEST(IntentsLanguage, TheHelpIsInTheUsersLanguageWithTheNamesOfCommandsAndOptionsKept) {
  const std::string german = runIn("de_DE.UTF-8", {"--help"}).out;
  // The line breaks inside these pieces tie them to the start or end of a line, and the runs of
  // spaces hold the columns in place, so a translation that shifts the layout fails as well.
  for (const char* shown : {"Aufruf: sparefold-intents [OPTIONEN] BEFEHL\n", "\nBefehle:\n",
                            "  this-week          den Diff dieser Woche sagen\n",
                            "  --speak            die Antwort auch vorlesen (spd-say, sonst espeak-ng)\n",
                            "  --help             diesen Text zeigen\n", "\nwurde; 2 bei einem Aufruffehler.\n"}) {
    EXPECT_NE(german.find(shown), std::string::npos) << shown << "\n" << german;
  }
  // With no Spanish text to show, the help must equal the untranslated one in full, not a mixture.
  EXPECT_EQ(runIn("es_ES.UTF-8", {"--help"}).out, runIn("C.UTF-8", {"--help"}).out);
}

}  // namespace
}  // namespace sparefold::intents
