#include <cairo.h>
#include <gtest/gtest.h>

#include <fstream>

#include "HostProcess.h"
#include "sparefold/documents/VoiceDocument.h"
#include "sparefold/documents/WidgetLedger.h"
#include "sparefold/json/Writer.h"
#include "sparefold/plans/PlanState.h"
#include "sparefold/platform/DrawHandles.h"
#include "sparefold/platform/PhotoThumbnail.h"

namespace sparefold::testing {
namespace {

// Wednesday 11 March 2026, 11:00 in Berlin.
const std::string now = "2026-03-11T10:00:00Z";
// The week of `now` as the voice document names it (en_US: weeks start on Sunday).
const std::string weekKey = R"(,"weekKey":{"isoYear":2026,"isoWeek":11,"firstWeekday":1})";

class GoalAndPlanCommandsTest : public ::testing::Test {
 protected:
  void SetUp() override { host.succeed({"--now", now, "init"}); }

  std::string id(std::vector<std::string> words, const std::string& at = now) {
    words.insert(words.begin(), {"--now", at});
    return host.idOf(words);
  }

  template <class Record>
  static const Record& find(const std::vector<Record>& records, const std::string& wanted) {
    for (const Record& each : records) {
      if constexpr (requires { each.id(); }) {
        if (each.id() == wanted) return each;
      } else {
        if (each.id == wanted) return each;
      }
    }
    throw std::runtime_error("no record " + wanted);
  }

  HostProcess host;
};

TEST_F(GoalAndPlanCommandsTest, AGoalsPhotoIsCopiedIntoGoalPhotosWhereWidgetsAndVoiceFindIt) {
  std::filesystem::path picked = host.root() / "kyoto.png";
  platform::CairoSurfaceHandle surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, 40, 30));
  ASSERT_EQ(cairo_surface_write_to_png(surface.get(), picked.c_str()), CAIRO_STATUS_SUCCESS);
  std::string goal = id(
      {"goal", "add", "Kyoto in spring", "1,200", "--photo", picked.string(), "--dark-text", "--date", "2027-04-01"});
  documents::PersistedState state = host.state();
  const Goal& stored = find(state.goals, goal);
  EXPECT_EQ(stored.photoRef(), goal + ".png");
  EXPECT_EQ(stored.photoTextColor(), GoalPhotoTextColor::dark);
  EXPECT_EQ(stored.targetCents().cents, 120000);
  auto file = platform::PhotoThumbnail::file(host.dataDir() / "GoalPhotos", *stored.photoRef());
  ASSERT_TRUE(file.has_value());
  EXPECT_TRUE(platform::PhotoThumbnail::load(*file, 600).has_value());
  EXPECT_EQ(
      host.file("voice.json"),
      R"({"week":"No Diffs logged yet this week.","goals":[{"id":")" + goal +
          R"(","name":"Kyoto in spring","line":"Kyoto in spring: $0.00 of $1,200.00 saved, 0 percent.","photoRef":")" +
          goal + R"(.png","darkText":true,"fraction":0.0}])" + weekKey + "}");

  std::filesystem::path notAPicture = host.root() / "notes.png";
  std::ofstream(notAPicture) << "just text";
  HostOutcome refused = host.run({"goal", "add", "Bike", "300", "--photo", notAPicture.string()});
  EXPECT_EQ(refused.status, 1);
  EXPECT_TRUE(refused.err.starts_with("sparefold: photo: ")) << refused.err;
  EXPECT_EQ(host.state().goals.size(), 1U);
}

