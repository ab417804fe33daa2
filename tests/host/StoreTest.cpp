/*
 * Runs the program as separate processes against a scratch home and checks what the data folder
 * holds after concurrent, killed, failed, refused and converting changes. Commands go through
 * HostProcess; the checks then compare file bytes, decoded state, exit status and error text. A
 * change writes state.json together with an undo step, which passes through
 * state.json.undo.pending before it becomes state.json.undo, so several tests compare these files
 * before and after a command. The last two tests call LedgerStore and AtomicFile directly and use
 * HostProcess for its folders alone.
 */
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

// GoogleTest builds a new fixture for each test, so each starts from a ledger freshly made by
// init. The crash tests stay outside because their HostProcess is given another program.
class StoreTest : public ::testing::Test {
 protected:
  void SetUp() override { host.succeed({"init"}); }

  HostProcess host;
};

// Five rounds of eight processes add 40 labels, p0-0 to p7-4. If two changes started from the same
// document, the later rename would drop the earlier one's decision, and its label would be missing
// from the stored set.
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
    // Without this, started[0] in the second round would still be the first round's process, which
    // has already been waited for.
    started.clear();
  }
  std::set<std::string> stored;
  for (const Decision& decision : host.state().decisions) stored.insert(decision.label().value_or(""));
  EXPECT_EQ(stored, labels);
}

// The variable names a file, and the program dies by SIGKILL before renaming onto it. With
// state.json named, the document holding the 7 never takes its place: the old bytes must remain,
// and the 9 logged afterwards makes two decisions, not three.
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

// A change makes three renames in this order: the pending undo step, the document, the undo step
// itself. The test kills the process ahead of each in turn. Until the document is renamed the
// change has not happened; from then on it has, and the pending step lets a later command complete
// it.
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
    // A reading command runs on the leftovers before the files are compared, so the check also
    // covers that it works and changes neither file.
    host.succeed({"summary"});
    EXPECT_EQ(host.file("state.json"), withSeven) << file;
    EXPECT_EQ(host.file("state.json.undo"), step) << file;
  }
  // Killed once its document was in place but before its undo step was: the next command that changes
  // the ledger finishes the change first, so undo takes back the 9.
  HostOutcome killed = host.run({"log", "9"}, "", {{std::string(killBeforeRenameVariable), "state.json.undo"}});
  EXPECT_EQ(killed.killedBy, SIGKILL);
  // 5, 7 and 9: the document is in place while state.json.undo still holds the step for the 7.
  // Undoing with that older step would leave the 5 alone, which the comparison with withSeven
  // would catch.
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
  // The present limit is kept so it can be put back. Just the soft limit is lowered, as a process
  // without privileges may raise it again up to the hard limit.
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &unlimited), 0);
  ::rlimit small = unlimited;
  // The note alone, 40000 bytes, is over twice the 16384 allowed, so the new document crosses the
  // limit however the rest is written.
  small.rlim_cur = 16384;
  // The default action of SIGXFSZ ends the process. An ignored signal stays ignored through fork
  // and exec, and the limit is inherited as well, so setting both here reaches the command about
  // to run.
  auto* handler = std::signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  HostOutcome failed = host.run({"log", "9", "--note", std::string(40000, 'x')});
  ::setrlimit(RLIMIT_FSIZE, &unlimited);
  // Limit and handler belong to the whole process, so both are put back before the checks and do
  // not reach later tests.
  std::signal(SIGXFSZ, handler);
  EXPECT_EQ(failed.status, 1);
  EXPECT_TRUE(failed.err.starts_with("sparefold: state.json: cannot write")) << failed.err;
  EXPECT_EQ(host.file("state.json"), withSeven);
  EXPECT_EQ(host.file("state.json.undo"), step);
  EXPECT_FALSE(host.file("state.json.undo.pending").has_value());
  host.succeed({"undo"});
  EXPECT_EQ(host.file("state.json"), withFive);
}

// A leftover is removed when three things hold: it is named like a temporary of one of the
// ledger's files, it is old enough, and nobody holds a lock on it. One file fails each condition:
// .state.json.fresh1 by age, .hidden.Ab12Cd by name, .voice.json.Held01 by lock.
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
  // A flock lock belongs to the open file description, so the command's own open of this file
  // meets it as a foreign lock. holder keeps it until the test ends, and O_CLOEXEC keeps the
  // descriptor out of commands started below.
  platform::FileDescriptor holder(::open((host.dataDir() / held).c_str(), O_RDONLY | O_CLOEXEC));
  ASSERT_EQ(::flock(holder.get(), LOCK_EX), 0);

  host.succeed({"log", "5"});
  for (const std::string& name : left) EXPECT_FALSE(host.file(name).has_value()) << name;
  EXPECT_TRUE(host.file(fresh).has_value());
  EXPECT_TRUE(host.file(notOurs).has_value());
  EXPECT_TRUE(host.file(held).has_value());
}

