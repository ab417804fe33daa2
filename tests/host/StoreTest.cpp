#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <fstream>
#include <set>

#include "HostProcess.h"
#include "KillBeforeRename.h"
#include "sparefold/documents/StateDocument.h"
#include "sparefold/host/AtomicFile.h"
#include "sparefold/host/LedgerStore.h"
#include "sparefold/platform/FileDescriptor.h"
#include "sparefold/platform/RegularFile.h"

namespace sparefold::testing {
namespace {

class StoreTest : public ::testing::Test {
 protected:
  void SetUp() override { host.succeed({"init"}); }

  HostProcess host;
};

TEST_F(StoreTest, EightProcessesLoggingAtOnceLoseNothing) {
  constexpr int processes = 8;
  constexpr int logsEach = 5;
  std::vector<pid_t> started;
  std::set<std::string> labels;
  for (int round = 0; round < logsEach; ++round) {
    for (int index = 0; index < processes; ++index) {
      std::string label = "p" + std::to_string(index) + "-" + std::to_string(round);
      labels.insert(label);
      started.push_back(host.start({"log", "1", "--label", label}, index));
    }
    for (int index = 0; index < processes; ++index) {
      HostOutcome outcome = host.finish(started[static_cast<std::size_t>(index)], index);
      ASSERT_EQ(outcome.status, 0) << outcome.err;
    }
    started.clear();
  }
  std::set<std::string> stored;
  for (const Decision& decision : host.state().decisions) stored.insert(decision.label().value_or(""));
  EXPECT_EQ(stored, labels);
}

TEST(StoreCrashTest, AProcessKilledBeforeItsRenameLeavesThePreviousDocumentWhole) {
  HostProcess host(SPAREFOLD_CRASH_POINT_PROGRAM);
  host.succeed({"init"});
  host.succeed({"log", "5"});
  std::optional<std::string> before = host.file("state.json");
  HostOutcome killed = host.run({"log", "7"}, "", {{std::string(killBeforeRenameVariable), "state.json"}});
  EXPECT_EQ(killed.killedBy, SIGKILL);
  EXPECT_EQ(host.file("state.json"), before);
  ASSERT_EQ(host.state().decisions.size(), 1U);
  // The lock died with the process: the next change goes through.
  host.succeed({"log", "9"});
  EXPECT_EQ(host.state().decisions.size(), 2U);
}

TEST(StoreCrashTest, AWriteThatFailsOrIsKilledKeepsTheLastUndoStep) {
  HostProcess host(SPAREFOLD_CRASH_POINT_PROGRAM);
  host.succeed({"init"});
  host.succeed({"log", "5"});
  host.succeed({"log", "7"});
  std::optional<std::string> withSeven = host.file("state.json");
  std::optional<std::string> step = host.file("state.json.undo");
  ASSERT_TRUE(step.has_value());
  // Killed before its document or its undo step is in place, or failing to write its document (a full
  // disk, here a folder in its way), the change leaves the ledger and its undo step as they were.
  for (std::string_view file : {"state.json.undo.pending", "state.json"}) {
    HostOutcome killed = host.run({"log", "9"}, "", {{std::string(killBeforeRenameVariable), std::string(file)}});
    EXPECT_EQ(killed.killedBy, SIGKILL) << file;
    host.succeed({"summary"});
    EXPECT_EQ(host.file("state.json"), withSeven) << file;
    EXPECT_EQ(host.file("state.json.undo"), step) << file;
  }
  // Killed once its document was in place but before its undo step was: the next command that changes
  // the ledger finishes the change first, so undo takes back the 9.
  HostOutcome killed = host.run({"log", "9"}, "", {{std::string(killBeforeRenameVariable), "state.json.undo"}});
  EXPECT_EQ(killed.killedBy, SIGKILL);
  EXPECT_EQ(host.state().decisions.size(), 3U);
  host.succeed({"undo"});
  EXPECT_EQ(host.file("state.json"), withSeven);
  EXPECT_FALSE(host.file("state.json.undo.pending").has_value());
  host.succeed({"log", "1"});
  host.succeed({"undo"});
  EXPECT_EQ(host.file("state.json"), withSeven);
}

TEST_F(StoreTest, AFailedWriteOfTheDocumentKeepsTheLastUndoStep) {
  host.succeed({"log", "5"});
  std::optional<std::string> withFive = host.file("state.json");
  host.succeed({"log", "7"});
  std::optional<std::string> withSeven = host.file("state.json");
  std::optional<std::string> step = host.file("state.json.undo");
  // A file size limit stands for a full disk: the undo step of the next change fits, its document, with
  // a long note, does not (the write fails with EFBIG once SIGXFSZ is ignored).
  ::rlimit unlimited{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &unlimited), 0);
  ::rlimit small = unlimited;
  small.rlim_cur = 16384;
  auto* handler = std::signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  HostOutcome failed = host.run({"log", "9", "--note", std::string(40000, 'x')});
  ::setrlimit(RLIMIT_FSIZE, &unlimited);
  std::signal(SIGXFSZ, handler);
  EXPECT_EQ(failed.status, 1);
  EXPECT_TRUE(failed.err.starts_with("sparefold: state.json: cannot write")) << failed.err;
  EXPECT_EQ(host.file("state.json"), withSeven);
  EXPECT_EQ(host.file("state.json.undo"), step);
  EXPECT_FALSE(host.file("state.json.undo.pending").has_value());
  host.succeed({"undo"});
  EXPECT_EQ(host.file("state.json"), withFive);
}

TEST_F(StoreTest, TheNextChangeRemovesTemporaryFilesKilledWritersLeftOnlyWhenStale) {
  const std::vector<std::string> left{".state.json.Ab12Cd", ".state.json.undo.pending.x9Y8z7", ".sync.json.QWERTY"};
  for (const std::string& name : left) host.writeFile(name, "partial");
  const std::string fresh = ".state.json.fresh1";
  const std::string notOurs = ".hidden.Ab12Cd";
  host.writeFile(fresh, "being written");
  host.writeFile(notOurs, "the user's");
  auto aMinuteAgo = std::filesystem::file_time_type::clock::now() - std::chrono::seconds(90);
  for (const std::string& name : left) std::filesystem::last_write_time(host.dataDir() / name, aMinuteAgo);
  std::filesystem::last_write_time(host.dataDir() / notOurs, aMinuteAgo);
  // A stale-looking one a running writer still holds stays too.
  const std::string held = ".voice.json.Held01";
  host.writeFile(held, "held");
  std::filesystem::last_write_time(host.dataDir() / held, aMinuteAgo);
  platform::FileDescriptor holder(::open((host.dataDir() / held).c_str(), O_RDONLY | O_CLOEXEC));
  ASSERT_EQ(::flock(holder.get(), LOCK_EX), 0);

  host.succeed({"log", "5"});
  for (const std::string& name : left) EXPECT_FALSE(host.file(name).has_value()) << name;
  EXPECT_TRUE(host.file(fresh).has_value());
  EXPECT_TRUE(host.file(notOurs).has_value());
  EXPECT_TRUE(host.file(held).has_value());
}

TEST_F(StoreTest, FilesKeptElsewhereThroughALinkAreWrittenThereAndTheLinksStay) {
  // The ledger and its currency kept in a synced folder, each through a link (relative or not).
  std::filesystem::path synced = host.root() / "Synced";
  std::filesystem::create_directories(synced);
  std::filesystem::rename(host.dataDir() / "state.json", synced / "ledger.json");
  std::filesystem::create_symlink("../Synced/ledger.json", host.dataDir() / "state.json");
  std::ofstream(synced / "currency.json") << R"({"code":"USD"})";
  std::filesystem::create_symlink(synced / "currency.json", host.dataDir() / "currency.json");

  host.succeed({"log", "5"});
  host.succeed({"currency", "set", "EUR", "--yes"});
  EXPECT_TRUE(std::filesystem::is_symlink(host.dataDir() / "state.json"));
  EXPECT_TRUE(std::filesystem::is_symlink(host.dataDir() / "currency.json"));
  EXPECT_EQ(platform::readRegularFile(synced / "currency.json"), R"({"code":"EUR"})");
  EXPECT_EQ(platform::readRegularFile(synced / "ledger.json"), host.file("state.json"));
  ASSERT_EQ(host.state().decisions.size(), 1U);
  host.succeed({"undo"});
  EXPECT_EQ(platform::readRegularFile(synced / "currency.json"), R"({"code":"USD"})");
  EXPECT_TRUE(std::filesystem::is_symlink(host.dataDir() / "state.json"));
  std::size_t inSynced = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(synced)) ++inSynced;
  EXPECT_EQ(inSynced, 2U);  // no temporary file left beside them
}

