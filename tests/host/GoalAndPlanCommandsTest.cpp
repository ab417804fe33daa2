/*
 * Runs the goal and plan commands through a host process under a fixed clock and checks the stored
 * state, the voice document, the widget ledger and the exact messages. Most tests add records by
 * command, keep the returned ids and look the records up again in a freshly read state. A few
 * write state.json directly to fill fields or reach a status that is awkward to get by command.
 * Goals, credits, plans and decisions are tied by id, so many checks follow one action across
 * several of these lists. Times passed to the commands are UTC, while check-ins are reckoned in
 * Berlin time.
 */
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

  // The clock can be overridden for one call, which lets a test create a record in the past.
  std::string id(std::vector<std::string> words, const std::string& at = now) {
    words.insert(words.begin(), {"--now", at});
    return host.idOf(words);
  }

  // Returns a reference into the given vector, so a caller that keeps it must hold the state in a
  // variable; using it within a single expression on a temporary state is fine. A missing record
  // throws, which fails the test instead of handing back a null to check.
  template <class Record>
  static const Record& find(const std::vector<Record>& records, const std::string& wanted) {
    for (const Record& each : records) {
      // Goals, decisions and allocations offer id() while plans have a plain id field; the branch
      // is chosen at compile time for each record type.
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
  // A real 40 by 30 PNG is drawn, because the command looks at the content of the picture and not
  // just its name.
  platform::CairoSurfaceHandle surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, 40, 30));
  ASSERT_EQ(cairo_surface_write_to_png(surface.get(), picked.c_str()), CAIRO_STATUS_SUCCESS);
  std::string goal = id(
      {"goal", "add", "Kyoto in spring", "1,200", "--photo", picked.string(), "--dark-text", "--date", "2027-04-01"});
  documents::PersistedState state = host.state();
  const Goal& stored = find(state.goals, goal);
  // The stored reference is a bare file name made from the goal's id, not the path that was
  // picked, so it has to be resolved against the GoalPhotos folder below.
  EXPECT_EQ(stored.photoRef(), goal + ".png");
  EXPECT_EQ(stored.photoTextColor(), GoalPhotoTextColor::dark);
  EXPECT_EQ(stored.targetCents().cents, 120000);
  auto file = platform::PhotoThumbnail::file(host.dataDir() / "GoalPhotos", *stored.photoRef());
  ASSERT_TRUE(file.has_value());
  EXPECT_TRUE(platform::PhotoThumbnail::load(*file, 600).has_value());
  // The whole document is compared, so an extra or missing field fails too. The target date given
  // above does not appear in it.
  EXPECT_EQ(
      host.file("voice.json"),
      R"({"week":"No Diffs logged yet this week.","goals":[{"id":")" + goal +
          R"(","name":"Kyoto in spring","line":"Kyoto in spring: $0.00 of $1,200.00 saved, 0 percent.","photoRef":")" +
          goal + R"(.png","darkText":true,"fraction":0.0}])" + weekKey + "}");

  // The name ends in .png but the content is text, so a check of the extension alone would let it
  // through.
  std::filesystem::path notAPicture = host.root() / "notes.png";
  // The temporary stream closes at the end of this statement, so the text is on disk before the
  // command reads it.
  std::ofstream(notAPicture) << "just text";
  HostOutcome refused = host.run({"goal", "add", "Bike", "300", "--photo", notAPicture.string()});
  EXPECT_EQ(refused.status, 1);
  EXPECT_TRUE(refused.err.starts_with("sparefold: photo: ")) << refused.err;
  // Only the first goal is there: the refused photo kept the whole goal from being added.
  EXPECT_EQ(host.state().goals.size(), 1U);
}