// Renaming a new document onto state.json itself would replace the link with a plain file and
// leave the synced copy outdated. The writer has to follow the link and rename onto its target
// instead.
TEST_F(StoreTest, FilesKeptElsewhereThroughALinkAreWrittenThereAndTheLinksStay) {
  // The ledger and its currency kept in a synced folder, each through a link (relative or not).
  std::filesystem::path synced = host.root() / "Synced";
  std::filesystem::create_directories(synced);
  std::filesystem::rename(host.dataDir() / "state.json", synced / "ledger.json");
  // A relative target is resolved from the folder that holds the link, not from the working
  // directory of the process opening it.
  std::filesystem::create_symlink("../Synced/ledger.json", host.dataDir() / "state.json");
  std::ofstream(synced / "currency.json") << R"({"code":"USD"})";
  // create_symlink throws when the name exists, so this line depends on init having made no
  // currency.json.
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

// A host-form document with one decision, one goal and what the rewrite for the widgets leaves out:
// a schema version it does not know, a reminder schedule, a recurring rule, generated keys and a
// plan's kind, category and goal.
std::string hostFormLedger(std::string_view goal = R"({"id":"g1","name":"Bike","targetCents":30000,
    "allocatedCents":0,"status":"active"})",
                           std::string_view diffCents = "1250") {
  // Both arguments are pasted in as raw JSON. A caller can pass a goal that is no record, two
  // goals joined by a comma, or a diffCents of 12.9, and so damage one spot while the rest stays
  // valid.
  return R"({"schemaVersion":3,"decisions":[{"id":"h1","occurredAtEpochMillis":1718000000000,
    "weekYear":2024,"weekOfYear":24,"weekFirstWeekday":1,"dayKey":"2024-06-10","monthKey":"2024-06",
    "kind":"skipped","baselineCents":1250,"actualCents":0,"diffCents":)" +
         std::string(diffCents) + R"(,"baselineSource":"userEstimate","actualSource":"userEntry"}],"goals":[)" +
         std::string(goal) + R"(],"allocations":[],"plans":[{"id":"p1","label":"Boots","plannedCents":15900,
    "checkInAtMillis":1797357600000,"expiresAtMillis":1797962400000,"kind":"thinking","categoryKey":"shopping",
    "goalId":"g1"}],"trackingStartedAtEpochMillis":1717000000000,
    "reminderSchedule":{"enabled":true,"everyNDays":2,"timeOfDay":{"hour":20,"minute":30}},
    "recurringRules":[{"id":"r1","label":"Streaming","categoryKey":"subscriptions","previousCents":{"cents":1599},
    "newCents":{"cents":999},"diffCents":{"cents":600},"periodUnit":"monthly","startsOn":"2024-06-01",
    "maxPeriods":1,"status":"active","lastMaterialisedKey":"2024-06-01"}],
    "lastGeneratedKeys":{"r1":"2024-06-01"},"deviceNote":{"kept":[1,2.5,"three"]}})";
}

// The names of the host forms kept in the data folder.
std::vector<std::string> keptHostForms(const HostProcess& host) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(host.dataDir())) {
    std::string name = entry.path().filename().string();
    if (name.starts_with("state.json.host-form.")) names.push_back(name);
  }
  std::ranges::sort(names);
  return names;
}

