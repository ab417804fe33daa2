/*
 * Checks that reading the state document yields a state rather than an error. Text is decoded in
 * one of two forms, native or host, both ending in the same PersistedState; what fits neither
 * gives an empty state. The fixture then goes through real files, where a missing, special or
 * oversized file also reads as empty and a document that was read is left as it was.
 */
#include "sparefold/documents/StateDocument.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "sparefold/platform/RegularFile.h"
#include "tests/documents/StateTestSupport.h"

namespace sparefold {
namespace {

using testing::stateFixture;

// The native form wraps amounts in cents objects, keeps the week in a weekKey with its first
// weekday, and counts occurredAt in seconds.
const char* const nativeDecision =
    R"({"id":"d1","occurredAt":739692800.0,"dayKey":"2024-06-10","weekKey":{"isoYear":2024,"isoWeek":24,"firstWeekday":2},)"
    R"("monthKey":"2024-06","kind":"skipped","baselineCents":{"cents":500},"actualCents":{"cents":0},)"
    R"("diffCents":{"cents":500},"baselineSource":"userEstimate","actualSource":"userEntry","options":[]})";

// The same decision in the host form: plain amounts, separate week numbers and no first weekday.
// Both times are one moment: 1718000000000 ms are 1718000000 s since 1970, and less the 978307200
// s up to 2001 that leaves 739692800.
const char* const hostDecision =
    R"({"id":"d1","occurredAtEpochMillis":1718000000000,"dayKey":"2024-06-10","weekYear":2024,"weekOfYear":24,)"
    R"("monthKey":"2024-06","kind":"skipped","baselineCents":500,"actualCents":0,"diffCents":500,)"
    R"("baselineSource":"userEstimate","actualSource":"userEntry"})";

// What each kind of document reads as: the number of decisions, goals and plans, or the empty state.
TEST(StateDocument, EveryFailureEndsInAUsableState) {
  struct Case {
    const char* name;
    std::string document;
    std::size_t decisions, goals, plans;
  };
  // Both are in the host form, with plain cents and, in the plan, times in milliseconds.
  const std::string goal = R"({"id":"g1","name":"Kyoto","targetCents":1000,"allocatedCents":0,"status":"active"})";
  const std::string plan = R"({"id":"p1","label":"Boots","plannedCents":900,"checkInAtMillis":1,"expiresAtMillis":2})";
  // A failing decision costs the whole document, the good decision and the goals beside it
  // included. A failing host goal costs only the goals: 1 decision and 1 plan remain.
  const Case cases[] = {
      {"not JSON", "{\"decisions\":[", 0, 0, 0},
      {"empty bytes", "", 0, 0, 0},
      {"not an object", "[1,2]", 0, 0, 0},
      {"neither form", R"({"ledger":[]})", 0, 0, 0},
      {"a native decision that fails", std::string(R"({"decisions":[)") + nativeDecision + R"(,{"id":"d2"}]})", 0, 0,
       0},
      {"a host decision that fails its record",
       std::string(R"({"decisions":[)") + hostDecision + R"(,{"occurredAtEpochMillis":1}]})", 0, 0, 0},
      {"a host decision lacking its time",
       std::string(R"({"decisions":[)") + hostDecision + R"(,{"id":"d2"}],"goals":[)" + goal + "]}", 0, 0, 0},
      {"a native tracking start blocks the rewrite",
       std::string(R"({"trackingStartedAt":1.0,"decisions":[)") + hostDecision + "]}", 0, 0, 0},
      // No decisions read as the native form already, where the host goals and plans cannot be read.
      {"host goals and plans without decisions",
       std::string(R"({"decisions":[],"goals":[)") + goal + R"(],"plans":[)" + plan + "]}", 0, 0, 0},
      {"a host goal that fails drops goals only",
       std::string(R"({"decisions":[)") + hostDecision + R"(],"goals":[{"id":"g2"}],"plans":[)" + plan + "]}", 1, 0, 1},
      {"a host document", std::string(R"({"decisions":[)") + hostDecision + R"(],"goals":[)" + goal + "]}", 1, 1, 0},
      {"a native document", std::string(R"({"decisions":[)") + nativeDecision + "]}", 1, 0, 0},
  };
  for (const Case& c : cases) {
    documents::PersistedState state = documents::StateDocument::decode(c.document);
    EXPECT_EQ(state.decisions.size(), c.decisions) << c.name;
    EXPECT_EQ(state.goals.size(), c.goals) << c.name;
    EXPECT_EQ(state.plans.size(), c.plans) << c.name;
    // Three zero counts could still hide a leftover such as the tracking start of 1.0, so the
    // whole state is compared with an empty one.
    if (c.decisions + c.goals + c.plans == 0) {
      EXPECT_EQ(state, documents::PersistedState{}) << c.name;
    }
  }
  EXPECT_EQ(
      documents::StateDocument::decode(std::string(R"({"decisions":[)") + hostDecision + "]}").decisions[0].weekKey(),
      (WeekKey{.isoYear = 2024, .isoWeek = 24, .firstWeekday = 1}))
      << "a missing week first weekday is Sunday";
}

// Each test gets a folder named after its process and its own name, emptied first in case an
// earlier run left one.
class StateDocumentFile : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ =
        std::filesystem::temp_directory_path() / ("state-document-" + std::to_string(::getpid()) + "-" +
                                                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }

  // read() is given the folder alone, so this name must be the one it looks for.
  std::filesystem::path document() const { return folder_ / "state.json"; }

  std::filesystem::path folder_;
};

TEST_F(StateDocumentFile, ReadsTheDocumentInTheFolderWithoutTouchingIt) {
  std::ofstream(document()) << stateFixture("native-state.json");
  EXPECT_EQ(documents::StateDocument::read(folder_).decisions.size(), 19u);
  // The host document replaces the native one and needs converting; the time and size checked
  // after the read show that the result is not written back.
  std::ofstream(document()) << stateFixture("host-state.json");
  const auto written = std::filesystem::last_write_time(document());
  EXPECT_EQ(documents::StateDocument::read(folder_).decisions.size(), 19u);
  EXPECT_EQ(std::filesystem::last_write_time(document()), written);
  EXPECT_EQ(testing::stateFixture("host-state.json").size(), std::filesystem::file_size(document()));
}

TEST_F(StateDocumentFile, AFolderWithoutADocumentReadsEmpty) {
  EXPECT_EQ(documents::StateDocument::read(folder_), documents::PersistedState{});
  EXPECT_EQ(documents::StateDocument::read(folder_ / "missing"), documents::PersistedState{});
}

// Only regular files are read: a FIFO in the document's place must not hold the widget up waiting for
// a writer, and a folder or device is no document.
TEST_F(StateDocumentFile, WhatIsNotARegularFileReadsEmpty) {
  // Without the FIFO in place the read would find no file and be empty for another reason, hence
  // the assertion.
  ASSERT_EQ(mkfifo(document().c_str(), 0600), 0);
  EXPECT_EQ(documents::StateDocument::read(folder_), documents::PersistedState{});
  std::filesystem::remove(document());
  std::filesystem::create_directory(document());
  EXPECT_EQ(documents::StateDocument::read(folder_), documents::PersistedState{});
  std::filesystem::remove(document());
  // Read through the link, the device would give zeros without end.
  std::filesystem::create_symlink("/dev/zero", document());
  EXPECT_EQ(documents::StateDocument::read(folder_), documents::PersistedState{});
}

TEST_F(StateDocumentFile, ADocumentLargerThanTheBoundReadsEmpty) {
  std::ofstream(document()) << stateFixture("native-state.json");
  std::filesystem::resize_file(document(), platform::maxDocumentBytes + 1);  // a sparse file: no disk used
  EXPECT_EQ(documents::StateDocument::read(folder_), documents::PersistedState{});
}

}  // namespace
}  // namespace sparefold