TEST_F(StoreTest, AHostFormDocumentIsReadKeptBesideAndReplacedByTheNativeForm) {
  const std::string hostForm = R"({"decisions":[{"id":"h1","occurredAtEpochMillis":1718000000000,
    "weekYear":2024,"weekOfYear":24,"weekFirstWeekday":1,"dayKey":"2024-06-10","monthKey":"2024-06",
    "kind":"skipped","baselineCents":1250,"actualCents":0,"diffCents":1250,"baselineSource":"userEstimate",
    "actualSource":"userEntry"}],"goals":[{"id":"g1","name":"Bike","targetCents":30000,"allocatedCents":0,
    "status":"active"}],"allocations":[],"plans":[],"trackingStartedAtEpochMillis":1717000000000})";
  host.writeFile("state.json", hostForm);
  host.succeed({"log", "5"});
  EXPECT_EQ(host.file("state.json.host-form"), hostForm);
  std::string native = host.file("state.json").value();
  EXPECT_NE(native.find("\"trackingStartedAt\""), std::string::npos);
  auto decoded = documents::PersistedState::fromNativeJSON(native);
  ASSERT_TRUE(decoded.has_value());
  ASSERT_EQ(decoded->decisions.size(), 2U);
  EXPECT_EQ(decoded->decisions[0].id(), "h1");
  EXPECT_EQ(decoded->decisions[0].occurredAt().secondsSinceReferenceDate, 739692800);
  ASSERT_EQ(decoded->goals.size(), 1U);
  host.succeed({"goal", "allocate", "g1", "3"});
  EXPECT_EQ(host.file("state.json.host-form"), hostForm);  // the first host form stays
}