TEST_F(GoalAndPlanCommandsTest, ADiffCreditsGoalsUpToWhatItKeptAndNoFurther) {
  std::string goal = id({"goal", "add", "Bike", "300"});
  std::string other = id({"goal", "add", "Trip", "500"});
  std::string diff = id({"log", "20"});
  host.succeed({"goal", "allocate", goal, "15", "--decision", diff});
  host.succeed({"goal", "allocate", other, "5", "--decision", diff, "--transfer", "bank-77"});
  HostOutcome over = host.run({"goal", "allocate", goal, "0.01", "--decision", diff});
  EXPECT_EQ(over.status, 1);
  EXPECT_TRUE(over.err.starts_with("sparefold: amount: more than Diff")) << over.err;
  host.succeed({"goal", "allocate", goal, "100"});  // money tied to no Diff has no limit here
  documents::PersistedState state = host.state();
  EXPECT_EQ(find(state.goals, goal).allocatedCents().cents, 11500);
  EXPECT_EQ(find(state.goals, other).allocatedCents().cents, 500);
  ASSERT_EQ(state.allocations.size(), 3U);
  EXPECT_EQ(state.allocations[1].mode(), AllocationMode::banked);
  EXPECT_EQ(state.allocations[1].externalTransferId(), "bank-77");
  EXPECT_NE(host.file("voice.json")
                ->find(R"("line":"Bike: $115.00 of $300.00 saved, 38 percent.","darkText":false,"fraction":0.38333)"),
            std::string::npos);
}

TEST_F(GoalAndPlanCommandsTest, AnArchivedGoalLeavesTheWidgetsAndTheVoiceDocumentAndTakesNoCredit) {
  std::string goal = id({"goal", "add", "Bike", "300"});
  host.succeed({"goal", "archive", goal});
  documents::PersistedState state = host.state();
  EXPECT_EQ(find(state.goals, goal).status(), GoalStatus::archived);
  EXPECT_TRUE(documents::WidgetLedger::load(host.dataDir(), host.preferences()).goals.empty());
  std::optional<documents::VoiceDocument> voice = documents::VoiceDocument::parse(host.file("voice.json").value());
  ASSERT_TRUE(voice.has_value());
  EXPECT_EQ(voice->week, "No Diffs logged yet this week.");
  EXPECT_TRUE(voice->goals.empty());
  HostOutcome refused = host.run({"goal", "allocate", goal, "5"});
  EXPECT_EQ(refused.err, "sparefold: goal: goal \"" + goal + "\" is archived\n");
}

TEST_F(GoalAndPlanCommandsTest, ArchivingChangesOnlyTheGoalsStatus) {
  const Goal::Fields everyField{
      .id = "g1",
      .name = "Bike",
      .targetCents = Money{90000},
      .allocatedCents = Money{2000},
      .photoRef = "g1.jpg",
      .targetDate = Instant{810000000},
      .status = GoalStatus::achieved,
      .photoTextColor = GoalPhotoTextColor::dark,
      .weeklyPlan =
          WeeklyPlan{.stepCents = Money{100}, .order = WeeklyPlan::Order::startBig, .startedAt = Instant{794000000}}};
  host.writeFile("state.json", json::encode(documents::PersistedState{.goals = {Goal::restoring(everyField)}}).value());
  host.succeed({"--now", now, "goal", "archive", "g1"});
  Goal::Fields expected = everyField;
  expected.status = GoalStatus::archived;
  EXPECT_EQ(find(host.state().goals, "g1").fields(), expected);
}

TEST_F(GoalAndPlanCommandsTest, NewPlansCheckInWhenTheirTimingSays) {
  struct Case {
    std::vector<std::string> options;
    std::string checkIn;  // UTC
    double window;        // seconds from check-in to expiry
    PlanKind kind;
  };
  const std::vector<Case> cases{
      {{}, "2026-03-12T08:00:00Z", 172800, PlanKind::spend},                                  // tomorrow 9:00 Berlin
      {{"--check-in", "laterToday"}, "2026-03-11T14:00:00Z", 129600, PlanKind::spend},        // four hours on
      {{"--check-in", "2026-03-11T11:02"}, "2026-03-11T10:05:00Z", 259200, PlanKind::spend},  // not before 5 min
      {{"--thinking", "threeDays"}, "2026-03-14T08:00:00Z", 86400, PlanKind::thinking},
      {{"--thinking", "oneMonth"}, "2026-04-10T07:00:00Z", 86400, PlanKind::thinking},  // 30 days, summer time
  };
  for (const Case& each : cases) {
    std::vector<std::string> words{"plan", "add", "Shoes", "80"};
    words.insert(words.end(), each.options.begin(), each.options.end());
    std::string made = id(words);
    documents::PersistedState state = host.state();
    const Plan& plan = find(state.plans, made);
    absl::Time expected;
    std::string error;
    ASSERT_TRUE(absl::ParseTime(absl::RFC3339_full, each.checkIn, &expected, &error));
    EXPECT_EQ(plan.checkInAt, Instant::fromTime(expected)) << each.checkIn;
    EXPECT_EQ(plan.expiresAt - plan.checkInAt, each.window) << each.checkIn;
    EXPECT_EQ(plan.kind, each.kind);
  }
}

