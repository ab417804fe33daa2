/*
 * Performs the voice intents in-process and compares what they say, which card they show and which
 * link they open. The usual path is a VoiceFolder that gets a voice document and perhaps a lock,
 * whose voice() is handed to the intent, with ScriptedQuestion playing the user when a goal has to
 * be picked. RecordingDesktop then tells what was opened. Its record is shared by the whole
 * process, and the expectations count on a read of the links returning just those opened since the
 * previous read, so a test that opens a link has to read it before the next check.
 */
#include <absl/time/civil_time.h>
#include <absl/time/time.h>
#include <gtest/gtest.h>

#include <vector>

#include "sparefold/calendar/PeriodKeys.h"
#include "sparefold/documents/WidgetLedger.h"
#include "sparefold/intents/GoalQuery.h"
#include "sparefold/intents/LogADiffIntent.h"
#include "sparefold/intents/ShowGoalsIntent.h"
#include "sparefold/intents/ShowThisWeekIntent.h"
#include "sparefold/json/Writer.h"
#include "tests/intents/RecordingDesktop.h"
#include "tests/intents/VoiceFolder.h"

namespace sparefold::intents {
namespace {

using testing::RecordingDesktop;
using testing::VoiceFolder;

// Answers "Which goal?" with the goal of a given id (or fails, as a question without a terminal does),
// and keeps what it was asked.
class ScriptedQuestion final : public GoalQuestion {
 public:
  // Either an id to pick or the error to fail with. It is kept for the object's lifetime, so one
  // question can serve several perform calls in a test.
  explicit ScriptedQuestion(std::expected<std::string, GoalQuestionError> answer) : answer_(std::move(answer)) {}

  // The arguments are recorded before the answer is looked at, so a question that fails still
  // shows that it was asked. A successful answer carries the name "picked", which is in no
  // document: an intent that showed this name instead of looking the id up would fail the card
  // checks.
  std::expected<GoalEntity, GoalQuestionError> ask(std::span<const GoalEntity> goals,
                                                   std::string_view dialog) override {
    // Both parameters are views of the caller's data, so they are copied here and can still be
    // read after perform has returned.
    offered = {goals.begin(), goals.end()};
    askedWith = dialog;
    if (!answer_) return std::unexpected(answer_.error());
    return GoalEntity{.id = *answer_, .name = "picked"};
  }

  // Stays empty until ask runs, which the tests read as "no question was put".
  std::vector<GoalEntity> offered;
  std::string askedWith;

