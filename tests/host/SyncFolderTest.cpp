/*
 * Runs the host program for two homes that share one folder and checks that their ledgers meet
 * through the files each writes there. SetUp creates that folder, then initialises both homes and
 * joins them to it, so a fixture test starts with two joined homes and empty ledgers. Changes on
 * one home land in its own file in the folder, and a "sync now" on the other merges them; the
 * tests then compare ledgers, printed output, folder contents and the recorded systemctl calls.
 * Times are passed with --now in nearly every command, which keeps the order of edits fixed. The
 * last test stands apart and checks only how the program to be run by the watch is chosen.
 */
#include "sparefold/host/SyncFolder.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <map>

#include "HostProcess.h"
#include "UnitCommandLine.h"
#include "sparefold/documents/SyncFile.h"
#include "sparefold/documents/WidgetLedger.h"
#include "sparefold/host/SyncWatch.h"
#include "sparefold/host/SyncWriter.h"
#include "sparefold/host/UserTimers.h"
#include "sparefold/json/Parser.h"
#include "sparefold/platform/ProcessStart.h"
#include "sparefold/platform/RegularFile.h"

namespace sparefold::testing {
namespace {

// Two homes on one machine pointing at one shared folder, as two machines whose sync engine keeps
// that folder in step would see it.
class SyncFolderTest : public ::testing::Test {
 protected:
  struct Home {
    explicit Home(std::string_view machineId) {
      // The temporary stream closes at the end of this statement, so the id is on disk before any
      // program is started.
      std::ofstream(host.root() / "machine-id") << machineId << '\n';
      host.environment[std::string(host::SyncWriter::machineIdFileVariable)] = (host.root() / "machine-id").string();
      // Derived from the same machine id and user as the program will see, so that fileOf names
      // the very file the home writes.
      writer = host::SyncWriter::of(machineId, getuid());
      // A user manager of the home's own, which only notes what it is asked, and the home's own units.
      std::filesystem::create_directories(host.root() / "bin");
      // Each call becomes one line with its arguments joined by spaces. The variables are expanded
      // when the script runs, not here, and echo's success makes every call look accepted.
      std::ofstream(host.root() / "bin" / "systemctl") << "#!/bin/sh\necho \"$*\" >> \"$SYSTEMCTL_CALLS\"\n";
      // A PATH search passes over a file that is not executable and would go on to the system's
      // own systemctl.
      std::filesystem::permissions(host.root() / "bin" / "systemctl", std::filesystem::perms::owner_all);
      // The stub's folder comes first so that it hides the real systemctl, while the other system
      // programs stay reachable.
      host.environment["PATH"] = (host.root() / "bin").string() + ":/usr/bin:/bin";
      host.environment["SYSTEMCTL_CALLS"] = (host.root() / "systemctl-calls").string();
      host.environment["XDG_CONFIG_HOME"] = (host.root() / "config").string();
    }
    [[nodiscard]] std::filesystem::path units() const { return host.root() / "config" / "systemd" / "user"; }
    [[nodiscard]] std::string unitLabel() const {
      return "com.sparefold." + host::UserTimers::folderTag(host.dataDir()) + ".sync";
    }
    // A missing file reads as empty text, so an empty result is how the tests recognise a removed
    // unit.
    [[nodiscard]] std::string unit(std::string_view suffix) const {
      return platform::readRegularFile(units() / (unitLabel() + std::string(suffix))).value_or("");
    }
    // Reading also clears the record: the next call returns just what was asked since this one.
    // With no call recorded, the list is empty and removing the missing file is no error.
    [[nodiscard]] std::vector<std::string> systemctlCalls() const {
      std::vector<std::string> lines;
      std::ifstream file(host.root() / "systemctl-calls");
      for (std::string line; std::getline(file, line);) lines.push_back(line);
      std::filesystem::remove(host.root() / "systemctl-calls");
      return lines;
    }
    // Puts the time ahead of the command: {"log", "9"} becomes {"--now", now, "log", "9"}. Tests
    // that need the exit status or the error output go through host.run instead.
    std::string run(std::string_view now, std::vector<std::string> words) const {
      words.insert(words.begin(), {"--now", std::string(now)});
      return host.succeed(words);
    }
    HostProcess host;
    std::string writer;
  };

