/*
 * Fills in the form as a user would, saves it into a temporary copy of the fixture ledger and
 * reads the folder back through the ledger's own store. A save yields either the written Diff,
 * whose id finds it again in the document, or an error naming one field. After a refusal the tests
 * also compare the document's bytes and the folder's file names, so a partial write would show.
 */
#include "sparefold/app/LogADiffForm.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "sparefold/documents/LockFile.h"
#include "sparefold/host/FolderLock.h"
#include "sparefold/host/LedgerStore.h"
#include "tests/documents/StateTestSupport.h"
#include "tests/host/reports/ReportTestSupport.h"

// The Diff the Log a Diff dialog writes for what was typed into it, read back from the ledger folder.

namespace sparefold {
namespace {

namespace fs = std::filesystem;
using app::LogADiffForm;
using Kind = LogADiffForm::Kind;

// This is 13:00 in Berlin, so a Diff with no day typed in falls on 2026-12-16.
const Instant now = testing::utc(2026, 12, 16, 12);
// This has to be the id of a goal in the fixture: the credit test dereferences the goal it finds
// without checking.
constexpr const char* kyoto = "0B7E4A2C-9D1F-4C3B-8A6E-5F2D1C0B9A01";

class AppLogADiffForm : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() / ("app-log-a-diff-" + std::to_string(getpid()));
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    std::ofstream(folder_ / "state.json", std::ios::binary) << testing::stateFixture("native-state.json");
  }
  void TearDown() override { fs::remove_all(folder_); }

  // No unlocked passcode is set here, so this is a window that was opened without one; the lock
  // test adds it to its own copy.
  [[nodiscard]] LogADiffForm::Ledger ledger() const {
    return {.folder = folder_, .preferencesFile = folder_ / "suite.json", .now = now, .calendar = testing::berlin()};
  }
  [[nodiscard]] documents::PersistedState written() const {
    auto document = host::LedgerStore(folder_).read();
    // A failed read marks the test as failed but goes on with an empty state, since an ASSERT
    // cannot return from a function that has a value to give.
    EXPECT_TRUE(document) << document.error().message;
    return document ? document->state : documents::PersistedState{};
  }
  // The documents in the folder; the folder's lock is left behind by every change, written or not.
  [[nodiscard]] std::vector<std::string> documentNames() const {
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder_)) {
      if (entry.path().filename() != host::FolderLock::fileName) names.push_back(entry.path().filename());
    }
    // A directory is listed in no particular order, so the names are sorted before they are
    // compared.
    std::ranges::sort(names);
    return names;
  }
  [[nodiscard]] std::string documentBytes() const {
    std::ifstream file(folder_ / "state.json", std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  }

  fs::path folder_;
};

// The form doubles as part of the expectation: its category, label and note must come back as
// typed.
struct Written {
  LogADiffForm form;
  DecisionKind kind;
  Money baseline;
  Money actual;
  std::string dayKey;
};