 private:
  std::expected<std::string, GoalQuestionError> answer_;
};

// In the order of the goals in testing::threeGoals. Vectors compare element by element, so the
// tests using this list check the order as well as the contents.
const std::vector<GoalEntity> threeEntities{{"bike", "Bike"}, {"trip", "Trip to Lisbon"}, {"laptop", "Laptop"}};

// The order of choice that the table pins down: a single goal wins whatever the parameter says,
// then a parameter whose id is in the document, then the question. With three goals and "boat",
// for instance, no id matches, all three goals are offered, the script answers "bike" and the
// dialog is the bike's sentence. When no goal comes out of this, the application is opened on its
// goals.
TEST(ShowGoalsIntent, ShowsTheNamedTheOnlyOrThePickedGoal) {
  struct Case {
    std::string name;
    std::string document;
    std::optional<std::string> goalParameter;
    std::expected<std::string, GoalQuestionError> answer;
    bool asks;
    std::string dialog;
    // Also decides whether a snippet is expected at all; its line has to equal the dialog, so what
    // is shown and what is said agree.
    std::optional<std::string> cardName;  // none: no card
    // One link with its newline, or empty when nothing may be opened.
    std::string opened;
  };
  // Given to the cases that must not ask. Should one of them ask after all, perform returns this
  // error and the test stops at its has_value check.
  const GoalQuestionError noTerminal{"no terminal"};
  const Case cases[] = {
      {"one goal, no parameter: no question", testing::oneGoal, std::nullopt, std::unexpected(noTerminal), false,
       "Your bike is 40% there.", "Bike", ""},
      {"one goal, a parameter that is not it: still that goal", testing::oneGoal, "trip", std::unexpected(noTerminal),
       false, "Your bike is 40% there.", "Bike", ""},
      {"three goals, a parameter among them", testing::threeGoals, "trip", std::unexpected(noTerminal), false,
       "Lisbon is 70% there.", "Trip to Lisbon", ""},
      {"three goals, no parameter: the picked one", testing::threeGoals, std::nullopt, "laptop", true,
       "Your laptop is 10% there.", "Laptop", ""},
      {"three goals, a parameter not among them: asked", testing::threeGoals, "boat", "bike", true,
       "Your bike is 40% there.", "Bike", ""},
      {"a picked id missing from the document: falls back", testing::threeGoals, std::nullopt, "gone", true,
       "Opening Sparefold to your goals.", std::nullopt, "sparefold://goals\n"},
      {"an empty goals list: falls back", R"({"week": "W", "goals": []})", std::nullopt, std::unexpected(noTerminal),
       false, "Opening Sparefold to your goals.", std::nullopt, "sparefold://goals\n"},
      {"no usable document: falls back", R"({"goals": [{"id": "a"}]})", "a", std::unexpected(noTerminal), false,
       "Opening Sparefold to your goals.", std::nullopt, "sparefold://goals\n"},
  };
  for (const Case& c : cases) {
    VoiceFolder folder;
    folder.voiceDocument(c.document);
    ScriptedQuestion question(c.answer);
    std::optional<GoalEntity> parameter;
    // The name "named" differs from the goals' names, so a right card name proves that the goal
    // was found by id and its name taken from the document.
    if (c.goalParameter) parameter = GoalEntity{.id = *c.goalParameter, .name = "named"};
    auto result = ShowGoalsIntent{.goal = parameter}.perform(folder.voice(), question);
    // An ASSERT leaves the whole test, not just this case, because the lines below dereference the
    // result.
    ASSERT_TRUE(result.has_value()) << c.name;
    EXPECT_EQ(result->dialog, c.dialog) << c.name;
    EXPECT_EQ(result->snippet.has_value(), c.cardName.has_value()) << c.name;
    // The EXPECT above lets the test go on after a mismatch, so both optionals are checked again
    // before they are dereferenced.
    if (result->snippet && c.cardName) {
      EXPECT_EQ(result->snippet->name, *c.cardName) << c.name;
      EXPECT_EQ(result->snippet->line, c.dialog) << c.name;
    }
    if (c.asks) {
      EXPECT_EQ(question.offered, threeEntities) << c.name;
      EXPECT_EQ(question.askedWith, "Which goal?") << c.name;
    } else {
      EXPECT_TRUE(question.offered.empty()) << c.name << ": asked";
    }
    EXPECT_EQ(c.opened.empty() ? RecordingDesktop::nothingOpened() : RecordingDesktop::openedLinks(), c.opened)
        << c.name;
  }
}

// A failed question is passed on as an error. It does not take the fallback of opening the
// application, which is kept for a goal that cannot be found.
TEST(ShowGoalsIntent, AQuestionThatFailsEndsTheActionWithItsErrorAndOpensNothing) {
  VoiceFolder folder;
  folder.voiceDocument(testing::threeGoals);
  ScriptedQuestion question(std::unexpected(GoalQuestionError{"cancelled"}));
  // No goal parameter and three goals in the document: the combination that makes the intent ask.
  auto result = ShowGoalsIntent{}.perform(folder.voice(), question);
  ASSERT_FALSE(result.has_value());
  EXPECT_EQ(result.error(), GoalQuestionError{"cancelled"});
  EXPECT_EQ(RecordingDesktop::nothingOpened(), "");
}

TEST(ShowGoalsIntent, TheCardCarriesTheGoalsFieldsWithTheirDefaults) {
  VoiceFolder folder;
  folder.voiceDocument(testing::threeGoals);
  // Fails if asked, so both cards below can come only from the ids in the parameters.
  ScriptedQuestion question(std::unexpected(GoalQuestionError{"not asked"}));
  auto trip = ShowGoalsIntent{.goal = GoalEntity{"trip", "Trip to Lisbon"}}.perform(folder.voice(), question);
  ASSERT_TRUE(trip && trip->snippet);
  EXPECT_TRUE(trip->snippet->darkText);
  EXPECT_DOUBLE_EQ(trip->snippet->fraction, 0.7);
  EXPECT_FALSE(trip->snippet->photoRef.has_value());
  // The laptop's sentence says 10%, yet its fraction is expected to be 0: the fraction is a field
  // of its own with a default and is not worked out from the sentence.
  auto laptop = ShowGoalsIntent{.goal = GoalEntity{"laptop", "Laptop"}}.perform(folder.voice(), question);
  ASSERT_TRUE(laptop && laptop->snippet);
  EXPECT_FALSE(laptop->snippet->darkText);
  EXPECT_DOUBLE_EQ(laptop->snippet->fraction, 0);
}

TEST(Intents, WhileTheLockIsOnNothingIsShownOrOfferedAndTheApplicationIsOpenedInstead) {
  VoiceFolder folder;
  folder.voiceDocument(testing::threeGoals);
  folder.lockOn();
  // Would answer with a goal that exists. That the dialog is still the fallback and nothing was
  // offered shows that the lock is respected before any goal is chosen.
  ScriptedQuestion question(std::string("bike"));
  auto goals = ShowGoalsIntent{.goal = GoalEntity{"bike", "Bike"}}.perform(folder.voice(), question);
  ASSERT_TRUE(goals.has_value());
  EXPECT_EQ(goals->dialog, "Opening Sparefold to your goals.");
  EXPECT_FALSE(goals->snippet.has_value());
  EXPECT_TRUE(question.offered.empty());
  EXPECT_EQ(RecordingDesktop::openedLinks(), "sparefold://goals\n");

  IntentResult week = ShowThisWeekIntent::perform(folder.voice());
  EXPECT_EQ(week.dialog, "Opening Sparefold to this week.");
  EXPECT_EQ(RecordingDesktop::openedLinks(), "sparefold://week\n");

  // The goal picker is covered too: while locked, neither the suggestions nor a lookup by a known
  // id gives away a goal's name.
  EXPECT_TRUE(GoalQuery::suggestedEntities(folder.voice()).empty());
  std::vector<std::string> ids{"bike"};
  EXPECT_TRUE(GoalQuery::entities(folder.voice(), ids).empty());
}

// An empty sentence and an absent one are different things: "" is said as it stands and opens
// nothing, while a missing sentence opens the application. A document with a week but no goals
// list counts as unusable as a whole, so its "W" is not said.
TEST(ShowThisWeekIntent, SaysTheWeeksSentenceUnchangedOrOpensThisWeek) {
  struct Case {
    std::string name;
    std::optional<std::string> document;
    std::string dialog;
    std::string opened;
  };
  const Case cases[] = {
      {"a sentence", testing::threeGoals, "You kept $42 this week.", ""},
      {"an empty sentence is said as it is", R"({"week": "", "goals": []})", "", ""},
      {"no sentence", testing::oneGoal, "Opening Sparefold to this week.", "sparefold://week\n"},
      {"an unusable document", R"({"week": "W"})", "Opening Sparefold to this week.", "sparefold://week\n"},
      {"no document", std::nullopt, "Opening Sparefold to this week.", "sparefold://week\n"},
  };
  for (const Case& c : cases) {
    VoiceFolder folder;
    // Without a value no file is written, which is the "no document" case.
    if (c.document) folder.voiceDocument(*c.document);
    IntentResult result = ShowThisWeekIntent::perform(folder.voice());
    EXPECT_EQ(result.dialog, c.dialog) << c.name;
    EXPECT_FALSE(result.snippet.has_value()) << c.name;
    EXPECT_EQ(c.opened.empty() ? RecordingDesktop::nothingOpened() : RecordingDesktop::openedLinks(), c.opened)
        << c.name;
  }
}

TEST(ShowThisWeekIntent, ASentenceAboutAnotherWeekCountsAsNoneAndOpensThisWeek) {
  // Noon UTC on a Wednesday, so the system's time zone does not bring the moment near a weekend,
  // where a week might turn.
  const Instant now = Instant::fromTime(absl::FromCivil(absl::CivilSecond(2026, 3, 4, 12, 0, 0), absl::UTCTimeZone()));
  const WeekKey thisWeek = PeriodKeys::weekKey(now, documents::WidgetLedger::systemCalendar());
  // Seven days back is Wednesday 25 February 2026, in the week before whichever day the calendar
  // starts its weeks on.
  const WeekKey lastWeek = PeriodKeys::weekKey(now + -7 * secondsPerDay, documents::WidgetLedger::systemCalendar());
  // The key goes through the JSON writer and is spliced in unquoted, since encode already returns
  // a complete JSON value.
  auto document = [](const WeekKey& week) {
    return R"({"week": "You kept $42 this week.", "goals": [], "weekKey": )" + json::encode(week).value() + "}";
  };
  // A document without a weekKey is accepted as it is. One whose weekKey is of the wrong type, 7
  // here, is not treated as lacking the key: its sentence is dropped and the application opened.
  const struct {
    std::string name;
    std::string document;
    std::string dialog;
    std::string opened;
  } cases[] = {
      {"this week's", document(thisWeek), "You kept $42 this week.", ""},
      {"last week's", document(lastWeek), "Opening Sparefold to this week.", "sparefold://week\n"},
      {"one of no known week, as older documents are", testing::threeGoals, "You kept $42 this week.", ""},
      {"a week that is no week", R"({"week": "W", "goals": [], "weekKey": 7})", "Opening Sparefold to this week.",
       "sparefold://week\n"},
  };
  for (const auto& c : cases) {
    VoiceFolder folder;
    folder.voiceDocument(c.document);
    // The voice is built with the fixed moment instead of through folder.voice(), so "this week"
    // does not depend on the day the test runs.
    IntentResult result = ShowThisWeekIntent::perform(DesktopVoice(folder.path(), now));
    EXPECT_EQ(result.dialog, c.dialog) << c.name;
    EXPECT_EQ(c.opened.empty() ? RecordingDesktop::nothingOpened() : RecordingDesktop::openedLinks(), c.opened)
        << c.name;
  }
}

// Logging shows nothing from the documents, so a lock, a lock file that is not JSON and an empty
// folder must all lead to the same link. The dialog is absent here, not an empty string.
TEST(LogADiffIntent, OpensTheLogLinkWhateverTheDocumentsSay) {
  VoiceFolder locked;
  locked.voiceDocument(testing::threeGoals);
  locked.lockOn();
  VoiceFolder unreadableLock;
  unreadableLock.lockFile("not JSON");
  VoiceFolder empty;
  for (const VoiceFolder* folder : {&locked, &unreadableLock, &empty}) {
    IntentResult result = LogADiffIntent::perform(folder->voice());
    EXPECT_FALSE(result.dialog.has_value());
    EXPECT_FALSE(result.snippet.has_value());
    EXPECT_EQ(RecordingDesktop::openedLinks(), "sparefold://log\n") << folder->path();
  }
}

TEST(GoalQuery, OffersTheGoalsInTheDocumentsOrderAndFindsThemById) {
  VoiceFolder folder;
  folder.voiceDocument(testing::threeGoals);
  EXPECT_EQ(GoalQuery::suggestedEntities(folder.voice()), threeEntities);

  struct Case {
    std::vector<std::string> ids;
    std::vector<GoalEntity> entities;
  };
  // The result follows the document, not the request: asking for trip and bike gives bike first.
  // An unknown id such as "nowhere" is left out without an error.
  const Case cases[] = {
      {{"trip", "bike"}, {{"bike", "Bike"}, {"trip", "Trip to Lisbon"}}},
      {{"laptop", "nowhere", "bike"}, {{"bike", "Bike"}, {"laptop", "Laptop"}}},
      {{"Bike", "bike "}, {}},  // ids are compared exactly
      {{}, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(GoalQuery::entities(folder.voice(), c.ids), c.entities);

  VoiceFolder unusable;
  // This goal has an id and a name but no line. Nothing is suggested, instead of a goal that could
  // not be answered for later.
  unusable.voiceDocument(R"({"goals": [{"id": "bike", "name": "Bike"}]})");
  EXPECT_TRUE(GoalQuery::suggestedEntities(unusable.voice()).empty());
}

}  // namespace
}  // namespace sparefold::intents