TEST_F(StoreTest, ADocumentThatDoesNotReadWholeIsRefusedAndLeftAsItIs) {
  struct Case {
    std::string document;
    std::string message;
  };
  const std::vector<Case> cases{
      {"not json", "state.json: is not JSON"},
      {R"({"decisions":[{"id":"x"}]})", "state.json: is a ledger in neither"},
      {R"({"decisions":[],"trackingStartedAt":1.0,"goals":[{"id":"g"}]})",
       "state.json: its \"goals\" cannot all be read"},
      {R"({"decisions":[],"trackingStartedAt":1.0,"plans":[{"id":"p"}]})",
       "state.json: its \"plans\" cannot all be read"},
  };
  for (const Case& each : cases) {
    host.writeFile("state.json", each.document);
    HostOutcome outcome = host.run({"log", "5"});
    EXPECT_EQ(outcome.status, 1) << each.document;
    EXPECT_TRUE(outcome.err.starts_with("sparefold: " + each.message)) << outcome.err;
    EXPECT_EQ(host.file("state.json"), each.document);
  }
}

TEST_F(StoreTest, AnInstantWhoseKeysNoLedgerCanHoldIsRefusedNamingItsOption) {
  struct Case {
    std::vector<std::string> words;
    std::string option;
  };
  const std::vector<Case> cases{
      {{"log", "1", "--at", "0001-01-01T00:00:00+01:00"}, "--at"},  // 0000-12-31 in Berlin
      {{"log", "1", "--at", "9999-12-31T23:30:00-01:00"}, "--at"},  // 10000-01-01 in Berlin
      {{"--now", "0001-01-01T00:00:00+01:00", "log", "1"}, "--now"},
  };
  for (const Case& each : cases) {
    std::optional<std::string> before = host.file("state.json");
    HostOutcome outcome = host.run(each.words);
    EXPECT_EQ(outcome.status, 1) << each.words.back();
    EXPECT_EQ(std::ranges::count(outcome.err, '\n'), 1) << outcome.err;
    EXPECT_NE(outcome.err.find(each.option), std::string::npos) << outcome.err;
    EXPECT_EQ(host.file("state.json"), before);
    EXPECT_EQ(host.run({"summary"}).status, 0);
  }
  host.succeed({"log", "1", "--at", "0001-01-01T12:00:00Z"});  // the first day a key can name
  EXPECT_EQ(host.state().decisions.size(), 1U);
}

TEST(LedgerStoreTest, AChangeWhoseDocumentWouldNotReadBackIsRefusedAndNothingIsWritten) {
  HostProcess scratch;
  std::filesystem::create_directories(scratch.dataDir());
  host::LedgerStore store(scratch.dataDir());
  UserCalendar utc = UserCalendar::inZone("UTC", Weekday::monday).value();
  Decision::Draft draft{.id = "d1",
                        .occurredAt = Instant::distantPast() + -secondsPerDay,  // a day key of year 0
                        .calendar = utc,
                        .baselineCents = Money{100},
                        .actualCents = Money::zero};
  documents::PersistedState next{.decisions = {Decision::make(std::move(draft)).value()},
                                 .trackingStartedAt = Instant{0}};
  auto refused = store.replace(host::LedgerStore::Document{}, next);
  ASSERT_FALSE(refused.has_value());
  EXPECT_TRUE(refused.error().message.starts_with("state.json: ")) << refused.error().message;
  EXPECT_EQ(refused.error().message.find('\n'), std::string::npos);
  EXPECT_TRUE(std::filesystem::is_empty(scratch.dataDir()));
}

TEST(AtomicFileTest, ReplacesTheWholeFileAndLeavesNoTemporaryFileBehind) {
  HostProcess scratch;
  std::filesystem::path path = scratch.root() / "document.json";
  ASSERT_TRUE(host::AtomicFile::write(path, "first, and longer").has_value());
  ASSERT_TRUE(host::AtomicFile::write(path, "second").has_value());
  EXPECT_EQ(std::filesystem::file_size(path), 6U);
  std::size_t files = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(scratch.root())) ++files;
  EXPECT_EQ(files, 1U);
  auto refused = host::AtomicFile::write(scratch.root() / "missing-folder" / "x.json", "x");
  ASSERT_FALSE(refused.has_value());
  EXPECT_NE(refused.error().find("missing-folder"), std::string::npos);
}

}  // namespace
}  // namespace sparefold::testing
