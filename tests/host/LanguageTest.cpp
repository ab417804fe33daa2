#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "HostProcess.h"

namespace sparefold::testing {
namespace {

const std::string tuesday = "2026-12-15T10:00:00+01:00";
const std::string wednesday = "2026-12-16T18:00:00+01:00";

std::map<std::string, std::string> speaking(const std::string& locale) { return {{"LC_ALL", locale}}; }

// What `sparefold` says in a language: its answers, its summary and its errors.
TEST(HostLanguage, TheSummaryTheLogAndTheErrorsSpeakTheUsersLanguage) {
  struct Case {
    std::string locale;
    std::string logged;  // the answer to "log", after the new Diff's id, with its kind as a word
    std::vector<std::string> summaryLines;
    std::string unknownCommand;
    std::string refusedAmount;
  };
  // clang-format off
  const Case cases[] = {
      {"de_DE.UTF-8", " eingetragen: 12,00\u00a0€ behalten (verzichtet)\n",
       {"Diese Woche\n2026-12-14 – 2026-12-20: 12,00\u00a0€ mit 1 Diff behalten\n", "Kategorie  Behalten\ncoffee      12,00\u00a0€\n",
        "Neueste Diffs\nTag         Diff   Kategorie  Behalten  ID\n2026-12-15  Latte  coffee      12,00\u00a0€  ",
        "\nKein Check-in geplant\n"},
       "sparefold: unbekannter Befehl „frob“\n",
       "sparefold: amount: \"12x\" ist kein Betrag von null oder mehr\n"},
      {"fr_FR.UTF-8", " noté\u202f: 12,00\u00a0€ gardés (renoncé)\n",
       {"Cette semaine\n2026-12-14 – 2026-12-20\u202f: 12,00\u00a0€ gardés grâce à 1 Diff\n",
        "Catégorie    Gardé\ncoffee     12,00\u00a0€\n",
        "Derniers Diffs\nJour        Diff   Catégorie    Gardé  ID\n2026-12-15  Latte  coffee     12,00\u00a0€  ",
        "\nAucun point prévu\n"},
       "sparefold: commande inconnue «\u202ffrob\u202f»\n",
       "sparefold: amount\u202f: \"12x\" n’est pas un montant positif ou nul\n"},
      // A language without a catalogue reads English, in its own money.
      {"es_ES.UTF-8", ": kept 12,00\u00a0€ (skipped)\n",
       {"This week\n2026-12-14 – 2026-12-20: 12,00\u00a0€ kept in 1 Diff\n", "Recent Diffs\n",
        "\nNo check-in scheduled\n"},
       "sparefold: unknown command \"frob\"\n",
       "sparefold: amount: \"12x\" is not an amount of zero or more\n"},
  };
  // clang-format on
  for (const Case& each : cases) {
    HostProcess host;
    host.environment["LC_ALL"] = each.locale;
    host.succeed({"--now", tuesday, "init"});
    const std::string logged =
        host.succeed({"--now", tuesday, "log", "12", "--category", "coffee", "--label", "Latte"});
    EXPECT_TRUE(logged.ends_with(each.logged)) << each.locale << ": " << logged;

    const std::string summary = host.succeed({"--now", wednesday});
    for (const std::string& line : each.summaryLines) EXPECT_NE(summary.find(line), std::string::npos) << summary;
    EXPECT_EQ(host.run({"--now", wednesday, "frob"}).err, each.unknownCommand);
    EXPECT_EQ(host.run({"--now", wednesday, "log", "12x"}).err, each.refusedAmount);
  }
}

// What `command` says in German and in French as one-unit Diffs are logged on Tuesday, read at each of
// the ascending `counts`.
std::vector<std::pair<std::string, std::string>> spokenAtCounts(const std::vector<std::string>& command,
                                                                const std::vector<int>& counts) {
  HostProcess host;
  host.environment["LC_ALL"] = "de_DE.UTF-8";
  host.succeed({"--now", tuesday, "init"});
  std::vector<std::pair<std::string, std::string>> spoken;
  int logged = 0;
  for (int count : counts) {
    for (; logged < count; ++logged) host.succeed({"--now", tuesday, "log", "1"});
    spoken.emplace_back(host.run(command, "", speaking("de_DE.UTF-8")).out,
                        host.run(command, "", speaking("fr_FR.UTF-8")).out);
  }
  return spoken;
}

// The week's count of Diffs in each language's plural forms: French counts 0 in the singular.
TEST(HostLanguage, TheWeeksCountOfDiffsTakesEachLanguagesPluralForm) {
  struct Case {
    int count;
    std::string german;
    std::string french;
  };
  // clang-format off
  const Case cases[] = {
      {0, ": 0,00\u00a0€ mit 0 Diffs behalten\n", "\u202f: 0,00\u00a0€ gardés grâce à 0 Diff\n"},
      {1, ": 1,00\u00a0€ mit 1 Diff behalten\n", "\u202f: 1,00\u00a0€ gardés grâce à 1 Diff\n"},
      {2, ": 2,00\u00a0€ mit 2 Diffs behalten\n", "\u202f: 2,00\u00a0€ gardés grâce à 2 Diffs\n"},
      {5, ": 5,00\u00a0€ mit 5 Diffs behalten\n", "\u202f: 5,00\u00a0€ gardés grâce à 5 Diffs\n"},
  };
  // clang-format on
  std::vector<int> counts;
  for (const Case& each : cases) counts.push_back(each.count);
  const auto spoken = spokenAtCounts({"--now", wednesday, "summary"}, counts);
  for (std::size_t index = 0; index < counts.size(); ++index) {
    const Case& each = cases[index];
    const auto& [german, french] = spoken[index];
    EXPECT_NE(german.find("2026-12-20" + each.german), std::string::npos) << german;
    EXPECT_NE(french.find("2026-12-20" + each.french), std::string::npos) << french;
  }
}

// A record's id (a random UUID) at `at`.
bool isIdAt(std::string_view text, std::size_t at) {
  constexpr std::size_t length = 36;
  if (at + length > text.size()) return false;
  for (std::size_t index = 0; index < length; ++index) {
    const char c = text[at + index];
    const bool dash = index == 8 || index == 13 || index == 18 || index == 23;
    if (dash ? c != '-' : !std::isxdigit(static_cast<unsigned char>(c))) return false;
  }
  return true;
}

// A SHA-256 digest in hexadecimal at `at`: the undo step names the ledger it undoes by one, and the
// ledger holds random ids.
bool isDigestAt(std::string_view text, std::size_t at) {
  constexpr std::size_t length = 64;
  if (at + length > text.size()) return false;
  return std::ranges::all_of(text.substr(at, length),
                             [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); });
}

// Every file of the data folder and the preferences, with each record's random id written as the
// order in which it first appears and each digest as "digest", so two ledgers made by the same
// commands compare equal.
std::map<std::string, std::string> documentsOf(const HostProcess& host) {
  std::map<std::string, std::string> ids;
  auto numbered = [&](std::string_view text) {
    std::string result;
    for (std::size_t at = 0; at < text.size();) {
      if (isDigestAt(text, at)) {
        result += "digest";
        at += 64;
        continue;
      }
      if (!isIdAt(text, at)) {
        result += text[at++];
        continue;
      }
      result += ids.try_emplace(std::string(text.substr(at, 36)), "id" + std::to_string(ids.size())).first->second;
      at += 36;
    }
    return result;
  };
  std::map<std::string, std::string> documents;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(host.dataDir())) {
    if (!entry.is_regular_file()) continue;
    const std::string name = std::filesystem::relative(entry.path(), host.dataDir()).string();
    documents[name] = numbered(host.file(name).value_or(""));
  }
  std::ifstream preferences(host.preferencesFile());
  documents["preferences"] = std::string(std::istreambuf_iterator<char>(preferences), {});
  return documents;
}

