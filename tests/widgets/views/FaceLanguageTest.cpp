/*
 * Draws widget faces under several message locales and compares the text lines they draw with
 * literal German, French and English expectations. A guard object switches the process to one
 * language, a face is drawn while a recording listens, and the recorded lines are checked. The
 * locale and LANGUAGE belong to the whole process, so a guard has to outlive the drawing it covers
 * and end before the next one begins. Snapshots start from the built-in previews and are altered
 * just enough to bring a face into the wanted state.
 */
#include <gtest/gtest.h>
#include <libintl.h>

#include <clocale>
#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "sparefold/platform/DrawnTextRecording.h"
#include "sparefold/presentation/format/DiffCount.h"
#include "sparefold/translation/Catalogue.h"
#include "sparefold/widgets/views/faces/GoalWidgetView.h"
#include "sparefold/widgets/views/faces/ThisWeekWidgetView.h"
#include "tests/widgets/views/FaceTestSupport.h"

namespace sparefold {
namespace {

using Snapshot = documents::WidgetLedger::Snapshot;
using widgets::WidgetFamily;

// A fixed moment, so the entries do not depend on the clock. The plan in checkInWaiting() is timed
// relative to it.
const Instant now = testing::utc(2026, 11, 20, 10, 0);

// The words of a reader of `locale` (LOCPATH names the build's compiled locales), from the catalogues
// the build compiles, as a program finds them; English again when it ends. LANGUAGE is set aside so
// that the session running the tests cannot choose another language.
class UsersLanguage {
 public:
  explicit UsersLanguage(const char* locale) {
    // Copied into a string before unsetenv, because the pointer from getenv need not stay valid
    // once the environment changes.
    if (const char* language = std::getenv("LANGUAGE")) savedLanguage_ = language;
    ::unsetenv("LANGUAGE");
    // Only LC_MESSAGES is switched, and the character type category keeps its own locale. Hence
    // the catalogue's codeset is bound to UTF-8 explicitly: without it gettext would convert
    // "Prêt" to the charset of that other locale.
    if (std::setlocale(LC_MESSAGES, locale) == nullptr) throw std::runtime_error("no locale " + std::string(locale));
    ::bindtextdomain(translation::Catalogue::domain, translation::Catalogue::folder().c_str());
    ::bind_textdomain_codeset(translation::Catalogue::domain, "UTF-8");
  }
  // Goes back to "C", not to whichever locale was set before.
  ~UsersLanguage() {
    std::setlocale(LC_MESSAGES, "C");
    if (savedLanguage_) ::setenv("LANGUAGE", savedLanguage_->c_str(), 1);
  }
  // A copy would reset the locale at its own end, while the original was still in use.
  UsersLanguage(const UsersLanguage&) = delete;
  UsersLanguage& operator=(const UsersLanguage&) = delete;

