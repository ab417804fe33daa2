#include <gtest/gtest.h>
#include <libintl.h>
#include <unistd.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "sparefold/app/GoalsModel.h"
#include "sparefold/app/LogADiffForm.h"
#include "sparefold/app/ThisWeekModel.h"
#include "sparefold/app/YearInReviewModel.h"
#include "sparefold/host/CommandError.h"
#include "sparefold/translation/Catalogue.h"
#include "sparefold/translation/Text.h"
#include "tests/documents/StateTestSupport.h"
#include "tests/host/reports/ReportTestSupport.h"

// The window's texts in the user's language, read from the build's catalogues as the window reads
// them; amounts and days stay as the locale of the test formats them.

namespace sparefold {
namespace {

namespace fs = std::filesystem;

const Instant now = testing::utc(2026, 12, 16, 12);

// The words of `locale` (LOCPATH names the build's test locales) while the test runs, English after.
class InLanguage {
 public:
  explicit InLanguage(const char* locale) {
    ::unsetenv("LANGUAGE");
    set_ = std::setlocale(LC_MESSAGES, locale) != nullptr;
    ::bindtextdomain(translation::Catalogue::domain, CATALOGUE_FOLDER);
    ::bind_textdomain_codeset(translation::Catalogue::domain, "UTF-8");
  }
  InLanguage(const InLanguage&) = delete;
  InLanguage& operator=(const InLanguage&) = delete;
  ~InLanguage() { std::setlocale(LC_MESSAGES, "C"); }
  [[nodiscard]] bool set() const { return set_; }