// The host form overwrites the ledger init made, and the first change converts it: the original
// bytes go to a state.json.host-form file and state.json is written anew. The checks follow single
// fields across, since one missed by the conversion could vanish without an error.
TEST_F(StoreTest, AHostFormDocumentIsCarriedWholeIntoTheNativeFormAndKeptBeside) {
  const std::string hostForm = hostFormLedger();
  host.writeFile("state.json", hostForm);
  host.succeed({"log", "5"});
  const std::vector<std::string> kept = keptHostForms(host);
  ASSERT_EQ(kept.size(), 1U);
  EXPECT_EQ(host.file(kept[0]), hostForm);
  std::string native = host.file("state.json").value();
  auto decoded = documents::PersistedState::fromNativeJSON(native);
  ASSERT_TRUE(decoded.has_value());
  ASSERT_EQ(decoded->decisions.size(), 3U);  // with the recurring rule's Diff brought up to now
  EXPECT_EQ(decoded->decisions[0].id(), "h1");
  // 1718000000000 milliseconds since 1970 are 1718000000 seconds; less the 978307200 seconds from
  // 1970 to 2001, where the native count begins, that is 739692800.
  EXPECT_EQ(decoded->decisions[0].occurredAt().secondsSinceReferenceDate, 739692800);
  ASSERT_EQ(decoded->goals.size(), 1U);
  ASSERT_EQ(decoded->plans.size(), 1U);
  EXPECT_EQ(decoded->plans[0].kind, PlanKind::thinking);
  EXPECT_EQ(decoded->plans[0].goalId, "g1");
  EXPECT_EQ(decoded->plans[0].categoryKey, "shopping");
  ASSERT_TRUE(decoded->reminderSchedule.has_value());
  EXPECT_EQ(decoded->reminderSchedule->everyNDays(), 2);
  ASSERT_EQ(decoded->recurringRules.size(), 1U);
  EXPECT_EQ(decoded->recurringRules[0].id(), "r1");
  EXPECT_EQ(decoded->lastGeneratedKeys.at("r1"), "2024-06-01");
  EXPECT_TRUE(decoded->trackingStartedAt.has_value());
  // Keys the ledger does not know stay, as they were, where they were.
  EXPECT_TRUE(native.starts_with(R"({"schemaVersion":3,"decisions":)")) << native;
  EXPECT_TRUE(native.ends_with(R"(,"deviceNote":{"kept":[1,2.5,"three"]}})")) << native;
  // Each host form found is kept, not only the first.
  host.succeed({"undo"});
  // Undo has put the host form back in state.json, so this change converts a second time and must
  // choose a new name rather than overwrite the first copy.
  host.succeed({"log", "6"});
  const std::vector<std::string> keptAgain = keptHostForms(host);
  ASSERT_EQ(keptAgain.size(), 2U);
  EXPECT_EQ(host.file(keptAgain[1]), hostForm);
}

TEST_F(StoreTest, AHostFormDocumentThatDoesNotConvertWholeIsRefusedNamingTheFirstValue) {
  struct Case {
    std::string document;
    std::string named;
  };
  const std::string goal = R"({"id":"g1","name":"Bike","targetCents":30000,"allocatedCents":0,"status":"active"})";
  // A goal that is a string, or has an unknown status, is named as goals[0]. A field that is
  // missing or of the wrong type is named itself, however deep it lies, as in the weekly plan of
  // the second goal.
  const std::vector<Case> cases{
      {hostFormLedger(R"("Bike")"), "goals[0]"},
      {hostFormLedger(R"({"id":"g1","name":"Bike","targetCents":"30000","allocatedCents":0,"status":"active"})"),
       "goals[0].targetCents"},
      {hostFormLedger(R"({"id":"g1","name":"Bike","targetCents":30000,"status":"active"})"), "goals[0].allocatedCents"},
      {hostFormLedger(R"({"id":"g1","name":"Bike","targetCents":30000,"allocatedCents":0,"status":"dreaming"})"),
       "goals[0]"},
      {hostFormLedger(goal, "12.9"), "decisions[0].diffCents"},
      {hostFormLedger(goal + R"(,{"id":"g2","name":"Car","targetCents":1,"allocatedCents":0,"status":"active",
        "weeklyPlan":{"stepCents":100,"order":"startSmall","startedAtEpochMillis":"soon"}})"),
       "goals[1].weeklyPlan.startedAtEpochMillis"},
  };
  for (const Case& each : cases) {
    host.writeFile("state.json", each.document);
    HostOutcome outcome = host.run({"log", "5"});
    EXPECT_EQ(outcome.status, 1) << each.named;
    EXPECT_TRUE(outcome.err.starts_with("sparefold: state.json: its " + each.named + " cannot be read")) << outcome.err;
    EXPECT_EQ(std::ranges::count(outcome.err, '\n'), 1) << outcome.err;
    EXPECT_TRUE(outcome.err.ends_with("; nothing was written\n")) << outcome.err;
    EXPECT_EQ(host.file("state.json"), each.document);
    // A refused conversion must not leave a copy either. The cases share one data folder, so a
    // copy made by an earlier one would show up here.
    EXPECT_TRUE(keptHostForms(host).empty());
  }
}

TEST_F(StoreTest, ReportsShowWhatTheyCanOfALedgerThatDoesNotReadWholeAndSaySo) {
  host.writeFile("state.json", hostFormLedger(R"("Bike")"));
  HostOutcome outcome = host.run({"goals"});
  EXPECT_EQ(outcome.status, 0) << outcome.err;
  EXPECT_EQ(outcome.err,
            "sparefold: state.json does not read whole: its goals[0] cannot be read (is not a record); 3 records are "
            "left out of what is shown\n");  // the goal, the reminder schedule and the recurring rule
  // Here the goal is a record and just its targetCents is a string, so the goal stays in the
  // report under its name, and the warning speaks of values instead of records left out.
  host.writeFile("state.json", R"({"decisions":[{"id":"h1","occurredAtEpochMillis":1718000000000,
    "dayKey":"2024-06-10","monthKey":"2024-06","kind":"skipped","baselineCents":1250,"actualCents":0,
    "diffCents":1250,"baselineSource":"userEstimate","actualSource":"userEntry"}],"goals":[{"id":"g1",
    "name":"Bike","targetCents":"300","allocatedCents":0,"status":"active"}]})");
  outcome = host.run({"goals"});
  EXPECT_EQ(outcome.status, 0) << outcome.err;
  EXPECT_NE(outcome.out.find("Bike"), std::string::npos) << outcome.out;
  EXPECT_TRUE(outcome.err.ends_with("; values it could not read are shown as stand-ins\n")) << outcome.err;
  host.writeFile("state.json", hostFormLedger());
  outcome = host.run({"goals"});
  EXPECT_EQ(outcome.status, 0) << outcome.err;
  EXPECT_EQ(outcome.err, "");
}