 private:
  // Empty when LANGUAGE was not set, which the destructor then leaves unset; a variable set to an
  // empty text is still restored.
  std::optional<std::string> savedLanguage_;
};

// The formatter is a function's static, so the pointer stays valid after the return. Being fixed
// to US dollars, it writes $441.49 the same way in each language tested.
widgets::FaceEnvironment in(WidgetFamily family) {
  return widgets::FaceEnvironment{.family = family, .money = &testing::dollars()};
}

// The recording is declared before the face is drawn, so that it exists while the text is laid
// down. Pixels are not compared here, so scale 1 replaces drawnFace's default of 2.
std::vector<std::string> drawnLines(const widgets::WidgetEntry& entry, const widgets::FaceEnvironment& environment) {
  platform::DrawnTextRecording recording;
  platform::DrawingSurface surface = testing::drawnFace(entry, environment, 1);
  return recording.lines();
}

// Hidden and without goals, but otherwise still the preview. The lines expected from it hold no
// amount and no goal name.
Snapshot locked() {
  Snapshot snapshot = Snapshot::previewWithGoal();
  snapshot.isHidden = true;
  snapshot.goals.clear();
  return snapshot;
}

// Check-in fell due an hour before `now` and expiry is a day after it: from 09:00 UTC on the 20th
// to 10:00 on the 21st. The plan replaces any the preview had waiting.
Snapshot checkInWaiting() {
  Snapshot snapshot = Snapshot::preview();
  snapshot.waitingPlans = {Plan{.id = "boots",
                                .label = "Winter boots",
                                .plannedCents = Money{900},
                                .checkInAt = now + -3600.0,
                                .expiresAt = now + 86400}};
  return snapshot;
}

// Count and amount are zeroed together, so the week is consistently empty and its face says
// "Ready".
Snapshot nothingKept() {
  Snapshot snapshot = Snapshot::preview();
  snapshot.currentWeek.decisionCount = 0;
  snapshot.currentWeek.diffCents = Money{0};
  return snapshot;
}

// Every face's fixed words, drawn in the reader's language: a locale without a catalogue (es_ES)
// keeps the English. The goal's name and the plan's label are the user's own and stay as written.
TEST(FacesInTheUsersLanguage, DrawEveryFixedWordInTheReadersLanguage) {
  using Lines = std::vector<std::string>;
  const Snapshot goal = Snapshot::previewWithGoal();
  // The entries are built once, before a language is chosen, and drawn again for each locale. The
  // words must therefore be looked up during drawing, not when an entry is made.
  const widgets::ThisWeekEntry lockedWeek{now, locked()};
  const widgets::GoalWidgetEntry lockedGoal{now, locked(), std::nullopt};
  const widgets::GoalWidgetEntry noGoal{now, Snapshot::preview(), std::nullopt};
  const widgets::GoalWidgetEntry mediumGoal{now, goal, std::nullopt};
  const widgets::ThisWeekEntry checkIn{now, checkInWaiting()};
  const widgets::ThisWeekEntry empty{now, nothingKept()};
  const widgets::LogADiffEntry logADiff{now};
  // Amounts are wrapped in the Unicode marks for a left-to-right isolate and its end. They are
  // invisible but part of the compared text.
  const std::string target = "\u2066$1,200.00\u2069";
  const struct {
    const char* locale;
    Lines lockedWeek, lockedGoal, noGoal, goalTarget, checkIn, empty, logADiff;
  } cases[] = {
      {"de_DE.UTF-8",
       {"Sparefold", "Verborgen"},
       {"Ziel", "Verborgen, solange Sparefold gesperrt ist."},
       {"ZIEL", "Leg in Sparefold ein Ziel an."},
       {"KYOTO IN SPRING", "\u2066$441.49\u2069", "von " + target},
       {"WENN DU SO WEIT BIST", "Was hast du ausgegeben?", "Winter boots"},
       {"DIESE WOCHE", "Bereit"},
       {"DIFF EINTRAGEN", "Diff eintragen"}},
      {"fr_FR.UTF-8",
       {"Sparefold", "Masqué"},
       {"Objectif", "Masqué tant que Sparefold est verrouillé."},
       {"OBJECTIF", "Ajoutez un objectif dans Sparefold."},
       {"KYOTO IN SPRING", "\u2066$441.49\u2069", "sur " + target},
       {"QUAND VOUS VOUDREZ", "Combien avez-vous dépensé\u202f?", "Winter boots"},
       {"CETTE SEMAINE", "Prêt"},
       {"NOTER UN DIFF", "Noter un Diff"}},
      {"es_ES.UTF-8",
       {"Sparefold", "Hidden"},
       {"Goal", "Hidden while Sparefold is locked."},
       {"GOAL", "Add a goal in Sparefold."},
       {"KYOTO IN SPRING", "\u2066$441.49\u2069", "of " + target},
       {"READY WHEN YOU ARE", "What did you spend?", "Winter boots"},
       {"THIS WEEK", "Ready"},
       {"LOG A DIFF", "Log a Diff"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.locale);
    // Lives for one pass of the loop, so LANGUAGE is restored before the next guard saves it.
    UsersLanguage language(c.locale);
    // Whole lists are compared, so an extra, missing or reordered line fails as well as a wrong
    // word.
    EXPECT_EQ(drawnLines(lockedWeek, in(WidgetFamily::small)), c.lockedWeek);
    EXPECT_EQ(drawnLines(lockedGoal, in(WidgetFamily::small)), c.lockedGoal);
    EXPECT_EQ(drawnLines(noGoal, in(WidgetFamily::medium)), c.noGoal);
    EXPECT_EQ(drawnLines(mediumGoal, in(WidgetFamily::medium)), c.goalTarget);
    EXPECT_EQ(drawnLines(checkIn, in(WidgetFamily::small)), c.checkIn);
    EXPECT_EQ(drawnLines(empty, in(WidgetFamily::medium)), c.empty);
    EXPECT_EQ(drawnLines(logADiff, in(WidgetFamily::small)), c.logADiff);
  }
}

// German counts 1 in the singular and 0 in the plural, French 0 and 1 in the singular. The face
// draws no count line for an empty week, so 0 is read from the count itself.
TEST(FacesInTheUsersLanguage, TheCountLineTakesTheLanguagesPluralForms) {
  const struct {
    const char* locale;
    std::int64_t count;
    std::string line;
  } cases[] = {
      {"de_DE.UTF-8", 0, "0 Diffs eingetragen"}, {"de_DE.UTF-8", 1, "1 Diff eingetragen"},
      {"de_DE.UTF-8", 2, "2 Diffs eingetragen"}, {"de_DE.UTF-8", 5, "5 Diffs eingetragen"},
      {"fr_FR.UTF-8", 0, "0 Diff noté"},         {"fr_FR.UTF-8", 1, "1 Diff noté"},
      {"fr_FR.UTF-8", 2, "2 Diffs notés"},       {"fr_FR.UTF-8", 5, "5 Diffs notés"},
      {"es_ES.UTF-8", 0, "0 Diffs logged"},      {"es_ES.UTF-8", 1, "1 Diff logged"},
      {"es_ES.UTF-8", 5, "5 Diffs logged"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.locale) + " " + std::to_string(c.count));
    UsersLanguage language(c.locale);
    EXPECT_EQ(presentation::DiffCount::logged(c.count), c.line);
    if (c.count == 0) continue;
    Snapshot snapshot = Snapshot::preview();
    // With no next plan in the snapshot, the count is what differs from case to case.
    snapshot.nextScheduledPlan.reset();
    snapshot.currentWeek.decisionCount = c.count;
    const std::vector<std::string> lines = drawnLines(widgets::ThisWeekEntry{now, snapshot}, in(WidgetFamily::medium));
    // Looks for the count line among the others, which may vary freely; a failure prints all the
    // lines drawn.
    EXPECT_NE(std::ranges::find(lines, c.line), lines.end()) << ::testing::PrintToString(lines);
  }
}

}  // namespace
}  // namespace sparefold
