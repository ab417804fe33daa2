/*
 * Tests CheckInsModel in two ways. Plain tests build a state in memory and compare the rows and
 * snoozes derived from it. The fixture's tests make a change with add, answer or snooze in a
 * temporary ledger folder, then read state.json back, so that they judge what reached the disk.
 * Time is handed in as fixed instants counted from `now`: a plan is made at one instant and
 * answered or snoozed at a later one, when its check-in is due.
 */
#include "sparefold/app/CheckInsModel.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "sparefold/documents/LockFile.h"
#include "sparefold/host/LedgerStore.h"
#include "tests/documents/StateTestSupport.h"
#include "tests/host/reports/ReportTestSupport.h"

// What the Check-ins page shows of a ledger's plans, and the answers, snoozes and new plans it writes
// to a ledger folder through the terminal's own code.

namespace sparefold {
namespace {

namespace fs = std::filesystem;
using app::CheckInsModel;
using State = CheckInsModel::State;

const Instant now = testing::utc(2026, 12, 16, 12);  // 13:00 in Berlin

// A plan of $80.00 that expires one day after its check-in, so a check-in two days in the past
// makes a plan that has already expired.
Plan planned(std::string id, std::string label, Instant checkInAt, PlanKind kind = PlanKind::spend) {
  return Plan{.id = std::move(id),
              .label = std::move(label),
              .plannedCents = Money{8000},
              .checkInAt = checkInAt,
              .expiresAt = checkInAt + 86400,
              .kind = kind};
}

// Keeps the model's order, so comparing the names also checks the order in which the snoozes are
// offered.
std::vector<std::string> snoozeNames(const CheckInsModel& model) {
  std::vector<std::string> names;
  names.reserve(model.snoozes.size());
  for (const CheckInsModel::Snooze& snooze : model.snoozes) names.push_back(snooze.choice);
  return names;
}

TEST(AppCheckInsModel, ListsTheWaitingThenTheScheduledWithTheirCountdownThenTheRepeating) {
  documents::PersistedState state;
  // Its check-in was two hours ago and it expires in 22 hours, so it is the answer, not its age,
  // that keeps it out of the rows.
  Plan answered = planned("answered", "Team dinner", now + -7200);
  answered.answeredAt = now + -3600;
  // Its check-in in 10 minutes comes before that of "soon" in 12, yet its row is expected last:
  // repeating plans follow the scheduled ones whatever their time.
  Plan repeating = planned("market", "Saturday market", now + 600);
  repeating.recurrence = *Recurrence::make(Recurrence::PresetDraft{
      .preset = RecurrencePreset::weekly, .startDate = *DayKey::parse("2026-12-19"), .timeOfDayMinutes = 600});
  // Listed out of order on purpose: "later" stands before "soon" and "thinking" before "due", so
  // the rows match only if the model sorts by check-in within each group. The 59 seconds over
  // three hours must be dropped, giving "in 3 hours".
  state.plans = {planned("later", "Headphones", now + 3 * 3600 + 59),
                 repeating,
                 planned("lapsed", "Old boots", now + -2 * 86400),
                 answered,
                 planned("thinking", "Bike", now + -600, PlanKind::thinking),
                 planned("due", "Winter boots", now + -3600),
                 planned("soon", "Coffee beans", now + 12 * 60)};
  const CheckInsModel model = CheckInsModel::of(testing::contextOf(state, now));
  // The waiting times are in Berlin time: `now` is 13:00 there, so an hour ago reads 12:00 and ten
  // minutes ago 12:50.
  const std::vector<CheckInsModel::Row> expected{
      {"due", "Winter boots", "$80.00", State::waiting, "Waiting since 2026-12-16 12:00", "Planned spend"},
      {"thinking", "Bike", "$80.00", State::waiting, "Waiting since 2026-12-16 12:50", "Thinking item"},
      {"soon", "Coffee beans", "$80.00", State::scheduled, "in 12 minutes", "Planned spend"},
      {"later", "Headphones", "$80.00", State::scheduled, "in 3 hours", "Planned spend"},
      {"market", "Saturday market", "$80.00", State::repeats, "Repeats weekly", "Planned spend"}};
  EXPECT_EQ(model.rows, expected);
  EXPECT_EQ(model.find("later")->name(), "Headphones, $80.00");
  EXPECT_EQ(model.find("answered"), nullptr);
  EXPECT_EQ(model.find("lapsed"), nullptr);
}

// "This evening" is offered before 17:00 in the user's time zone only.
TEST(AppCheckInsModel, OffersTheSnoozesOfTheMoment) {
  // Berlin is one hour ahead of UTC in December, so the two instants are 16:59 and 17:00 there,
  // the last minute with "thisEvening" and the first without it.
  const struct {
    Instant at;
    std::vector<std::string> snoozes;
  } cases[] = {
      {testing::utc(2026, 12, 16, 15, 59), {"inFifteenMinutes", "inOneHour", "thisEvening", "tomorrowMorning"}},
      {testing::utc(2026, 12, 16, 16), {"inFifteenMinutes", "inOneHour", "tomorrowMorning"}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(snoozeNames(CheckInsModel::of(testing::contextOf({}, c.at))), c.snoozes);
  }
  EXPECT_EQ(CheckInsModel::of(testing::contextOf({}, now)).snoozes.front().caption, "In 15 minutes");
}

// Gives each test a folder of its own with a copy of the stock ledger, and the means to change it
// at a chosen instant and read it back.
class AppCheckInsChanges : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes running side by side out of each other's folder; what an
    // earlier run left under the same name is removed first.
    folder_ = fs::temp_directory_path() / ("app-check-ins-" + std::to_string(getpid()));
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    // The stream is a temporary, so the file is flushed and closed by the end of this statement,
    // before a test reads it.
    std::ofstream(folder_ / "state.json", std::ios::binary) << testing::stateFixture("native-state.json");
  }
  void TearDown() override { fs::remove_all(folder_); }