 private:
  bool set_ = false;
};

// `count` active goals holding their whole target: each is reached in the year.
documents::PersistedState withGoalsReached(int count) {
  documents::PersistedState state;
  for (int goal = 0; goal < count; ++goal) {
    state.goals.push_back(Goal::restoring(
        {.id = "g" + std::to_string(goal), .name = "Goal", .targetCents = Money{100}, .allocatedCents = Money{100}}));
  }
  return state;
}

struct GoalsReachedCase {
  const char* locale;
  int count;
  std::string shown;
};

// French counts 0 in the singular, German in the plural; a language without a catalogue reads English.
TEST(AppLanguage, CountsOfGoalsReachedTakeEachLanguagesPluralForms) {
  const std::vector<GoalsReachedCase> cases{
      {"de_DE.UTF-8", 0, "0 Ziele erreicht"},     {"de_DE.UTF-8", 1, "1 Ziel erreicht"},
      {"de_DE.UTF-8", 2, "2 Ziele erreicht"},     {"de_DE.UTF-8", 5, "5 Ziele erreicht"},
      {"fr_FR.UTF-8", 0, "0 objectif atteint"},   {"fr_FR.UTF-8", 1, "1 objectif atteint"},
      {"fr_FR.UTF-8", 2, "2 objectifs atteints"}, {"fr_FR.UTF-8", 5, "5 objectifs atteints"},
      {"es_ES.UTF-8", 0, "0 goals reached"},      {"es_ES.UTF-8", 1, "1 goal reached"},
      {"es_ES.UTF-8", 5, "5 goals reached"},
  };
  for (const GoalsReachedCase& c : cases) {
    const InLanguage language(c.locale);
    ASSERT_TRUE(language.set()) << c.locale << " is compiled by the build (LOCPATH)";
    const app::YearInReviewModel year =
        app::YearInReviewModel::of(testing::contextOf(withGoalsReached(c.count), now), 2026);
    EXPECT_EQ(year.goalsReached, c.shown) << c.locale << " " << c.count;
  }
}

struct PaceCase {
  const char* locale;
  std::int64_t targetCents;
  std::string pace;
};

// A pace of $10 a week, with $50 credited: the weeks still to go meet the noun in each language.
TEST(AppLanguage, AGoalsPaceIsOneSentenceWithItsWeeksCounted) {
  const std::vector<PaceCase> cases{
      {"de_DE.UTF-8", 6000, "Noch etwa 1 Woche bei deinem Tempo, bis 2026-12-23"},
      {"de_DE.UTF-8", 10000, "Noch etwa 5 Wochen bei deinem Tempo, bis 2027-01-20"},
      {"fr_FR.UTF-8", 6000, "Encore environ 1 semaine à votre rythme, d’ici le 2026-12-23"},
      {"fr_FR.UTF-8", 7000, "Encore environ 2 semaines à votre rythme, d’ici le 2026-12-30"},
      {"es_ES.UTF-8", 10000, "About 5 weeks to go at your pace, by 2027-01-20"},
  };
  for (const PaceCase& c : cases) {
    documents::PersistedState state{.trackingStartedAt = now + -35 * secondsPerDay};
    for (int week = 1; week <= 5; ++week) {
      const std::string id = "d" + std::to_string(week);
      state.decisions.push_back(testing::diff(id, now + -7.0 * week * secondsPerDay, 1000));
      state.allocations.push_back(
          Allocation::restoring({.id = "a" + id, .decisionId = id, .goalId = "g", .amountCents = Money{1000}}));
    }
    state.goals.push_back(Goal::restoring(
        {.id = "g", .name = "Bike", .targetCents = Money{c.targetCents}, .allocatedCents = Money{5000}}));
    const InLanguage language(c.locale);
    ASSERT_TRUE(language.set()) << c.locale;
    const app::GoalsModel model = app::GoalsModel::of(testing::contextOf(state, now));
    ASSERT_EQ(model.goals.size(), 1u);
    EXPECT_EQ(model.goals[0].pace, c.pace) << c.locale << " " << c.targetCents;
  }
}

struct WeekCase {
  const char* locale;
  std::vector<std::string> categories;
  std::string waiting;
  std::string next;
};

// This Week of the fixture ledger: the categories with art and the check-ins' sentences are the
// language's, the user's own category key and every amount, day and label stay as they are.
TEST(AppLanguage, ThisWeekShowsTheLanguagesWordsAroundTheLedgersOwn) {
  const fs::path folder = fs::temp_directory_path() / ("app-language-" + std::to_string(getpid()));
  fs::remove_all(folder);
  fs::create_directories(folder);
  std::ofstream(folder / "state.json", std::ios::binary) << testing::stateFixture("native-state.json");
  const std::vector<WeekCase> cases{
      {"de_DE.UTF-8", {"Kaffee", "Groceries"}, "Wartet, ", "Nächster Check-in, "},
      {"fr_FR.UTF-8", {"Café", "Groceries"}, "En attente, ", "Prochain point, "},
      {"es_ES.UTF-8", {"Coffee", "Groceries"}, "Waiting, ", "Next check-in, "},
  };
  for (const WeekCase& c : cases) {
    const InLanguage language(c.locale);
    ASSERT_TRUE(language.set()) << c.locale;
    auto model = app::ThisWeekModel::read(folder, now, testing::berlin());
    ASSERT_TRUE(model) << model.error();
    EXPECT_EQ(model->total, "$14.50") << c.locale;
    std::vector<std::string> categories;
    for (const app::ThisWeekModel::CategoryRow& row : model->categories) categories.push_back(row.tile.displayName());
    EXPECT_EQ(categories, c.categories) << c.locale;
    ASSERT_FALSE(model->newestDiffs.empty());
    EXPECT_EQ(model->newestDiffs.front().title, "Farmers' market") << c.locale;
    ASSERT_GE(model->checkIns.size(), 2u);
    EXPECT_EQ(model->checkIns.front().title, "Winter boots") << c.locale;
    EXPECT_TRUE(model->checkIns.front().subtitle.starts_with(c.waiting)) << model->checkIns.front().subtitle;
    EXPECT_TRUE(model->checkIns.back().subtitle.starts_with(c.next)) << model->checkIns.back().subtitle;
  }
  fs::remove_all(folder);
}

// A form shows the host's refusal beside the field it names: the field as the host names it, the
// problem in the user's language, whatever punctuation the language puts between them.
TEST(AppLanguage, ARefusalNamesItsFieldInEveryLanguage) {
  struct Case {
    const char* locale;
    std::string problem;
  };
  const Case cases[] = {
      {"de_DE.UTF-8", "muss größer als null sein"},
      {"fr_FR.UTF-8", "doit être supérieur à zéro"},
      {"es_ES.UTF-8", "must be more than zero"},
  };
  for (const Case& c : cases) {
    const InLanguage language(c.locale);
    ASSERT_TRUE(language.set()) << c.locale;
    const host::CommandError refused = host::CommandError::input("amount", translation::tr("must be more than zero"));
    const app::LogADiffForm::FieldError shown = app::LogADiffForm::FieldError::of(refused);
    EXPECT_EQ(shown.field, "amount") << c.locale;
    EXPECT_EQ(shown.problem, c.problem) << c.locale;
  }
}

}  // namespace
}  // namespace sparefold