TEST_F(StoreTest, ANativeDocumentKeepsTheKeysItDoesNotKnowInTheirPlaces) {
  const std::string document =
      R"({"first":null,"decisions":[],"later":{"a":[1,{"b":true}]},"trackingStartedAt":1.0,"z":"s","z":"t"})";
  host.writeFile("state.json", document);
  host.succeed({"log", "5"});
  std::string native = host.file("state.json").value();
  EXPECT_TRUE(native.starts_with(R"({"first":null,"decisions":[{)")) << native;
  EXPECT_NE(native.find(R"("options":[]}],"later":{"a":[1,{"b":true}]},"goals":[])"), std::string::npos) << native;
  // Of the two z keys the first, with "s", is kept: recurringRules follows it at once. The number
  // also keeps its spelling, 1.0 and not 1.
  EXPECT_NE(native.find(R"("trackingStartedAt":1.0,"z":"s","recurringRules")"), std::string::npos) << native;
}

TEST_F(StoreTest, ADocumentThatDoesNotReadWholeIsRefusedAndLeftAsItIs) {
  struct Case {
    std::string document;
    std::string message;
  };
  // The second row fits neither form and is refused for that. The rows after it carry
  // trackingStartedAt and get as far as a named value, even the one where that key itself holds a
  // string.
  const std::vector<Case> cases{
      {"not json", "state.json: is not JSON"},
      {R"({"decisions":[{"id":"x"}]})", "state.json: is a ledger in neither"},
      {R"({"decisions":[],"trackingStartedAt":1.0,"goals":[{"id":"g"}]})", "state.json: its goals[0] cannot be read"},
      {R"({"decisions":[],"trackingStartedAt":1.0,"plans":[{"id":"p"}]})", "state.json: its plans[0] cannot be read"},
      {R"({"decisions":[],"trackingStartedAt":"yesterday"})", "state.json: its trackingStartedAt cannot be read"},
      {R"({"decisions":[],"trackingStartedAt":1.0,"reminderSchedule":{"enabled":"yes"}})",
       "state.json: its reminderSchedule.enabled cannot be read"},
      {R"({"decisions":[],"trackingStartedAt":1.0,"lastGeneratedKeys":{"r1":7}})",
       "state.json: its lastGeneratedKeys.r1 cannot be read"},
  };
  for (const Case& each : cases) {
    host.writeFile("state.json", each.document);
    HostOutcome outcome = host.run({"log", "5"});
    EXPECT_EQ(outcome.status, 1) << each.document;
    EXPECT_TRUE(outcome.err.starts_with("sparefold: " + each.message)) << outcome.err;
    EXPECT_EQ(std::ranges::count(outcome.err, '\n'), 1) << outcome.err;
    EXPECT_EQ(host.file("state.json"), each.document);
  }
}

TEST_F(StoreTest, AnInstantWhoseKeysNoLedgerCanHoldIsRefusedNamingItsOption) {
  struct Case {
    std::vector<std::string> words;
    std::string option;
  };
  // Keys come from the local day, so the year after conversion counts. The first instant is 23:00
  // UTC on 0000-12-31; Berlin's old local time is some 53 minutes ahead, giving 23:53, still in
  // year 0. The second is 00:30 UTC on 10000-01-01, a year of five digits.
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

// Decision::make accepts this draft, or value() would throw, so the refusal has to come from the
// store, which must find out before writing that the document would not read back.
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
  // An empty folder rules out a document, an undo step, a temporary file and a lock file alike.
  EXPECT_TRUE(std::filesystem::is_empty(scratch.dataDir()));
}

TEST(AtomicFileTest, ReplacesTheWholeFileAndLeavesNoTemporaryFileBehind) {
  HostProcess scratch;
  std::filesystem::path path = scratch.root() / "document.json";
  ASSERT_TRUE(host::AtomicFile::write(path, "first, and longer").has_value());
  ASSERT_TRUE(host::AtomicFile::write(path, "second").has_value());
  // The first text has 17 bytes and the second 6. Writing over the old file without cutting it
  // would leave 17.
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