  // The instant stands in for the clock: passing a later one lets a test act after a check-in has
  // come due.
  [[nodiscard]] app::LogADiffForm::Ledger ledger(Instant at = now) const {
    return {.folder = folder_, .preferencesFile = folder_ / "suite.json", .now = at, .calendar = testing::berlin()};
  }
  [[nodiscard]] documents::PersistedState written() const {
    auto document = host::LedgerStore(folder_).read();
    EXPECT_TRUE(document) << document.error().message;
    // A failed read has already been reported above; the empty state keeps the test from reaching
    // into a missing document.
    return document ? document->state : documents::PersistedState{};
  }
  [[nodiscard]] std::string documentBytes() const {
    std::ifstream file(folder_ / "state.json", std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  }
  // A planned spend of $80.00 checking in four hours from now.
  [[nodiscard]] Plan addHeadphones() const {
    auto plan = CheckInsModel::add(ledger(), {.label = "Headphones", .amount = "80", .checkIn = "laterToday"});
    EXPECT_TRUE(plan) << plan.error().problem;
    return *plan;
  }

  fs::path folder_;
};

TEST_F(AppCheckInsChanges, AnAnswerWritesThePlanAnsweredAndItsDiff) {
  // Of the planned $80.00, skipping keeps the whole 8000 cents and buying for $55 keeps 2500.
  // Buying without saying the price logs no Diff, so none may be found.
  const struct {
    std::string outcome;
    std::optional<std::string> actual;
    std::optional<std::int64_t> keptCents;  // the Diff logged, if any
  } cases[] = {{"skipped", std::nullopt, 8000}, {"bought", "55", 2500}, {"bought", std::nullopt, std::nullopt}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.outcome);
    // The rounds share one ledger, so it gains a plan each time and the checks go by the plan's
    // id.
    const Plan plan = addHeadphones();
    // Five hours on is one hour past the check-in, so the plan is waiting and can be answered.
    const Instant due = now + 5 * 3600;
    ASSERT_EQ(CheckInsModel::of(testing::contextOf(written(), due)).find(plan.id)->state, State::waiting);
    auto answered = CheckInsModel::answer(ledger(due), {.planId = plan.id, .outcome = c.outcome, .actual = c.actual});
    ASSERT_TRUE(answered) << answered.error().problem;
    const documents::PersistedState state = written();
    auto stored = std::ranges::find(state.plans, plan.id, &Plan::id);
    EXPECT_EQ(stored->answeredAt, std::optional(due));
    EXPECT_EQ(CheckInsModel::of(testing::contextOf(state, due)).find(plan.id), nullptr);
    auto diff = std::ranges::find(state.decisions, stored->decisionId, [](const Decision& d) { return d.id(); });
    // A search that ends without a match becomes nullopt, the expected value when no Diff was
    // logged.
    EXPECT_EQ(diff != state.decisions.end() ? std::optional(diff->diffCents().cents) : std::nullopt, c.keptCents);
  }
}

TEST_F(AppCheckInsChanges, ASnoozeMovesTheCheckInOn) {
  const Plan plan = addHeadphones();
  const Instant due = now + 5 * 3600;
  auto snoozed = CheckInsModel::snooze(ledger(due), plan.id, "inOneHour");
  ASSERT_TRUE(snoozed) << snoozed.error().problem;
  const CheckInsModel model = CheckInsModel::of(testing::contextOf(written(), due));
  EXPECT_EQ(model.find(plan.id)->state, State::scheduled);
  // The hour counts from the moment of the snooze. Counted from the old check-in, four hours after
  // `now`, it would end exactly at `due`.
  EXPECT_EQ(model.find(plan.id)->when, "in 1 hour");
}

TEST_F(AppCheckInsChanges, AThinkingItemAndARepeatingPlanAreAddedAsTheTerminalAddsThem) {
  auto thinking = CheckInsModel::add(ledger(), {.label = "Bike", .amount = "1,200", .thinking = "oneWeek"});
  ASSERT_TRUE(thinking) << thinking.error().problem;
  EXPECT_EQ(thinking->kind, PlanKind::thinking);
  // The comma groups thousands: "1,200" is $1,200.00, or 120000 cents.
  EXPECT_EQ(thinking->plannedCents, Money{120000});
  EXPECT_EQ(thinking->checkInAt, testing::utc(2026, 12, 23, 8));  // 9:00 in Berlin, a week on
  auto repeating = CheckInsModel::add(ledger(), {.label = "Market", .amount = "30", .every = "weekly"});
  ASSERT_TRUE(repeating) << repeating.error().problem;
  // Built from the ledger read back, so both plans must have been stored and not merely returned.
  const CheckInsModel model = CheckInsModel::of(testing::contextOf(written(), now));
  EXPECT_EQ(model.find(thinking->id)->kind, "Thinking item");
  EXPECT_EQ(model.find(repeating->id)->when, "Repeats weekly");
}

// Each refusal names the field the page shows it beside, in the words of `sparefold`, and the ledger
// stays byte for byte as it was.
TEST_F(AppCheckInsChanges, RefusalsNameTheirFieldAndWriteNothing) {
  const Plan plan = addHeadphones();
  const std::string answeredId = "7C8D9E0F-1A2B-4C3D-8E4F-5A6B7C8D9E03";
  // The plan checks in four hours after `now`, so at this instant it is due, and a wrong amount is
  // the only thing left to refuse in the first case.
  const Instant due = now + 5 * 3600;
  // This is 18:00 in Berlin with the check-in already due, so the refusal falls on the choice and
  // not on the plan's id.
  const Instant evening = testing::utc(2026, 12, 16, 17);
  const struct {
    std::string what;
    // Held as a function and run in the loop below, after the ledger's bytes have been noted.
    std::function<std::expected<Plan, CheckInsModel::FieldError>()> change;
    std::string field;
  } cases[] = {
      {"a spend typed wrong",
       [&] { return CheckInsModel::answer(ledger(due), {.planId = plan.id, .outcome = "bought", .actual = "lots"}); },
       "actual"},
      {"a plan answered already",
       [&] { return CheckInsModel::answer(ledger(due), {.planId = answeredId, .outcome = "skipped"}); }, "id"},
      {"a snooze before the check-in is due", [&] { return CheckInsModel::snooze(ledger(), plan.id, "inOneHour"); },
       "id"},
      {"this evening after five", [&] { return CheckInsModel::snooze(ledger(evening), plan.id, "thisEvening"); },
       "choice"},
      {"a plan without an amount", [&] { return CheckInsModel::add(ledger(), {.label = "Bag", .amount = ""}); },
       "amount"},
      {"a check-in time not understood",
       [&] { return CheckInsModel::add(ledger(), {.label = "Bag", .amount = "9", .checkIn = "someday"}); }, "check-in"},
      {"a goal not in the ledger",
       [&] { return CheckInsModel::add(ledger(), {.label = "Bag", .amount = "9", .goal = "Moon"}); }, "goal"},
  };
  // Taken after the plan was added, so that its own write is not counted as a change.
  const std::string before = documentBytes();
  for (const auto& c : cases) {
    auto refused = c.change();
    ASSERT_FALSE(refused) << c.what;
    EXPECT_EQ(refused.error().field, c.field) << c.what << ": " << refused.error().problem;
    EXPECT_FALSE(refused.error().problem.empty()) << c.what;
    // Checked in every round, so a case that wrote something is named, not one that follows it.
    EXPECT_EQ(documentBytes(), before) << c.what;
  }
}

TEST_F(AppCheckInsChanges, NothingIsAnsweredWhileTheLockHidesTheLedger) {
  const Plan plan = addHeadphones();
  // The lock goes on only after the plan is stored, so the answer is the first change to meet it.
  std::ofstream(folder_ / "lock.json", std::ios::binary)
      << documents::LockFile{.lockEnabled = true, .hashBase64 = "c2FsdA=="}.encode();
  const std::string before = documentBytes();
  // The check-in is due by then, which leaves the lock as the reason for the refusal.
  auto refused = CheckInsModel::answer(ledger(now + 5 * 3600), {.planId = plan.id, .outcome = "skipped"});
  ASSERT_FALSE(refused);
  // No typed value is at fault here, so the error names the ledger as its field.
  EXPECT_EQ(refused.error(),
            (CheckInsModel::FieldError{.field = "ledger", .problem = "Sparefold is locked, so nothing was written"}));
  EXPECT_EQ(documentBytes(), before);
}

}  // namespace
}  // namespace sparefold