TEST_F(AppLogADiffForm, WritesTheDiffTypedIntoEachKind) {
  const std::vector<Written> cases{
      {{.amount = "12.50", .category = "coffee", .label = "Oat latte", .note = "walked past", .confidence = "likely"},
       DecisionKind::skipped,
       Money{1250},
       Money{0},
       "2026-12-16"},
      {{.amount = "1,234.50", .kind = Kind::spentLess, .actual = "1,000"},
       DecisionKind::spentLess,
       Money{123450},
       Money{100000},
       "2026-12-16"},
      {{.amount = "6", .kind = Kind::swapped, .actual = "2.50", .consideredName = "Taxi", .chosenName = "Bus"},
       DecisionKind::swapped,
       Money{600},
       Money{250},
       "2026-12-16"},
      {{.amount = "3", .at = "2026-12-14"}, DecisionKind::skipped, Money{300}, Money{0}, "2026-12-14"},
      // The actual amount of another kind is not what was spent.
      {{.amount = "4", .actual = "1"}, DecisionKind::skipped, Money{400}, Money{0}, "2026-12-16"},
  };
  // The cases add to one ledger without a reset, so each Diff is looked up by the id its save
  // returned. For "1,234.50" with "1,000" spent, the baseline is 123450 cents, the actual 100000
  // and the Diff 23450.
  for (const Written& expected : cases) {
    SCOPED_TRACE(expected.form.amount);
    auto saved = expected.form.save(ledger());
    ASSERT_TRUE(saved) << saved.error().field << ": " << saved.error().problem;
    const documents::PersistedState state = written();
    auto found = std::ranges::find(state.decisions, saved->id(), &Decision::id);
    ASSERT_NE(found, state.decisions.end());
    EXPECT_EQ(found->kind(), expected.kind);
    EXPECT_EQ(found->baselineCents(), expected.baseline);
    EXPECT_EQ(found->actualCents(), expected.actual);
    EXPECT_EQ(found->diffCents(), expected.baseline - expected.actual);
    EXPECT_EQ(found->dayKey().value(), expected.dayKey);
    EXPECT_EQ(found->categoryKey(), expected.form.category);
    // A Diff without a label or a note counts as equal to a field left blank.
    EXPECT_EQ(found->label().value_or(""), expected.form.label);
    EXPECT_EQ(found->note().value_or(""), expected.form.note);
  }
  // A successful save also leaves this file, which SetUp does not create.
  EXPECT_TRUE(fs::exists(folder_ / "voice.json"));
}

TEST_F(AppLogADiffForm, KeepsTheSwapsTwoOptionsAndTheConfidence) {
  auto saved = LogADiffForm{.amount = "6.00",
                            .kind = Kind::swapped,
                            .actual = "2.50",
                            .consideredName = "Taxi",
                            .chosenName = "Bus",
                            .confidence = "certain"}
                   .save(ledger());
  ASSERT_TRUE(saved) << saved.error().problem;
  ASSERT_EQ(saved->options().size(), 2U);
  // The option turned down comes first, with the amount typed, and the chosen one second, with
  // what was spent.
  EXPECT_EQ(saved->options()[0].label, "Taxi");
  EXPECT_EQ(saved->options()[0].amountCents, Money{600});
  EXPECT_EQ(saved->options()[1].label, "Bus");
  EXPECT_EQ(saved->options()[1].amountCents, Money{250});
  EXPECT_EQ(saved->confidence(), Confidence::certain);
}

TEST_F(AppLogADiffForm, CreditsTheGoalWithAllTheDiffKept) {
  const documents::PersistedState original = written();
  // Taken before the save, so the goal's total can be checked as a rise of exactly $9.75.
  const Money before = std::ranges::find(original.goals, std::string(kyoto), &Goal::id)->allocatedCents();
  auto saved = LogADiffForm{.amount = "9.75", .goalId = kyoto}.save(ledger());
  ASSERT_TRUE(saved) << saved.error().problem;
  const documents::PersistedState state = written();
  auto allocation = std::ranges::find(state.allocations, std::optional(saved->id()), &Allocation::decisionId);
  ASSERT_NE(allocation, state.allocations.end());
  EXPECT_EQ(allocation->goalId(), kyoto);
  // Nothing was spent on a skipped Diff, so the whole 975 cents go to the goal.
  EXPECT_EQ(allocation->amountCents(), Money{975});
  EXPECT_EQ(std::ranges::find(state.goals, std::string(kyoto), &Goal::id)->allocatedCents(), before + Money{975});
}

struct Refused {
  LogADiffForm form;
  std::string field;
  std::string problem;  // empty: only the field is checked
};