TEST_F(GoalAndPlanCommandsTest, ADiffCreditsGoalsUpToWhatItKeptAndNoFurther) {
  std::string goal = id({"goal", "add", "Bike", "300"});
  std::string other = id({"goal", "add", "Trip", "500"});
  // Without --actual the full 20 dollars count as kept, which is the most that credits tied to
  // this Diff may add up to.
  std::string diff = id({"log", "20"});
  host.succeed({"goal", "allocate", goal, "15", "--decision", diff});
  host.succeed({"goal", "allocate", other, "5", "--decision", diff, "--transfer", "bank-77"});
  // The limit is shared by all goals: 15 to Bike and 5 to Trip use up the 20, so even one cent
  // more is refused.
  HostOutcome over = host.run({"goal", "allocate", goal, "0.01", "--decision", diff});
  EXPECT_EQ(over.status, 1);
  EXPECT_TRUE(over.err.starts_with("sparefold: amount: more than Diff")) << over.err;
  host.succeed({"goal", "allocate", goal, "100"});  // money tied to no Diff has no limit here
  documents::PersistedState state = host.state();
  // Bike holds the 15 from the Diff plus the free 100, so 11500 cents. The refused cent left no
  // trace.
  EXPECT_EQ(find(state.goals, goal).allocatedCents().cents, 11500);
  EXPECT_EQ(find(state.goals, other).allocatedCents().cents, 500);
  ASSERT_EQ(state.allocations.size(), 3U);
  // The command did not pass --banked; giving a transfer id is enough to mark the credit as
  // banked.
  EXPECT_EQ(state.allocations[1].mode(), AllocationMode::banked);
  EXPECT_EQ(state.allocations[1].externalTransferId(), "bank-77");
  // 115 / 300 is 0.38333 and so on, shown as 38 percent. The search text stops after five decimals
  // and leaves the remaining digits open.
  EXPECT_NE(host.file("voice.json")
                ->find(R"("line":"Bike: $115.00 of $300.00 saved, 38 percent.","darkText":false,"fraction":0.38333)"),
            std::string::npos);
}