TEST_F(GoalAndPlanCommandsTest, ASkippedPlanBecomesADiffCreditedToItsGoal) {
  std::string goal = id({"goal", "add", "Bike", "300"});
  std::string plan = id({"plan", "add", "Shoes", "80", "--goal", goal, "--category", "clothes"});
  host.succeed({"--now", "2026-03-12T09:00:00Z", "plan", "answer", plan, "skipped"});
  documents::PersistedState state = host.state();
  const Plan& answered = find(state.plans, plan);
  ASSERT_TRUE(answered.answeredAt.has_value());
  ASSERT_TRUE(answered.decisionId.has_value());
  const Decision& diff = find(state.decisions, *answered.decisionId);
  EXPECT_EQ(diff.kind(), DecisionKind::skipped);
  EXPECT_EQ(diff.diffCents().cents, 8000);
  EXPECT_EQ(diff.categoryKey(), "clothes");
  EXPECT_EQ(find(state.goals, goal).allocatedCents().cents, 8000);
  ASSERT_EQ(state.allocations.size(), 1U);
  EXPECT_EQ(state.allocations[0].decisionId(), diff.id());
  HostOutcome again = host.run({"plan", "answer", plan, "bought"});
  EXPECT_EQ(again.err, "sparefold: id: plan \"" + plan + "\" is answered already\n");
}

TEST_F(GoalAndPlanCommandsTest, ABoughtPlanLogsOnlyWhatWasNotSpent) {
  std::string asPlanned = id({"plan", "add", "Shoes", "80"});
  std::string forLess = id({"plan", "add", "Coat", "120"});
  host.succeed({"plan", "answer", asPlanned, "bought"});
  host.succeed({"plan", "answer", forLess, "bought", "--actual", "90"});
  documents::PersistedState state = host.state();
  EXPECT_FALSE(find(state.plans, asPlanned).decisionId.has_value());
  const Decision& diff = find(state.decisions, find(state.plans, forLess).decisionId.value());
  EXPECT_EQ(diff.kind(), DecisionKind::spentLess);
  EXPECT_EQ(diff.diffCents().cents, 3000);
  EXPECT_EQ(state.decisions.size(), 1U);
}

TEST_F(GoalAndPlanCommandsTest, SnoozingFollowsTheChoicesOfferedAtTheCheckIn) {
  std::string plan = id({"plan", "add", "Shoes", "80", "--check-in", "laterToday"});  // due 15:00 Berlin
  HostOutcome early = host.run({"--now", now, "plan", "snooze", plan, "inOneHour"});
  EXPECT_EQ(early.err, "sparefold: id: plan \"" + plan + "\" is not waiting for its check-in\n");
  HostOutcome evening = host.run({"--now", "2026-03-11T16:30:00Z", "plan", "snooze", plan, "thisEvening"});
  EXPECT_EQ(evening.err, "sparefold: choice: thisEvening is not offered now\n");  // 17:30 in Berlin
  host.succeed({"--now", "2026-03-11T14:30:00Z", "plan", "snooze", plan, "thisEvening"});
  documents::PersistedState state = host.state();
  const Plan& snoozed = find(state.plans, plan);
  EXPECT_EQ(snoozed.checkInAt, Instant::fromTime(absl::FromUnixSeconds(1773248400)));  // 18:00 Berlin
  EXPECT_EQ(PlanState::of(snoozed, Instant::fromTime(absl::FromUnixSeconds(1773246600))), PlanState::scheduled);
}

}  // namespace
}  // namespace sparefold::testing