// The documents are data: the same commands write the same bytes whatever language the user reads.
TEST(HostLanguage, TheDocumentsAreTheSameInEveryLanguage) {
  const std::vector<std::vector<std::string>> commands{
      {"--now", tuesday, "init"},
      {"--now", tuesday, "log", "12", "--category", "coffee", "--label", "Latte"},
      {"--now", tuesday, "log", "40", "--actual", "25", "--label", "Boots"},
      {"--now", tuesday, "goal", "add", "Bike", "300"},
      {"--now", tuesday, "plan", "add", "Shoes", "80"},
      {"--now", wednesday, "summary"},
  };
  // German money and weeks for both; only the words differ.
  HostProcess german;
  HostProcess english;
  for (HostProcess* host : {&german, &english}) {
    host->environment.erase("LC_ALL");
    host->environment["LANG"] = "de_DE.UTF-8";
  }
  english.environment["LC_MESSAGES"] = "C";
  std::string germanAnswers;
  for (const auto& words : commands) {
    germanAnswers += german.succeed(words);
    english.succeed(words);
  }
  EXPECT_NE(germanAnswers.find("Diese Woche"), std::string::npos) << germanAnswers;
  EXPECT_EQ(documentsOf(german), documentsOf(english));
  EXPECT_TRUE(documentsOf(german).contains("state.json"));
}