  // The folder must exist before a home joins it, since joining a missing one is refused with
  // status 1. Joining also leaves the first systemctl calls on record, which the path unit test
  // reads.
  void SetUp() override {
    std::filesystem::create_directories(shared);
    for (const Home* home : {&laptop, &desktop}) {
      home->run("2026-03-02T09:00:00Z", {"init"});
      home->run("2026-03-02T09:00:00Z", {"sync", "folder", shared.string()});
    }
  }

  [[nodiscard]] std::filesystem::path fileOf(const Home& home) const {
    return shared / host::SyncFolder::fileName(home.writer);
  }

  // The decisions' ids, labels and deletions, in id order: two ledgers agree when these do.
  static std::map<std::string, std::string> decisionsOf(const Home& home) {
    std::map<std::string, std::string> decisions;
    for (const Decision& decision : home.host.state().decisions) {
      // A deleted Coffee reads "Coffee (deleted)", and a decision without a label reads as empty
      // text. The time of deletion is not part of the comparison.
      decisions[decision.id()] = decision.label().value_or("") + (decision.deletedAt() ? " (deleted)" : "");
    }
    return decisions;
  }

  Home laptop{"0f2c6a1e9b8d4e7fa1b2c3d4e5f60718"};
  Home desktop{"7a9e3c2b1d0f4e5a8b7c6d5e4f3a2b1c"};
  // Initialised from the laptop's root, so it must stay declared after laptop: members are built
  // in the order of their declaration.
  std::filesystem::path shared = laptop.host.root() / "Sync";
};

TEST_F(SyncFolderTest, ADiffLoggedInOneHomeAppearsInTheOthersSummaryAndWidgetsAfterSyncNow) {
  laptop.run("2026-03-02T10:00:00Z", {"log", "4.50", "--label", "Coffee"});
  // The change itself wrote the laptop's file, whole: no export by hand.
  auto published = documents::SyncFile::read(platform::readRegularFile(fileOf(laptop)).value_or(""));
  // Stops the test here on an unreadable file, because the next line dereferences the result.
  ASSERT_TRUE(published.has_value());
  EXPECT_EQ(published->ledger.decisions.size(), 1U);

  // The desktop has logged nothing itself, so the one record it reports can only have come from
  // the laptop's file.
  std::string merged = desktop.run("2026-03-02T10:05:00Z", {"sync", "now"});
  EXPECT_NE(merged.find("the ledger now holds 1 record"), std::string::npos) << merged;
  EXPECT_NE(desktop.run("2026-03-02T10:06:00Z", {"summary"}).find("$4.50"), std::string::npos);
  // The widgets are drawn by a separate program, which is pointed at the desktop's data and
  // preferences. The 4.50 logged on the laptop must reach it as 450 cents.
  HostOutcome snapshot = desktop.host.runProgram(
      WIDGETS_PROGRAM, {"snapshot", "ThisWeekWidget", "--data-dir", desktop.host.dataDir(), "--preferences",
                        desktop.host.preferencesFile(), "--now", "2026-03-02T10:06:00Z"});
  ASSERT_EQ(snapshot.status, 0) << snapshot.err;
  EXPECT_NE(snapshot.out.find("\"cents\":450"), std::string::npos) << snapshot.out;

  // The desktop's own file now holds the Diff too, and a second sync now finds nothing new.
  EXPECT_EQ(decisionsOf(desktop), decisionsOf(laptop));
  EXPECT_NE(desktop.run("2026-03-02T10:07:00Z", {"sync", "now"}).find("nothing changed"), std::string::npos);
  std::string status = desktop.run("2026-03-02T10:08:00Z", {"--json", "sync", "status"});
  // Parsing only proves that the answer is well-formed JSON. The checks below search the raw text,
  // so they depend on there being no space after a colon.
  auto root = json::Parser().parse(status);
  ASSERT_TRUE(root.has_value()) << status;
  EXPECT_NE(status.find("\"writer\":\"" + laptop.writer + "\""), std::string::npos) << status;
  EXPECT_NE(status.find("\"records\":1"), std::string::npos) << status;
  EXPECT_NE(status.find("\"skipped\":[]"), std::string::npos) << status;
}

TEST_F(SyncFolderTest, EditsCrossingOnBothHomesConvergeToOneLedger) {
  // The id is kept because the desktop later deletes this same decision by it.
  std::string coffee =
      laptop.host.idOf({"--now", "2026-03-02T10:00:00Z", "--json", "log", "4.50", "--label", "Coffee"});
  // The desktop has to hold Coffee before it can delete it, so this merge comes before the
  // crossing edits.
  desktop.run("2026-03-02T10:10:00Z", {"sync", "now"});
  // Both change the ledger before either merges the other's change.
  laptop.run("2026-03-02T11:00:00Z", {"log", "9", "--label", "Lunch"});
  desktop.run("2026-03-02T11:01:00Z", {"delete", coffee});
  desktop.run("2026-03-02T11:02:00Z", {"log", "20", "--label", "Taxi"});
  // The laptop takes in the deletion and Taxi and then holds all three decisions; the desktop
  // takes in Lunch and holds the same. The laptop's second run meets the file the desktop has
  // rewritten and must leave the result as it is.
  laptop.run("2026-03-02T11:05:00Z", {"sync", "now"});
  desktop.run("2026-03-02T11:06:00Z", {"sync", "now"});
  laptop.run("2026-03-02T11:07:00Z", {"sync", "now"});

  std::map<std::string, std::string> onLaptop = decisionsOf(laptop);
  EXPECT_EQ(onLaptop, decisionsOf(desktop));
  // Three, not two: the deleted Coffee stays in the ledger, marked as deleted. The size is checked
  // before the lookup below because operator[] would add an entry for a missing id.
  EXPECT_EQ(onLaptop.size(), 3U);
  EXPECT_EQ(onLaptop[coffee], "Coffee (deleted)");
  EXPECT_EQ(platform::readRegularFile(fileOf(laptop)).has_value(), true);
  // Both files in the folder hold the same records once both have merged.
  auto laptopFile = documents::SyncFile::read(platform::readRegularFile(fileOf(laptop)).value());
  auto desktopFile = documents::SyncFile::read(platform::readRegularFile(fileOf(desktop)).value());
  ASSERT_TRUE(laptopFile && desktopFile);
  EXPECT_EQ(laptopFile->ledger.state().decisions.size(), desktopFile->ledger.state().decisions.size());
}

TEST_F(SyncFolderTest, APeerFileThatCannotBeMergedWholeIsSkippedAndReportedThenMergedOnceItChanges) {
  laptop.run("2026-03-02T10:00:00Z", {"log", "4.50", "--label", "Coffee"});
  // Kept untouched, both to derive the broken variants from and to put back at the end.
  const std::string whole = platform::readRegularFile(fileOf(laptop)).value();
  std::string newer = whole;
  // The 10 is the length of "format":1 with its quotes. Should the text not be found, replace
  // throws, so a change in how the file is spelt fails the test rather than leaving the variant
  // equal to the original.
  newer.replace(newer.find("\"format\":1"), 10, "\"format\":2");
  std::string otherCurrency = whole;
  otherCurrency.replace(otherCurrency.find("\"USD\""), 5, "\"JPY\"");
  struct Case {
    std::string name;
    std::string bytes;
    std::string reason;
  };
  // Each case pairs the bytes put in the laptop's file with the reason the desktop must give. Half
  // of the file is JSON that breaks off, and the empty one shares its reason; the other two stay
  // whole but differ in one value.
  const std::vector<Case> cases{
      {"truncated by hand", whole.substr(0, whole.size() / 2), "damaged or partly written"},
      {"empty, as an engine creates it", "", "damaged or partly written"},
      {"from a newer Sparefold", newer, "written in form 2 by a newer Sparefold"},
      {"in another currency", otherCurrency, "holds amounts in JPY while this ledger is in USD"},
  };
  for (const Case& each : cases) {
    std::ofstream(fileOf(laptop), std::ios::trunc) << each.bytes;
    // Called through host.run because the error output matters too: a skipped file is reported
    // there while the command still ends with 0.
    HostOutcome outcome = desktop.host.run({"--now", "2026-03-02T10:05:00Z", "sync", "now"});
    ASSERT_EQ(outcome.status, 0) << each.name << outcome.err;
    EXPECT_NE(outcome.out.find("Skipped " + fileOf(laptop).filename().string() + ": " + each.reason), std::string::npos)
        << each.name << ": " << outcome.out;
    EXPECT_NE(outcome.err.find(each.reason), std::string::npos) << each.name;
    // One newline means one line in the journal for each skipped file, not several.
    EXPECT_EQ(std::ranges::count(outcome.err, '\n'), 1) << each.name << outcome.err;
    EXPECT_NE(desktop.run("2026-03-02T10:06:00Z", {"sync", "status"}).find(each.reason), std::string::npos);
    // Nothing may be taken from a file that is skipped, even where its decisions could have been
    // read.
    EXPECT_TRUE(desktop.host.state().decisions.empty()) << each.name;
    // Unchanged, it is not read again: the journal hears of it once.
    HostOutcome again = desktop.host.run({"--now", "2026-03-02T10:07:00Z", "sync", "now"});
    EXPECT_EQ(again.err, "") << each.name;
  }
  std::ofstream(fileOf(laptop), std::ios::trunc) << whole;
  desktop.run("2026-03-02T10:10:00Z", {"sync", "now"});
  EXPECT_EQ(decisionsOf(desktop), decisionsOf(laptop));
  // Merging the file clears the earlier report, so status no longer mentions it.
  EXPECT_EQ(desktop.run("2026-03-02T10:11:00Z", {"sync", "status"}).find("Skipped"), std::string::npos);
}

TEST_F(SyncFolderTest, ConflictCopiesAreMergedAndLeftAloneAndOtherFilesIgnored) {
  laptop.run("2026-03-02T10:00:00Z", {"log", "4.50", "--label", "Coffee"});
  // Taken before Lunch is logged, so it serves as the older state that a conflict copy would hold.
  const std::string coffeeOnly = platform::readRegularFile(fileOf(laptop)).value();
  laptop.run("2026-03-02T10:30:00Z", {"log", "9", "--label", "Lunch"});
  // The engines' copies of an older and of another machine's file, under their own names.
  const std::string stem = laptop.writer + ".sparefold-sync";
  const std::vector<std::string> copies{stem + ".sync-conflict-20260302-103000-ABCDEFG.json",
                                        stem + " (conflicted copy 2026-03-02 103000).json"};
  // Taxi is logged on the desktop and its file's bytes are kept. The file itself is then removed,
  // which leaves Taxi in the folder only under a conflict copy's name.
  std::string taxi = desktop.host.idOf({"--now", "2026-03-02T10:40:00Z", "--json", "log", "20", "--label", "Taxi"});
  std::string taxiFile = platform::readRegularFile(fileOf(desktop)).value();
  std::filesystem::remove(fileOf(desktop));
  std::ofstream(shared / copies[0]) << coffeeOnly;
  std::ofstream(shared / copies[1]) << taxiFile;
  // None of these three is a sync file by its name: one lacks the ".sparefold-sync" part, one ends
  // in ".tmp", and one starts with a dot and ends in random letters. Their contents are not valid
  // either, so opening one would show up as "Skipped" in the status below.
  std::ofstream(shared / "notes.json") << "not ours";
  std::ofstream(shared / "laptop.sparefold-sync.json.tmp") << "{";
  std::ofstream(shared / ("." + stem + ".json.x1Y2z3")) << "{";

  desktop.run("2026-03-02T11:00:00Z", {"sync", "now"});
  std::map<std::string, std::string> decisions = decisionsOf(desktop);
  // Coffee is in both the laptop's file and the first copy but counts once; with Lunch and Taxi
  // that makes three.
  EXPECT_EQ(decisions.size(), 3U);
  EXPECT_EQ(decisions[taxi], "Taxi");
  EXPECT_EQ(desktop.run("2026-03-02T11:01:00Z", {"sync", "status"}).find("Skipped"), std::string::npos);
  // Merging must not rewrite, rename or delete the copies, so their bytes are compared with what
  // was put there.
  EXPECT_EQ(platform::readRegularFile(shared / copies[0]), coffeeOnly);
  EXPECT_EQ(platform::readRegularFile(shared / copies[1]), taxiFile);
  EXPECT_EQ(platform::readRegularFile(shared / "notes.json"), "not ours");
}

TEST_F(SyncFolderTest, ABurstOfPeerFilesIsOneMergeThatOneUndoTakesBack) {
  std::vector<std::string> labels{"Coffee", "Lunch", "Taxi", "Cinema"};
  std::vector<std::string> files;
  for (std::size_t index = 0; index < labels.size(); ++index) {
    laptop.run("2026-03-02T10:0" + std::to_string(index) + ":00Z", {"log", "3", "--label", labels[index]});
    // Each burst file as another machine would have written it.
    std::string name = "linux-peer" + std::to_string(index) + ".sparefold-sync.json";
    // The laptop's file grows with each log, so the copies hold 1, 2, 3 and 4 decisions. Merged by
    // id they give 4 records, not 10.
    std::filesystem::copy_file(fileOf(laptop), shared / name);
    files.push_back(name);
  }
  // Leaves the four copies as the only source of the laptop's decisions.
  std::filesystem::remove(fileOf(laptop));
  std::optional<std::string> before = desktop.host.file("state.json");
  std::string merged = desktop.run("2026-03-02T10:30:00Z", {"sync", "now", "--settle", "1"});
  EXPECT_NE(merged.find("the ledger now holds 4 records"), std::string::npos) << merged;
  std::string status = desktop.run("2026-03-02T10:31:00Z", {"sync", "status"});
  for (const std::string& file : files) EXPECT_NE(status.find(file), std::string::npos) << status;
  // Had each file been merged as a step of its own, one undo would take back just the last of
  // them. The state file must return to exactly the bytes it had before.
  desktop.run("2026-03-02T10:32:00Z", {"undo"});
  EXPECT_EQ(desktop.host.file("state.json"), before);
}

TEST_F(SyncFolderTest, JoiningWatchesTheFolderWithAPathUnitThatVerifiesAndLeavingRemovesIt) {
  const std::string path = desktop.unitLabel() + ".path";
  // These are the calls made while SetUp joined the folder. The manager reloads before the new
  // unit is enabled, since it must have read the unit's file first.
  EXPECT_EQ(desktop.systemctlCalls(),
            (std::vector<std::string>{"--user show-environment", "--user daemon-reload", "--user enable -- " + path,
                                      "--user restart -- " + path}));
  std::string watcher = desktop.unit(".path");
  // The newlines at both ends make this match a whole line, so a longer path or another key cannot
  // pass for it.
  EXPECT_NE(watcher.find("\nPathChanged=" + std::filesystem::canonical(shared).string() + "\n"), std::string::npos)
      << watcher;
  EXPECT_NE(watcher.find("\nUnit=" + desktop.unitLabel() + ".service\n"), std::string::npos) << watcher;
  std::string service = desktop.unit(".service");
  EXPECT_NE(service.find("\nType=oneshot\n"), std::string::npos) << service;
  EXPECT_EQ(units::serviceCommand(service),
            (std::vector<std::string>{std::filesystem::canonical(SPAREFOLD_PROGRAM).string(), "--data-dir",
                                      std::filesystem::canonical(desktop.host.dataDir()).string(), "sync", "now",
                                      "--settle", "1"}));
  // The check by systemd itself runs only where its tool is installed; elsewhere the text checks
  // above stand alone.
  if (std::filesystem::exists("/usr/bin/systemd-analyze")) {
    std::filesystem::path runtime = desktop.host.root() / "runtime";
    std::filesystem::create_directories(runtime);
    // A runtime folder is expected to be open to its owner alone.
    std::filesystem::permissions(runtime, std::filesystem::perms::owner_all);
    // Both units are handed over together because the path unit names the service.
    EXPECT_EQ(platform::runAndWait({"env", "XDG_RUNTIME_DIR=" + runtime.string(), "systemd-analyze", "verify", "--user",
                                    (desktop.units() / path).string(),
                                    (desktop.units() / (desktop.unitLabel() + ".service")).string()}),
              0);
  }

  // Rescheduling the notifications keeps the watch: its service is no notice's.
  desktop.run("2026-03-02T10:00:00Z", {"log", "4"});
  desktop.run("2026-03-02T10:01:00Z", {"reminders", "on"});
  EXPECT_FALSE(desktop.unit(".service").empty());
  EXPECT_FALSE(desktop.unit(".path").empty());

  // Reading empties the record, so the comparison after leaving sees only what leaving asked for.
  std::ignore = desktop.systemctlCalls();  // those of the changes since
  desktop.run("2026-03-02T10:02:00Z", {"sync", "folder", "--off"});
  EXPECT_EQ(desktop.systemctlCalls(),
            (std::vector<std::string>{"--user disable --now -- " + path, "--user daemon-reload"}));
  EXPECT_TRUE(desktop.unit(".path").empty());
  EXPECT_TRUE(desktop.unit(".service").empty());
}

TEST_F(SyncFolderTest, TheWatchsMergeTakesABurstWholeAndFindsNothingWhenOnlyThisMachinesFileChanged) {
  for (int index = 0; index < 3; ++index) {
    laptop.run("2026-03-02T10:0" + std::to_string(index) + ":00Z", {"log", "3"});
    // The laptop's own file stays in the folder beside the three copies, and the merge still
    // counts each decision once: 3 records.
    std::filesystem::copy_file(fileOf(laptop), shared / ("peer" + std::to_string(index) + ".sparefold-sync.json"));
  }
  // Every change of the burst queues a start of the service; those queued while it waits out its second
  // join the one start, so its command runs once, as here.
  const std::vector<std::string> command = units::serviceCommand(desktop.unit(".service"));
  // An empty command would make front() and begin() + 1 below undefined.
  ASSERT_FALSE(command.empty());
  const std::vector<std::string> arguments(command.begin() + 1, command.end());
  // Runs the very words of the unit, so no --now is given and the merge uses the real clock.
  HostOutcome merged = desktop.host.runProgram(command.front(), arguments);
  ASSERT_EQ(merged.status, 0) << merged.err;
  EXPECT_NE(merged.out.find("the ledger now holds 3 records"), std::string::npos) << merged.out;
  EXPECT_EQ(decisionsOf(desktop), decisionsOf(laptop));

  // That merge rewrote this machine's file, which the path unit sees too: the run it starts finds no
  // other file changed and leaves the folder and the ledger as they were.
  const std::optional<std::string> ownFile = host::SyncFolder::fingerprint(fileOf(desktop));
  const std::optional<std::string> ledger = desktop.host.file("state.json");
  // A run that rewrote this machine's file with nothing new to add would set off the path unit
  // again, and so on without end.
  HostOutcome again = desktop.host.runProgram(command.front(), arguments);
  ASSERT_EQ(again.status, 0) << again.err;
  EXPECT_NE(again.out.find("nothing changed"), std::string::npos) << again.out;
  EXPECT_EQ(host::SyncFolder::fingerprint(fileOf(desktop)), ownFile);
  EXPECT_EQ(desktop.host.file("state.json"), ledger);
}

TEST_F(SyncFolderTest, LeavingTheFolderStopsWritingThereAndSyncNowRefuses) {
  std::string left = desktop.run("2026-03-02T10:00:00Z", {"sync", "folder", "--off"});
  EXPECT_NE(left.find("Left the shared folder"), std::string::npos) << left;
  desktop.run("2026-03-02T10:01:00Z", {"log", "7"});
  // Leaving does not delete the file written on joining. It is still readable but holds no
  // decision, which shows that the 7 logged afterwards did not reach the folder.
  auto file = documents::SyncFile::read(platform::readRegularFile(fileOf(desktop)).value_or(""));
  ASSERT_TRUE(file.has_value());
  EXPECT_TRUE(file->ledger.decisions.empty());
  HostOutcome refused = desktop.host.run({"sync", "now"});
  EXPECT_EQ(refused.status, 1);
  EXPECT_NE(refused.err.find("sync folder DIR"), std::string::npos) << refused.err;
  struct Case {
    std::vector<std::string> words;
    int status;
  };
  // Giving neither a folder nor --off, or giving both, is a misuse of the command and ends with 2.
  // A well-formed command naming a folder that does not exist ends with 1.
  for (const Case& each : std::vector<Case>{{{"sync", "folder"}, 2},
                                            {{"sync", "folder", shared.string(), "--off"}, 2},
                                            {{"sync", "folder", (shared / "missing").string()}, 1}}) {
    // The word counts are 2, 4 and 3, so the number printed on a failure tells which case it was.
    EXPECT_EQ(desktop.host.run(each.words).status, each.status) << each.words.size();
  }
}

// The watch runs the terminal program whichever of ours joined the folder: a unit naming the window
// would open a window at every peer's change.
TEST(SyncWatchProgram, IsTheTerminalProgramWhicheverProgramJoined) {
  namespace fs = std::filesystem;
  // The process id keeps test runs at the same time out of each other's tree; one left by an
  // earlier process with the same id is cleared first.
  const fs::path tree = fs::path(::testing::TempDir()) / ("sync-watch-program-" + std::to_string(getpid()));
  fs::remove_all(tree);
  for (const char* folder : {"installed/bin", "build/app", "build/host", "lonely"})
    fs::create_directories(tree / folder);
  // The terminal program is placed in two folders only, so "build/app" and "lonely" have none
  // beside the running program.
  for (const char* program : {"installed/bin/sparefold", "build/host/sparefold"}) {
    std::ofstream(tree / program) << "#!/bin/sh\n";
    fs::permissions(tree / program, fs::perms::owner_all);
  }
  // The terminal program names itself, and the window program takes the one in its own folder.
  // From "build/app" it is found in the neighbouring "build/host", and with none nearby the
  // installed path is used. The window programs are never created: their paths are enough.
  const struct {
    fs::path running;
    std::string runs;
  } cases[] = {
      {tree / "build/host/sparefold", (tree / "build/host/sparefold").string()},
      {tree / "installed/bin/sparefold-app", (tree / "installed/bin/sparefold").string()},
      {tree / "build/app/sparefold-app", (tree / "build/host/sparefold").string()},
      {tree / "lonely/sparefold-app", SPAREFOLD_INSTALLED_TERMINAL},
  };
  for (const auto& [running, runs] : cases) {
    EXPECT_EQ(host::SyncWatch::terminalProgram(running), runs) << running;
  }
  fs::remove_all(tree);
}

}  // namespace
}  // namespace sparefold::testing
