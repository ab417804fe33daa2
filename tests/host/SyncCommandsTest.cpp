/*
 * Plays two machines that exchange ledgers through export files, and checks that both end with the
 * same records and that refused merges write nothing. Each Machine has its own home, machine id
 * and a clock set with --now, so one test process can act out an ordered history between a laptop
 * and a desktop. An export has to exist before the other machine can merge it; exchange keeps that
 * order. Agreement is judged on records sorted by id, while tests that expect no write compare the
 * bytes of the data folder.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <map>

#include "HostProcess.h"
#include "sparefold/host/SyncWriter.h"
#include "sparefold/json/Parser.h"
#include "sparefold/platform/RegularFile.h"
#include "sparefold/sync/SyncedLedger.h"

namespace sparefold::testing {
namespace {

// One of the user's machines: a home of its own with a machine id of its own.
struct Machine {
  // The variable points the program at this file for its machine id, so two Machines on one
  // computer count as two writers. The temporary stream closes at the end of its statement, so the
  // file is complete before a command reads it.
  explicit Machine(std::string_view machineId) {
    std::ofstream(host.root() / "machine-id") << machineId << '\n';
    host.environment[std::string(host::SyncWriter::machineIdFileVariable)] = (host.root() / "machine-id").string();
  }

  // --now goes in front of the command word. A fixed moment makes stamps, and with them the
  // outcome of a merge, the same on each run.
  std::string run(std::string_view now, std::vector<std::string> words) const {
    words.insert(words.begin(), {"--now", std::string(now)});
    return host.succeed(words);
  }
  std::string id(std::string_view now, std::vector<std::string> words) const {
    words.insert(words.begin(), {"--now", std::string(now)});
    return host.idOf(words);
  }
  // One fixed path per machine: a later export replaces the earlier one, and a merge by the other
  // machine reads whichever was written last.
  [[nodiscard]] std::filesystem::path exportFile() const { return host.root() / "export.json"; }
  std::string exportTo(std::string_view now) const { return run(now, {"sync", "export", exportFile().string()}); }
  // Reads the other machine's latest export, which must already exist, and writes this machine's
  // own in the same run, so the merged result is ready for the other side.
  void mergeFrom(std::string_view now, const Machine& other) const {
    run(now, {"sync", "merge", other.exportFile().string(), "--export", exportFile().string()});
  }

  HostProcess host;
};

// The records of a ledger, each list in id order: two machines agree when these are equal, whatever
// order each lists them in.
SyncedLedger::State recordsById(const documents::PersistedState& state) {
  // Five lists are compared; trackingStartedAt, the reminder schedule and other fields outside
  // them may differ between machines without failing the comparison.
  SyncedLedger::State records{.decisions = state.decisions,
                              .goals = state.goals,
                              .allocations = state.allocations,
                              .plans = state.plans,
                              .recurringRules = state.recurringRules};
  auto byId = [](const auto& left, const auto& right) { return left.id() < right.id(); };
  std::ranges::sort(records.decisions, byId);
  std::ranges::sort(records.goals, byId);
  std::ranges::sort(records.allocations, byId);
  std::ranges::sort(records.plans, [](const Plan& left, const Plan& right) { return left.id < right.id; });
  std::ranges::sort(records.recurringRules, byId);
  return records;
}

std::map<std::string, std::string> folderContents(const std::filesystem::path& folder) {
  std::map<std::string, std::string> contents;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    contents[entry.path().filename().string()] = platform::readRegularFile(entry.path()).value_or("<unreadable>");
  }
  return contents;
}

const Goal& goalNamed(const documents::PersistedState& state, std::string_view id) {
  auto found = std::ranges::find_if(state.goals, [&](const Goal& goal) { return goal.id() == id; });
  // The returned reference points into state, so the caller has to keep state alive while using
  // it. Throwing fails the test with the id in the message instead of dereferencing end().
  if (found == state.goals.end()) throw std::runtime_error("no goal " + std::string(id));
  return *found;
}

class SyncCommandsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    laptop.run("2026-03-02T09:00:00Z", {"init"});
    desktop.run("2026-03-02T09:00:00Z", {"init"});
  }

  // Both machines exchange their ledgers: the laptop exports, the desktop merges it and exports the
  // result, the laptop merges that.
  void exchange(std::string_view now) const {
    laptop.exportTo(now);
    desktop.mergeFrom(now, laptop);
    // The desktop's export already holds both sides, so this one merge completes the laptop; a
    // fourth step would bring nothing new.
    laptop.mergeFrom(now, desktop);
  }

  // Tests that work out a writer id repeat these strings, so a change here has to be made there as
  // well.
  Machine laptop{"0f2c6a1e9b8d4e7fa1b2c3d4e5f60718"};
  Machine desktop{"7a9e3c2b1d0f4e5a8b7c6d5e4f3a2b1c"};
};

TEST_F(SyncCommandsTest, UndoingAMergeTakesBackTheSyncStateWithTheLedger) {
  laptop.run("2026-03-02T10:00:00Z", {"log", "4.50", "--label", "Coffee"});
  desktop.run("2026-03-02T11:00:00Z", {"log", "9", "--label", "Lunch"});
  desktop.exportTo("2026-03-02T11:30:00Z");
  std::optional<std::string> ledgerBefore = laptop.host.file("state.json");
  // Held as an optional: if the laptop has no sync.json yet, undo has to leave none.
  std::optional<std::string> syncBefore = laptop.host.file("sync.json");
  laptop.mergeFrom("2026-03-02T12:00:00Z", desktop);
  // Without this, the checks after undo could pass for a merge that never touched the sync state.
  ASSERT_NE(laptop.host.file("sync.json"), syncBefore);
  laptop.run("2026-03-02T12:05:00Z", {"undo"});
  EXPECT_EQ(laptop.host.file("state.json"), ledgerBefore);
  EXPECT_EQ(laptop.host.file("sync.json"), syncBefore);
  // Merged again, the lunch comes back: the undone merge left no trace of it in the sync state.
  laptop.mergeFrom("2026-03-02T12:10:00Z", desktop);
  EXPECT_EQ(laptop.host.state().decisions.size(), 2U);
}

// The edits fall between two exchanges, so each machine arrives at the second one with changes the
// other has not seen.
TEST_F(SyncCommandsTest, TwoMachinesEditingDeletingAndReAddingConvergeOnTheNewestOfEachRecord) {
  std::string coffee = laptop.id("2026-03-02T10:00:00Z", {"--json", "log", "4.50", "--label", "Coffee"});
  std::string lunch = laptop.id("2026-03-02T12:00:00Z", {"--json", "log", "9", "--label", "Lunch"});
  std::string bike = laptop.id("2026-03-02T13:00:00Z", {"--json", "goal", "add", "Bike", "300"});
  std::string taxi = desktop.id("2026-03-02T14:00:00Z", {"--json", "log", "20", "--label", "Taxi"});
  exchange("2026-03-02T15:00:00Z");
  ASSERT_EQ(desktop.host.state().decisions.size(), 3U);

  // The laptop deletes the coffee; later the desktop deletes the lunch and credits the bike.
  laptop.run("2026-03-03T08:00:00Z", {"delete", coffee});
  desktop.run("2026-03-03T09:00:00Z", {"delete", lunch});
  desktop.run("2026-03-03T09:05:00Z", {"goal", "allocate", bike, "25", "--banked"});
  // The laptop adds a goal and takes it back: the desktop never had it, so it does not come back.
  laptop.run("2026-03-03T10:00:00Z", {"goal", "add", "Camera", "800"});
  laptop.run("2026-03-03T10:01:00Z", {"undo"});
  // The desktop deletes the taxi it logged.
  desktop.run("2026-03-03T11:00:00Z", {"delete", taxi});
  exchange("2026-03-03T12:00:00Z");

  documents::PersistedState onLaptop = laptop.host.state();
  documents::PersistedState onDesktop = desktop.host.state();
  EXPECT_EQ(recordsById(onLaptop), recordsById(onDesktop));
  // Deleting keeps the record and sets deletedAt, which is how the deletion travels: a record
  // merely missing could not be told from one the other machine has not seen yet. So all three are
  // still listed, each marked.
  std::map<std::string, bool> deleted;
  for (const Decision& decision : onLaptop.decisions) deleted[decision.id()] = decision.deletedAt().has_value();
  EXPECT_EQ(deleted, (std::map<std::string, bool>{{coffee, true}, {lunch, true}, {taxi, true}}));
  ASSERT_EQ(onLaptop.goals.size(), 1U);
  EXPECT_EQ(goalNamed(onLaptop, bike).allocatedCents(), Money{2500});
  EXPECT_EQ(onLaptop.allocations.size(), 1U);

  // A second exchange with nothing new changes neither ledger.
  auto laptopBefore = laptop.host.file("state.json");
  auto desktopBefore = desktop.host.file("state.json");
  // The clock is an hour further on, so a merge that wrote its time into the ledger would show as
  // changed bytes.
  exchange("2026-03-03T13:00:00Z");
  EXPECT_EQ(laptop.host.file("state.json"), laptopBefore);
  EXPECT_EQ(desktop.host.file("state.json"), desktopBefore);
}

TEST_F(SyncCommandsTest, TwoEditsAtTheSameMomentGoToTheWriterWhoseIdSortsLater) {
  std::string bike = laptop.id("2026-03-02T10:00:00Z", {"--json", "goal", "add", "Bike", "300"});
  exchange("2026-03-02T11:00:00Z");
  const std::string sameMoment = "2026-03-04T18:00:00Z";
  laptop.run(sameMoment, {"goal", "allocate", bike, "10", "--banked"});
  desktop.run(sameMoment, {"goal", "allocate", bike, "30", "--banked"});
  exchange("2026-03-04T19:00:00Z");

  std::string laptopWriter = host::SyncWriter::of("0f2c6a1e9b8d4e7fa1b2c3d4e5f60718", getuid());
  std::string desktopWriter = host::SyncWriter::of("7a9e3c2b1d0f4e5a8b7c6d5e4f3a2b1c", getuid());
  ASSERT_NE(laptopWriter, desktopWriter);
  // Writer ids depend on the user id running the tests, so the winner is worked out here: 10 gives
  // 1000 cents, 30 gives 3000. The goal is taken whole from one side; adding both credits would
  // give 4000.
  Money expected = laptopWriter > desktopWriter ? Money{1000} : Money{3000};
  EXPECT_EQ(goalNamed(laptop.host.state(), bike).allocatedCents(), expected);
  EXPECT_EQ(goalNamed(desktop.host.state(), bike).allocatedCents(), expected);
  // Both credits are records of their own, and both survive.
  EXPECT_EQ(laptop.host.state().allocations.size(), 2U);
  EXPECT_EQ(recordsById(laptop.host.state()), recordsById(desktop.host.state()));
}

TEST_F(SyncCommandsTest, AnExportIsStampedByThisMachineAndAnUnchangedRecordKeepsItsStamp) {
  std::string coffee = laptop.id("2026-03-02T10:00:00Z", {"--json", "log", "4.50"});
  laptop.exportTo("2026-03-02T11:00:00Z");
  // The second export, three days later, finds the decision unchanged and must not move its stamp.
  laptop.exportTo("2026-03-05T11:00:00Z");
  auto ledger = json::decode<SyncedLedger>(platform::readRegularFile(laptop.exportFile()).value());
  ASSERT_TRUE(ledger.has_value()) << ledger.error().description;
  ASSERT_EQ(ledger->decisions.size(), 1U);
  const LedgerEntry<Decision>& entry = ledger->decisions.front();
  EXPECT_EQ(entry.id, coffee);
  EXPECT_EQ(entry.updatedBy, host::SyncWriter::of("0f2c6a1e9b8d4e7fa1b2c3d4e5f60718", getuid()));
  EXPECT_EQ(entry.updatedAt.toTime(), absl::FromUnixSeconds(1772449200));  // the first export, 11:00
  EXPECT_EQ(laptop.host.file("sync.json"), platform::readRegularFile(laptop.exportFile()));
}

TEST_F(SyncCommandsTest, MergingOnesOwnExportChangesNothing) {
  laptop.run("2026-03-02T10:00:00Z", {"log", "4.50"});
  laptop.run("2026-03-02T10:30:00Z", {"goal", "add", "Bike", "300"});
  laptop.exportTo("2026-03-02T11:00:00Z");
  // Taken after the export, which itself writes sync.json. The comparison covers the undo step
  // too, so a merge without news must not use up the last undo.
  std::map<std::string, std::string> before = folderContents(laptop.host.dataDir());
  laptop.run("2026-03-02T12:00:00Z", {"sync", "merge", laptop.exportFile().string()});
  EXPECT_EQ(folderContents(laptop.host.dataDir()), before);
}

TEST_F(SyncCommandsTest, AFileThatDoesNotReadWholeIsRefusedAndNothingIsWritten) {
  laptop.run("2026-03-02T10:00:00Z", {"log", "4.50"});
  laptop.exportTo("2026-03-02T11:00:00Z");
  std::string good = platform::readRegularFile(laptop.exportFile()).value();
  desktop.run("2026-03-02T10:00:00Z", {"log", "7"});
  const std::filesystem::path incoming = desktop.host.root() / "incoming.json";
  struct Case {
    std::string name;
    std::string bytes;
    std::string message;
  };
  // The export's one decision in two envelopes with these ids ("" keeps the decision's own).
  auto withEnvelopes = [&](const std::vector<std::string>& ids) {
    // Setting id changes the envelope alone; the decision inside keeps its own. With "a" and "b"
    // the first envelope already disagrees with its content, so the error is at decisions[0]. With
    // two empty strings both agree but repeat one id, which shows at decisions[1].
    SyncedLedger ledger = json::decode<SyncedLedger>(good).value();
    LedgerEntry<Decision> decision = ledger.decisions.at(0);
    ledger.decisions.clear();
    for (const std::string& id : ids) {
      ledger.decisions.push_back(decision);
      if (!id.empty()) ledger.decisions.back().id = id;
    }
    return json::encode(ledger).value();
  };
  std::string withoutWriter = good;
  withoutWriter.erase(withoutWriter.find("\"updatedBy\""), std::string("\"updatedBy\":\"linux-").size() + 33);
  const std::vector<Case> cases{
      {"not JSON", good.substr(0, good.size() / 2), "is not a synced ledger"},
      {"no plans", R"({"decisions":[],"goals":[],"allocations":[]})", "Missing key \"plans\""},
      {"an entry without its writer", withoutWriter, "is not a synced ledger"},
      {"a damaged record",
       R"({"decisions":[{"id":"x","updatedAt":1,"updatedBy":"w","record":{"id":"x"}}],)"
       R"("goals":[],"allocations":[],"plans":[]})",
       "is not a synced ledger"},
      {"a currency that is no code", R"({"currency":5,"decisions":[],"goals":[],"allocations":[],"plans":[]})",
       "is not a synced ledger"},
      {"one decision in two envelopes", withEnvelopes({"a", "b"}),
       R"(is not a synced ledger (decisions[0]: envelope "a" holds decision ")"},
      {"one decision twice", withEnvelopes({"", ""}), R"(decisions[1]: decision ")"},
  };
  std::map<std::string, std::string> before = folderContents(desktop.host.dataDir());
  for (const Case& each : cases) {
    std::ofstream(incoming, std::ios::trunc) << each.bytes;
    // --export is given so that a check below can show that a refused merge writes no export
    // either.
    HostOutcome outcome =
        desktop.host.run({"sync", "merge", incoming.string(), "--export", (desktop.host.root() / "out.json").string()});
    EXPECT_EQ(outcome.status, 1) << each.name;
    EXPECT_NE(outcome.err.find(each.message), std::string::npos) << each.name << ": " << outcome.err;
    EXPECT_EQ(std::ranges::count(outcome.err, '\n'), 1) << each.name;
    EXPECT_EQ(folderContents(desktop.host.dataDir()), before) << each.name;
    EXPECT_FALSE(std::filesystem::exists(desktop.host.root() / "out.json")) << each.name;
  }
  HostOutcome missing = desktop.host.run({"sync", "merge", (desktop.host.root() / "absent.json").string()});
  EXPECT_EQ(missing.status, 1);
  EXPECT_EQ(folderContents(desktop.host.dataDir()), before);
}

// The currencies have to be compared before the ledger is touched: with JPY in the export and USD
// here, the folder must stay as it was.
TEST_F(SyncCommandsTest, ALedgerInAnotherCurrencyIsRefusedUntilBothMachinesKeepTheSame) {
  laptop.run("2026-03-02T10:00:00Z", {"log", "450"});
  laptop.run("2026-03-02T10:10:00Z", {"currency", "set", "JPY", "--yes"});
  laptop.exportTo("2026-03-02T11:00:00Z");
  desktop.run("2026-03-02T10:00:00Z", {"log", "7"});
  std::map<std::string, std::string> before = folderContents(desktop.host.dataDir());
  HostOutcome mixed =
      desktop.host.run({"--now", "2026-03-02T12:00:00Z", "sync", "merge", laptop.exportFile().string()});
  EXPECT_EQ(mixed.status, 1);
  EXPECT_NE(mixed.err.find("holds amounts in JPY while this ledger is in USD"), std::string::npos) << mixed.err;
  EXPECT_EQ(folderContents(desktop.host.dataDir()), before);

  // Once both keep JPY, the same export file goes through unchanged and gives two decisions, the
  // desktop's 7 and the laptop's 450.
  desktop.run("2026-03-02T12:05:00Z", {"currency", "set", "JPY", "--yes"});
  desktop.run("2026-03-02T12:10:00Z", {"sync", "merge", laptop.exportFile().string()});
  EXPECT_EQ(desktop.host.state().decisions.size(), 2U);
}

TEST(SyncWriterTest, TheWriterIdNamesTheMachineAndUserWithoutShowingTheMachineId) {
  const std::string machine = "0f2c6a1e9b8d4e7fa1b2c3d4e5f60718";
  // The id has a fixed shape, linux- and 32 characters, and the same machine and user give the
  // same one again.
  std::string id = host::SyncWriter::of(machine, 1000);
  EXPECT_EQ(id.size(), std::string("linux-").size() + 32);
  EXPECT_TRUE(id.starts_with("linux-"));
  EXPECT_EQ(id.find(machine.substr(0, 8)), std::string::npos);
  // The final newline makes no difference, and the tests above rely on that: Machine writes its
  // file with one, while they call SyncWriter::of without.
  EXPECT_EQ(host::SyncWriter::of(machine + "\n", 1000), id);  // as /etc/machine-id holds it
  EXPECT_NE(host::SyncWriter::of(machine, 1001), id);
  EXPECT_NE(host::SyncWriter::of("7a9e3c2b1d0f4e5a8b7c6d5e4f3a2b1c", 1000), id);
}

}  // namespace
}  // namespace sparefold::testing