// The goal, reminder, listing and sync commands: their answers and errors in each language, the ids
// left out (they are random), and English where no catalogue speaks the user's language.
TEST(HostLanguage, TheGoalListingAndSyncCommandsSpeakTheUsersLanguage) {
  struct Case {
    std::string locale;
    std::string added;         // the answer to "goal add", after the goal's id
    std::string credited;      // the answer to "goal allocate", before the goal's id
    std::string holdsCredits;  // the refusal to delete a goal that holds credits, after its id
    std::string noSuchGoal;
    std::string remindersUsage;
    std::string noRecurring;
    std::string noPlans;
    std::string notJoined;
    std::string planRow;    // a planned spend in the list of plans: its amount, kind, state and check-in
    std::string ruleAdded;  // the answer to "recurring add", after the rule's id
  };
  // clang-format off
  const Case cases[] = {
      {"de_DE.UTF-8", " angelegt: Bike, 300,00\u00a0€\n", "12,00\u00a0€ dem Ziel ",
       "\" enthält 12,00\u00a0€ (1 Gutschrift); --yes löscht sie mit, \"goal archive\" behält sie\n",
       "sparefold: goal: kein Ziel hat die ID oder den Namen \"Nope\"\n",
       "sparefold: reminders set braucht --every N oder --at HH:MM\n",
       "Keine wiederkehrenden Diffs\n", "Keine Pläne offen\n",
       "sparefold: Sync-Ordner: keiner ist verbunden (zuerst „sparefold sync folder DIR“ ausführen)\n",
       "80,00\u00a0€  Kauf  geplant  2026-12-16 09:00", " angelegt: behält 15,00\u00a0€ monatlich\n"},
      {"fr_FR.UTF-8", " ajouté\u202f: Bike, 300,00\u00a0€\n", "12,00\u00a0€ attribués à l’objectif ",
       "\" contient 12,00\u00a0€ (1 versement)\u202f; --yes les supprime avec lui, \"goal archive\" les garde\n",
       "sparefold: goal\u202f: aucun objectif n’a l’identifiant ou le nom \"Nope\"\n",
       "sparefold: reminders set demande --every N ou --at HH:MM\n",
       "Aucun Diff récurrent\n", "Aucun projet en attente\n",
       "sparefold: dossier de synchronisation\u202f: aucun n’est rejoint (lancez d’abord «\u202fsparefold sync folder "
       "DIR\u202f»)\n",
       "80,00\u00a0€  achat  prévu  2026-12-16 09:00", " ajouté\u202f: garde 15,00\u00a0€ par mois\n"},
      {"es_ES.UTF-8", ": Bike, 300,00\u00a0€\n", "Credited 12,00\u00a0€ to goal ",
       "\" holds 12,00\u00a0€ (1 credit); --yes deletes them with it, \"goal archive\" keeps them\n",
       "sparefold: goal: no goal has the id or name \"Nope\"\n",
       "sparefold: reminders set needs --every N or --at HH:MM\n",
       "No recurring Diffs\n", "No plans waiting\n",
       "sparefold: shared folder: none is joined (run \"sparefold sync folder DIR\" first)\n",
       "80,00\u00a0€  spend  scheduled  2026-12-16 09:00", ": keeps 15,00\u00a0€ monthly\n"},
  };
  // clang-format on
  for (const Case& each : cases) {
    HostProcess host;
    host.environment["LC_ALL"] = each.locale;
    host.succeed({"--now", tuesday, "init"});
    const std::string added = host.succeed({"--now", tuesday, "goal", "add", "Bike", "300"});
    EXPECT_TRUE(added.ends_with(each.added)) << each.locale << ": " << added;
    const std::string credited = host.succeed({"--now", tuesday, "goal", "allocate", "Bike", "12"});
    EXPECT_TRUE(credited.starts_with(each.credited)) << each.locale << ": " << credited;
    const std::string refused = host.run({"--now", tuesday, "goal", "delete", "Bike"}).err;
    EXPECT_TRUE(refused.ends_with(each.holdsCredits)) << each.locale << ": " << refused;
    EXPECT_EQ(host.run({"--now", tuesday, "goal", "rename", "Nope", "X"}).err, each.noSuchGoal);
    EXPECT_EQ(host.run({"--now", tuesday, "reminders", "set"}).err, each.remindersUsage);
    EXPECT_EQ(host.succeed({"--now", tuesday, "recurring"}), each.noRecurring);
    EXPECT_EQ(host.succeed({"--now", tuesday, "plans"}), each.noPlans);
    EXPECT_EQ(host.run({"--now", tuesday, "sync", "status"}).err, each.notJoined);
    host.succeed({"--now", tuesday, "plan", "add", "Shoes", "80"});
    const std::string plans = host.succeed({"--now", tuesday, "plans"});
    EXPECT_NE(plans.find(each.planRow), std::string::npos) << each.locale << ": " << plans;
    const std::string rule = host.succeed({"--now", tuesday, "recurring", "add", "Gym", "40", "25"});
    EXPECT_TRUE(rule.ends_with(each.ruleAdded)) << each.locale << ": " << rule;
  }
}