TEST_F(AppLogADiffForm, RefusesEachFieldAndWritesNothing) {
  // The field named is not always the form member's name. A swap lacking one of its two names is
  // refused as "swap". Its actual amount is refused as "to" if it cannot be read, but as "actual"
  // if it reads well and is too high, as with 8 against 6.
  const std::vector<Refused> cases{
      {{.amount = ""}, "amount", ""},
      {{.amount = "-3"}, "amount", ""},
      {{.amount = "twelve"}, "amount", ""},
      {{.amount = "0"}, "amount", "must be more than zero"},
      {{.amount = "12", .kind = Kind::spentLess, .actual = "20"},
       "actual",
       "must be below the amount, or nothing was kept"},
      {{.amount = "12", .kind = Kind::spentLess, .actual = "a lot"}, "actual", ""},
      {{.amount = "6", .kind = Kind::swapped, .actual = "2", .chosenName = "Bus"}, "swap", ""},
      {{.amount = "6", .kind = Kind::swapped, .actual = "two", .consideredName = "Taxi", .chosenName = "Bus"},
       "to",
       ""},
      {{.amount = "6", .kind = Kind::swapped, .actual = "8", .consideredName = "Taxi", .chosenName = "Bus"},
       "actual",
       "must be below the amount, or nothing was kept"},
      {{.amount = "5", .confidence = "maybe"}, "confidence", ""},
      {{.amount = "5", .at = "soon"}, "at", ""},
      {{.amount = "5", .goalId = "no-such-goal"}, "goal", ""},
  };
  // Read once for all cases, since none of them may change the document.
  const std::string before = documentBytes();
  for (const Refused& expected : cases) {
    SCOPED_TRACE(expected.form.amount + " " + expected.field);
    auto saved = expected.form.save(ledger());
    ASSERT_FALSE(saved);
    EXPECT_EQ(saved.error().field, expected.field);
    if (expected.problem.empty()) {
      EXPECT_FALSE(saved.error().problem.empty());
    } else {
      EXPECT_EQ(saved.error().problem, expected.problem);
    }
    EXPECT_EQ(documentBytes(), before);
    // No voice.json, undo step or half-written file may remain either.
    EXPECT_EQ(documentNames(), std::vector<std::string>{"state.json"});
  }
}

// While the lock is on, only a window opened with the passcode for the lock as it is now writes: one
// opened before the lock came on, or before its passcode changed, writes nothing.
TEST_F(AppLogADiffForm, WritesWhileTheLockIsOnOnlyFromTheWindowItsPasscodeOpened) {
  const documents::LockFile lock{.lockEnabled = true, .hashBase64 = "c2FsdA=="};
  // Differs from the lock in the folder only in its hash, as after a change of passcode.
  const documents::LockFile earlierLock{.lockEnabled = true, .hashBase64 = "b2xkIHNhbHQ="};
  std::ofstream(folder_ / "lock.json", std::ios::binary) << lock.encode();
  // The case that writes has to stay last: a save adds files to the folder, and the refused cases
  // expect only the lock and the ledger there.
  const struct {
    std::optional<documents::LockFile> unlockedWith;
    bool writes;
  } cases[] = {{std::nullopt, false}, {earlierLock, false}, {lock, true}};
  for (const auto& c : cases) {
    const std::string before = documentBytes();
    LogADiffForm::Ledger opened = ledger();
    opened.unlockedWith = c.unlockedWith;
    auto saved = LogADiffForm{.amount = "5"}.save(opened);
    if (c.writes) {
      ASSERT_TRUE(saved) << saved.error().problem;
      EXPECT_EQ(written().decisions.back().id(), saved->id());
      continue;
    }
    ASSERT_FALSE(saved);
    // The refusal concerns no typed field, so it is reported against the ledger as a whole.
    EXPECT_EQ(saved.error(),
              (LogADiffForm::FieldError{.field = "ledger", .problem = "Sparefold is locked, so nothing was written"}));
    EXPECT_EQ(documentBytes(), before);
    EXPECT_EQ(documentNames(), (std::vector<std::string>{"lock.json", "state.json"}));
  }
}

TEST_F(AppLogADiffForm, WritesNothingWhereNoLedgerWasStarted) {
  // TearDown still works after this, since removing a folder that is not there is no error.
  fs::remove_all(folder_);
  auto saved = LogADiffForm{.amount = "5"}.save(ledger());
  ASSERT_FALSE(saved);
  EXPECT_EQ(saved.error().field, "data folder");
  // A save must not create the folder, or a mistyped path would quietly start a second ledger.
  EXPECT_FALSE(fs::exists(folder_));
}

}  // namespace
}  // namespace sparefold