TEST_F(GoalAndPlanCommandsTest, AnArchivedGoalLeavesTheWidgetsAndTheVoiceDocumentAndTakesNoCredit) {
  std::string goal = id({"goal", "add", "Bike", "300"});
  host.succeed({"goal", "archive", goal});
  documents::PersistedState state = host.state();
  // The goal is still in the stored state with a new status; only the widget and voice views built
  // from it leave it out.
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
  // Every field is filled with a value of its own, so one lost or reset on the way through the
  // command shows up in the comparison of whole Fields. The goal starts as achieved, which shows
  // that archiving is not limited to active goals.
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

TEST_F(GoalAndPlanCommandsTest, EveryCommandTakingAGoalTakesItsIdOrItsUniqueName) {
  std::string bike = id({"goal", "add", "Bike", "300"});
  std::string trip = id({"goal", "add", "Trip", "500"});
  std::string otherTrip = id({"goal", "add", "Trip", "200"});
  // This goal's name is the text of Bike's id, so the same word matches one goal by id and another
  // by name.
  std::string namedLikeAnId = id({"goal", "add", bike, "100"});  // a name never hides another goal's id
  std::string diff = id({"log", "20"});
  std::string plan = id({"plan", "add", "Coat", "90"});
  // The candidates are listed in the order they were added, each with its status, and the message
  // has to match in full.
  const std::string ambiguous =
      "sparefold: goal: \"Trip\" names 2 goals: " + trip + " (active), " + otherTrip + " (active); give its id\n";
  const std::string unknown = "sparefold: goal: no goal has the id or name \"Boat\"\n";
  struct Case {
    std::vector<std::string> words;
    std::string err;  // empty: it succeeds
  };
  // The cases run in order on one ledger. Those that succeed credit Bike with 5 and 1 dollars, by
  // name and by id; the ambiguous or unknown ones must change nothing.
  const std::vector<Case> cases{
      {{"goal", "allocate", "Bike", "5", "--decision", diff}, ""},
      {{"goal", "allocate", "Trip", "5"}, ambiguous},
      {{"goal", "allocate", "Boat", "5"}, unknown},
      {{"goal", "allocate", bike, "1"}, ""},
      {{"goal", "archive", "Trip"}, ambiguous},
      {{"goal", "rename", "Boat", "Yacht"}, unknown},
      {{"goal", "delete", "Trip"}, ambiguous},
      {{"plan", "add", "Shoes", "80", "--goal", "Trip"}, ambiguous},
      {{"plan", "add", "Shoes", "80", "--goal", "Boat"}, unknown},
      {{"plan", "answer", plan, "skipped", "--goal", "Trip"}, ambiguous},
  };
  for (const Case& each : cases) {
    // Read anew for each case, because the successful ones change the file.
    std::optional<std::string> before = host.file("state.json");
    std::vector<std::string> words{"--now", now};
    words.insert(words.end(), each.words.begin(), each.words.end());
    HostOutcome outcome = host.run(words);
    EXPECT_EQ(outcome.err, each.err) << each.words[0] << ' ' << each.words[1] << ' ' << each.words[2];
    EXPECT_EQ(outcome.status, each.err.empty() ? 0 : 1);
    if (!each.err.empty()) {
      EXPECT_EQ(host.file("state.json"), before) << "nothing written";
    }
  }
  documents::PersistedState state = host.state();
  // 500 + 100 = 600 cents, both on Bike. The goal whose name equals Bike's id got nothing, so an
  // id match goes before a name match.
  EXPECT_EQ(find(state.goals, bike).allocatedCents().cents, 600);
  EXPECT_EQ(find(state.goals, namedLikeAnId).allocatedCents().cents, 0);

  // The name is stored as the goal's id, so a later rename or a namesake changes nothing.
  host.succeed({"--now", now, "goal", "rename", otherTrip, "Weekend away"});
  std::string shoes = id({"plan", "add", "Shoes", "80", "--goal", "Trip"});
  EXPECT_EQ(find(host.state().plans, shoes).goalId, trip);
  // The plan was made without a goal, so the one named in the answer receives the whole 90
  // dollars. The earlier ambiguous answer must have left the plan open for this to work.
  host.succeed({"--now", "2026-03-12T09:00:00Z", "plan", "answer", plan, "skipped", "--goal", "Weekend away"});
  state = host.state();
  EXPECT_EQ(find(state.goals, otherTrip).allocatedCents().cents, 9000);
  host.succeed({"--now", now, "goal", "archive", "Trip"});
  EXPECT_EQ(find(host.state().goals, trip).status(), GoalStatus::archived);
  // An archived goal is still found by its name, so the message says it is archived and not that
  // it is unknown.
  EXPECT_EQ(host.run({"goal", "allocate", "Trip", "1"}).err, "sparefold: goal: goal \"" + trip + "\" is archived\n");
}

TEST_F(GoalAndPlanCommandsTest, RenamingChangesOnlyTheGoalsNameAndTheVoiceDocumentFollows) {
  const Goal::Fields everyField{.id = "g1",
                                .name = "Bike",
                                .targetCents = Money{90000},
                                .allocatedCents = Money{2000},
                                .photoRef = "g1.jpg",
                                .targetDate = Instant{810000000},
                                .photoTextColor = GoalPhotoTextColor::dark};
  // Written directly, so the goal has a photo reference without any picture having to exist.
  host.writeFile("state.json", json::encode(documents::PersistedState{.goals = {Goal::restoring(everyField)}}).value());
  EXPECT_EQ(host.succeed({"--now", now, "goal", "rename", "Bike", "Road bike"}),
            "Renamed goal g1: Bike is now Road bike\n");
  Goal::Fields expected = everyField;
  expected.name = "Road bike";
  EXPECT_EQ(find(host.state().goals, "g1").fields(), expected);
  // 2000 of 90000 cents read as $20.00 of $900.00; the new name has to appear both as the name and
  // inside the sentence.
  EXPECT_NE(host.file("voice.json")->find(R"("name":"Road bike","line":"Road bike: $20.00 of $900.00 saved)"),
            std::string::npos)
      << *host.file("voice.json");
  // A name of blanks alone counts as empty.
  HostOutcome empty = host.run({"goal", "rename", "g1", " "});
  EXPECT_EQ(empty.err, "sparefold: name: must not be empty\n");
  // This takes back the rename to Road bike: the refused command in between did not become a step
  // of its own to undo.
  host.succeed({"--now", now, "undo"});
  EXPECT_EQ(find(host.state().goals, "g1").name(), "Bike");
}

TEST_F(GoalAndPlanCommandsTest, DeletingAGoalTakesItsCreditsOnlyWithYesAndTheDiffsCanBeCreditedAgain) {
  std::string empty = id({"goal", "add", "Spare", "50"});
  // A goal without credits needs no --yes.
  EXPECT_EQ(host.succeed({"--now", now, "goal", "delete", "Spare"}), "Deleted goal " + empty + ": Spare\n");
  std::string bike = id({"goal", "add", "Bike", "300"});
  std::string trip = id({"goal", "add", "Trip", "500"});
  std::string diff = id({"log", "20"});
  // Bike ends up with two credits, 15 from the Diff and 100 tied to nothing, which make the
  // $115.00 in the messages. Trip takes the last 5 of the Diff's 20.
  host.succeed({"--now", now, "goal", "allocate", "Bike", "15", "--decision", diff});
  host.succeed({"--now", now, "goal", "allocate", "Bike", "100"});
  host.succeed({"--now", now, "goal", "allocate", "Trip", "5", "--decision", diff});
  // Two plans name Bike, one still waiting and one answered. Only the waiting one is detached on
  // deletion, hence the single plan in the message.
  std::string waiting = id({"plan", "add", "Shoes", "80", "--goal", "Bike"});
  std::string answered = id({"plan", "add", "Coat", "90", "--goal", "Bike"});
  host.succeed({"--now", "2026-03-12T09:00:00Z", "plan", "answer", answered, "bought"});

  std::optional<std::string> before = host.file("state.json");
  HostOutcome refused = host.run({"--now", now, "goal", "delete", "Bike"});
  EXPECT_EQ(refused.status, 1);
  EXPECT_EQ(refused.err, "sparefold: goal: goal \"" + bike +
                             "\" holds $115.00 (2 credits); --yes deletes them with it, \"goal archive\" keeps them\n");
  EXPECT_EQ(host.file("state.json"), before);

  EXPECT_EQ(host.succeed({"--now", now, "goal", "delete", "Bike", "--yes"}),
            "Deleted goal " + bike +
                ": Bike, with its 2 credits ($115.00; the Diffs keep that money); 1 plan no longer credits it\n");
  documents::PersistedState state = host.state();
  ASSERT_EQ(state.goals.size(), 1U);
  EXPECT_EQ(state.goals[0].id(), trip);
  // Both of Bike's credits are gone, and the one to Trip from the same Diff stays.
  ASSERT_EQ(state.allocations.size(), 1U);
  EXPECT_EQ(state.allocations[0].goalId(), trip);
  EXPECT_FALSE(find(state.plans, waiting).goalId.has_value());
  EXPECT_EQ(find(state.plans, answered).goalId, bike) << "an answered plan keeps what it was";
  EXPECT_EQ(host.file("voice.json")->find("Bike"), std::string::npos);

  host.succeed({"--now", now, "undo"});
  // The file matches its earlier text exactly, so the goal, its credits and the waiting plan's
  // link are all back.
  EXPECT_EQ(host.file("state.json"), before);
  EXPECT_NE(host.file("voice.json")->find("Bike"), std::string::npos);

  // What the Diff gave the deleted goal is free again, and no more.
  host.succeed({"--now", now, "goal", "delete", bike, "--yes"});
  // Trip already holds 5 of the Diff's 20, so exactly 15 are free again and the cent after them is
  // refused.
  host.succeed({"--now", now, "goal", "allocate", "Trip", "15", "--decision", diff});
  EXPECT_EQ(host.run({"--now", now, "goal", "allocate", "Trip", "0.01", "--decision", diff}).status, 1);
}

TEST_F(GoalAndPlanCommandsTest, PlansListsTheCheckInsStillToComeSoonestFirst) {
  EXPECT_EQ(host.succeed({"--now", now, "plans"}), "No plans waiting\n");
  std::string later = id({"plan", "add", "Shoes", "80"});                             // tomorrow 9:00
  std::string soon = id({"plan", "add", "Coat", "120", "--check-in", "laterToday"});  // 15:00 today
  std::string thinking = id({"plan", "add", "Camera", "400", "--thinking", "oneWeek"});
  // A repeating plan is a rule with its own id; each occurrence adds @ and the local check-in time
  // to that id.
  std::string repeating = id({"plan", "add", "Lunch", "12", "--check-in", "2026-03-11T12:30", "--every", "weekdays"});
  std::string answered = id({"plan", "add", "Hat", "20"});
  host.succeed({"--now", now, "plan", "answer", answered, "skipped"});
  // Made ten days earlier and due the same day, so its time to answer is long past. It is missing
  // from the plain list and shows up as expired with --all.
  std::string lapsed = id({"plan", "add", "Bag", "30", "--check-in", "laterToday"}, "2026-03-01T10:00:00Z");

  // At 13:00 in Berlin: lunch's first occurrence has come and waits for its answer.
  const std::string at = "2026-03-11T12:00:00Z";
  std::string table = host.succeed({"--now", at, "plans"});
  // Rows are ordered by check-in time, not by when they were added. The Lunch rule and its
  // occurrence share 12:30, and the rule comes first. The answered Hat and the expired Bag are
  // left out.
  EXPECT_EQ(table,
            "Plan     Amount  Kind      State             Check-in          Goal  Id\n"
            "Lunch    $12.00  spend     repeats weekdays  2026-03-11 12:30        " +
                repeating +
                "\n"
                "Lunch    $12.00  spend     waiting           2026-03-11 12:30        " +
                repeating +
                "@2026-03-11T12:30\n"
                "Coat    $120.00  spend     scheduled         2026-03-11 15:00        " +
                soon +
                "\n"
                "Shoes    $80.00  spend     scheduled         2026-03-12 09:00        " +
                later +
                "\n"
                "Camera  $400.00  thinking  scheduled         2026-03-18 09:00        " +
                thinking + "\n");
  // The occurrence in the table is worked out for display; its id is not in the state file yet.
  EXPECT_EQ(host.file("state.json")->find("@2026-03-11"), std::string::npos) << "listing writes nothing";

  std::string all = host.succeed({"--now", at, "plans", "--all"});
  EXPECT_NE(all.find(answered), std::string::npos);
  EXPECT_NE(all.find("expired"), std::string::npos);
  EXPECT_NE(all.find(lapsed), std::string::npos);

  // An ordinary command that writes the ledger stores the due occurrence along with its own
  // change, so the loop below can find it in the state.
  host.succeed({"--now", at, "log", "1"});  // writes the occurrence
  std::vector<Plan> expected;
  // The same order as the table's rows, since the JSON is compared as a whole. Each plan is
  // copied, so nothing points into the temporary state.
  for (const std::string& wanted : {repeating, repeating + "@2026-03-11T12:30", soon, later, thinking}) {
    expected.push_back(find(host.state().plans, wanted));
  }
  EXPECT_EQ(host.succeed({"--json", "--now", at, "plans"}), R"({"plans":)" + json::encode(expected).value() + "}\n");
}

TEST_F(GoalAndPlanCommandsTest, TheOverviewListsTheListingAndEndingCommands) {
  std::string overview = host.succeed({"--help"});
  // The spaces around each name tie the match to an indented entry and to the end of a word, so a
  // mention in running text does not count.
  for (std::string_view listed : {"  plans ", "  goal rename ", "  goal delete ", "  recurring ", "  recurring end "}) {
    EXPECT_NE(overview.find(listed), std::string::npos) << listed;
  }
}

TEST_F(GoalAndPlanCommandsTest, NewPlansCheckInWhenTheirTimingSays) {
  struct Case {
    std::vector<std::string> options;
    std::string checkIn;  // UTC
    double window;        // seconds from check-in to expiry
    PlanKind kind;
  };
  // The time given as 11:02 is Berlin time, two minutes after now, and is pushed to 11:05. The
  // windows are 48, 36 and 72 hours for the spend plans and 24 for the thinking ones. Nine o'clock
  // in Berlin is 08:00 UTC in March but 07:00 on 10 April, so the thirty days are counted by the
  // calendar and not as fixed seconds.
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
    // The ledger gathers one more Shoes plan with each case, so the plan is looked up by its id
    // and not by its name.
    std::string made = id(words);
    documents::PersistedState state = host.state();
    const Plan& plan = find(state.plans, made);
    absl::Time expected;
    std::string error;
    ASSERT_TRUE(absl::ParseTime(absl::RFC3339_full, each.checkIn, &expected, &error));
    EXPECT_EQ(plan.checkInAt, Instant::fromTime(expected)) << each.checkIn;
    // Subtracting two instants gives seconds.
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
  // Both optionals are asserted first, because the decision is looked up by dereferencing the
  // second.
  ASSERT_TRUE(answered.answeredAt.has_value());
  ASSERT_TRUE(answered.decisionId.has_value());
  const Decision& diff = find(state.decisions, *answered.decisionId);
  EXPECT_EQ(diff.kind(), DecisionKind::skipped);
  // A skipped plan keeps its full price: 80 dollars become 8000 cents, on the Diff and on the goal
  // alike.
  EXPECT_EQ(diff.diffCents().cents, 8000);
  EXPECT_EQ(diff.categoryKey(), "clothes");
  EXPECT_EQ(find(state.goals, goal).allocatedCents().cents, 8000);
  ASSERT_EQ(state.allocations.size(), 1U);
  // The credit is tied to the new Diff, so it counts against what that Diff kept.
  EXPECT_EQ(state.allocations[0].decisionId(), diff.id());
  // An answer is final; changing skipped to bought would contradict the Diff and the credit
  // already written.
  HostOutcome again = host.run({"plan", "answer", plan, "bought"});
  EXPECT_EQ(again.err, "sparefold: id: plan \"" + plan + "\" is answered already\n");
}

TEST_F(GoalAndPlanCommandsTest, ABoughtPlanLogsOnlyWhatWasNotSpent) {
  std::string asPlanned = id({"plan", "add", "Shoes", "80"});
  std::string forLess = id({"plan", "add", "Coat", "120"});
  // Bought at the planned price, so nothing was kept and no decision is made.
  host.succeed({"plan", "answer", asPlanned, "bought"});
  host.succeed({"plan", "answer", forLess, "bought", "--actual", "90"});
  documents::PersistedState state = host.state();
  EXPECT_FALSE(find(state.plans, asPlanned).decisionId.has_value());
  const Decision& diff = find(state.decisions, find(state.plans, forLess).decisionId.value());
  EXPECT_EQ(diff.kind(), DecisionKind::spentLess);
  // 120 planned less 90 paid leaves 30 dollars. It is the only decision in the ledger, which the
  // count below confirms.
  EXPECT_EQ(diff.diffCents().cents, 3000);
  EXPECT_EQ(state.decisions.size(), 1U);
}

TEST_F(GoalAndPlanCommandsTest, SnoozingFollowsTheChoicesOfferedAtTheCheckIn) {
  std::string plan = id({"plan", "add", "Shoes", "80", "--check-in", "laterToday"});  // due 15:00 Berlin
  // At 11:00 in Berlin the check-in is four hours away, and a plan can be snoozed only once it is
  // due.
  HostOutcome early = host.run({"--now", now, "plan", "snooze", plan, "inOneHour"});
  EXPECT_EQ(early.err, "sparefold: id: plan \"" + plan + "\" is not waiting for its check-in\n");
  HostOutcome evening = host.run({"--now", "2026-03-11T16:30:00Z", "plan", "snooze", plan, "thisEvening"});
  EXPECT_EQ(evening.err, "sparefold: choice: thisEvening is not offered now\n");  // 17:30 in Berlin
  // The clock goes back an hour from the last try, to 15:30 in Berlin. That works because the two
  // refused commands left the plan as it was.
  host.succeed({"--now", "2026-03-11T14:30:00Z", "plan", "snooze", plan, "thisEvening"});
  documents::PersistedState state = host.state();
  const Plan& snoozed = find(state.plans, plan);
  EXPECT_EQ(snoozed.checkInAt, Instant::fromTime(absl::FromUnixSeconds(1773248400)));  // 18:00 Berlin
  // Half an hour before the new check-in, at 17:30 in Berlin, the plan counts as scheduled again
  // and no longer as waiting.
  EXPECT_EQ(PlanState::of(snoozed, Instant::fromTime(absl::FromUnixSeconds(1773246600))), PlanState::scheduled);
}

}  // namespace
}  // namespace sparefold::testing