// The history's recap counts weeks and Diffs in each language's plural forms.
TEST(HostLanguage, TheHistorysRecapTakesEachLanguagesPluralForms) {
  struct Case {
    int count;
    std::string german;
    std::string french;
  };
  // clang-format off
  const Case cases[] = {
      // No Diff, no week: both counts at 0.
      {0, "0 Wochen, 0 Diffs, 0,00\u00a0€ behalten\n", "0 semaine, 0 Diff, 0,00\u00a0€ gardés\n"},
      {1, "1 Woche, 1 Diff, 1,00\u00a0€ behalten\n", "1 semaine, 1 Diff, 1,00\u00a0€ gardés\n"},
      {2, "1 Woche, 2 Diffs, 2,00\u00a0€ behalten\n", "1 semaine, 2 Diffs, 2,00\u00a0€ gardés\n"},
      {5, "1 Woche, 5 Diffs, 5,00\u00a0€ behalten\n", "1 semaine, 5 Diffs, 5,00\u00a0€ gardés\n"},
  };
  // clang-format on
  std::vector<int> counts;
  for (const Case& each : cases) counts.push_back(each.count);
  const auto spoken = spokenAtCounts({"--now", wednesday, "history", "--weeks", "1"}, counts);
  for (std::size_t index = 0; index < counts.size(); ++index) {
    const Case& each = cases[index];
    const auto& [german, french] = spoken[index];
    EXPECT_TRUE(german.ends_with(each.german)) << german;
    EXPECT_TRUE(french.ends_with(each.french)) << french;
  }
}

// A command's "--help" page in the user's language, its option and value names as they are typed; the
// braces of a JSON form it shows come out as braces.
TEST(HostLanguage, ACommandsHelpSpeaksTheUsersLanguage) {
  struct Case {
    std::string locale;
    std::vector<std::string> words;
    std::vector<std::string> lines;
  };
  // clang-format off
  const Case cases[] = {
      {"de_DE.UTF-8", {"goal", "add", "--help"},
       {"Aufruf: sparefold goal add NAME TARGET [--date D] [--photo FILE] [--dark-text]\n\nein Sparziel anlegen.\n\n",
        "--photo kopiert ein Bild nach „GoalPhotos“ für die Widgets und\n"}},
      {"fr_FR.UTF-8", {"plans", "--help"},
       {"les projets sur lesquels faire encore le point, les plus proches d’abord.\n",
        "--json\u202f: {\"plans\": [...]}, chaque projet sous sa forme enregistrée.\n"}},
      {"es_ES.UTF-8", {"goal", "add", "--help"},
       {"Usage: sparefold goal add NAME TARGET [--date D] [--photo FILE] [--dark-text]\n\nadd a savings goal.\n\n"}},
  };
  // clang-format on
  for (const Case& each : cases) {
    HostProcess host;
    host.environment["LC_ALL"] = each.locale;
    const std::string help = host.succeed(each.words);
    for (const std::string& line : each.lines)
      EXPECT_NE(help.find(line), std::string::npos) << each.locale << ": " << help;
  }
}

}  // namespace
}  // namespace sparefold::testing
