/*
 * Checks the record of posted notifications at three levels: the operations of NotificationRecord
 * on plain vectors, the JSON text that RecordFile encodes and decodes, and the file on disk with
 * its lock, its permissions and its recovery from damage. The entries come from posted() and carry
 * one of three server instances, because an entry counts only for the instance it was posted to.
 * The disk tests make a new RecordFile for every call, so what one call leaves for the next is in
 * the file.
 */
#include "sparefold/notify/freedesktop/NotificationRecord.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>

#include "sparefold/notify/freedesktop/RecordFile.h"

namespace sparefold::notify {
namespace {

// The restarted server shares the bus id with the first and the other session shares the owner, so
// a comparison of only one of the two fields would mix them up.
const ServerInstance dunst{.busId = "5f1c0a", .owner = ":1.4"};
const ServerInstance restartedDunst{.busId = "5f1c0a", .owner = ":1.9"};
const ServerInstance otherSession{.busId = "77aa01", .owner = ":1.4"};

// The title follows from the server id, so 3 gives "You kept $3", and the app stays unset. Tests
// compare whole entries, which makes two calls with the same arguments equal.
RecordedNotification posted(std::string identifier, std::uint32_t serverId, const ServerInstance& server,
                            double postedAt = 790'000'000.125) {
  return {.identifier = std::move(identifier),
          .title = "You kept $" + std::to_string(serverId),
          .serverId = serverId,
          .userInfo = {.url = "sparefold://feedback"},
          .postedAt = postedAt,
          .server = server};
}

TEST(NotificationRecord, ANewPostReplacesTheOneWithTheSameIdentifier) {
  std::vector<RecordedNotification> entries = {posted("feedback-push", 3, dunst), posted("weekly", 4, dunst)};
  NotificationRecord::replace(entries, posted("feedback-push", 7, dunst));
  // The replacement goes to the end and does not take the old entry's place, so "weekly" is now
  // first.
  EXPECT_EQ(entries, (std::vector{posted("weekly", 4, dunst), posted("feedback-push", 7, dunst)}));
  EXPECT_EQ(NotificationRecord::replacedServerId(entries, "feedback-push"), 7U);
  EXPECT_EQ(NotificationRecord::replacedServerId(entries, "monthly"), std::nullopt);
}

TEST(NotificationRecord, OnlyEntriesOfTheSameServerInstanceCount) {
  std::vector<RecordedNotification> entries = {posted("feedback-push", 3, dunst), posted("a", 4, restartedDunst),
                                               posted("b", 5, otherSession)};
  EXPECT_EQ(NotificationRecord::postedTo(entries, dunst), std::vector{posted("feedback-push", 3, dunst)});
  EXPECT_EQ(NotificationRecord::postedTo(entries, restartedDunst), std::vector{posted("a", 4, restartedDunst)});
  // With no server known, no entry counts, not even one that was just posted.
  EXPECT_TRUE(NotificationRecord::postedTo(entries, std::nullopt).empty());
}

TEST(NotificationRecord, RemovingAPostLeavesALaterPostOfTheSameIdentifier) {
  // The two differ only in the time, 100 against 200, so identifier and server id are not enough
  // to tell which post is meant.
  RecordedNotification first = posted("feedback-push", 3, dunst, 100);
  RecordedNotification later = posted("feedback-push", 3, dunst, 200);  // the server reused the id
  std::vector<RecordedNotification> entries = {later};
  // Must change nothing: the entry in the list is the later post, and removing it would lose a
  // notification that is still shown.
  NotificationRecord::remove(entries, first);
  EXPECT_EQ(entries, std::vector{later});
  EXPECT_FALSE(NotificationRecord::holds(entries, first));
  NotificationRecord::remove(entries, later);
  EXPECT_TRUE(entries.empty());
}

TEST(NotificationRecord, DeliveredListsIdentifierAndTitleInOrder) {
  std::vector<RecordedNotification> entries = {posted("feedback-push", 3, dunst), posted("weekly", 4, dunst)};
  // An empty title does not drop the entry from the list.
  entries[1].title = "";
  EXPECT_EQ(NotificationRecord::delivered(entries),
            (std::vector<DeliveredNotification>{{"feedback-push", "You kept $3"}, {"weekly", ""}}));
}

TEST(RecordFileText, EveryFieldSurvivesTheRoundTrip) {
  // 4'000'000'000 is above 2'147'483'647, so it would not survive a signed 32-bit number on the
  // way, and the time has six decimals that must come back exactly.
  RecordedNotification withApp = posted("feedback-push", 4'000'000'000U, dunst, 790'123'456.789012);
  // Characters that JSON has to escape, and one that takes four bytes in UTF-8.
  withApp.title = "Quote \" backslash \\ tab \t emoji \xF0\x9F\x92\xB0 newline \n";
  withApp.userInfo = {.url = "https://example.invalid/?a=1&b=\"2\"", .app = "org.mozilla.firefox"};
  std::vector<RecordedNotification> entries = {withApp, posted("weekly", 1, otherSession)};
  EXPECT_EQ(RecordFile::decode(RecordFile::encode(entries)), entries);
  // The second search starts at "weekly", the later entry, so the app of the first entry is not
  // found by mistake.
  EXPECT_EQ(RecordFile::encode(entries).find("\"app\"", RecordFile::encode(entries).find("weekly")), std::string::npos)
      << "an absent app is left out";
}

TEST(RecordFileText, UnusableTextOrEntriesAreSkipped) {
  struct Case {
    std::string text;
    // The difference matters on disk: text that is no record at all gets its file set aside, while
    // a record with 0 usable entries is an ordinary one.
    std::optional<std::size_t> entries;  // nothing: no record at all
  };
  // A parser that calls itself for every bracket could run out of stack on this.
  const std::string deep(100'000, '[');
  // Nesting that is too deep costs the whole record, but brackets inside a string do not count,
  // not even after an escaped quote. The two cases with "x" lie on either side of the limit. A
  // damaged entry costs only itself: an identifier must be valid text, and a server id must be a
  // number from 1 to 4294967295, so 0, "3" and 4294967296 are refused.
  const Case cases[] = {
      {"", std::nullopt},
      {"not json", std::nullopt},
      {"[]", std::nullopt},
      {"]" + deep, std::nullopt},
      {deep, std::nullopt},
      {R"({"notifications": [)" + deep + "]}", std::nullopt},
      {R"({"notifications": [{"identifier": ")" + deep + R"(", "serverId": 3}]})", 1},
      {R"({"notifications": [{"identifier": "\"[[", "serverId": 3, "x": [[[[[[[[[[[[[[[[[[[[[[[[[[[[]]]]]]]]]]]]]]]]]]]]]]]]]]]]}]})",
       1},
      {R"({"notifications": [{"identifier": "a", "serverId": 3, "x": [[[[[[[[[[[[[[[[[[[[[[[[[[[[[[]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]}]})",
       std::nullopt},
      {"{}", 0},
      {R"({"notifications": {}})", 0},
      {R"({"notifications": [1, "x", null]})", 0},
      {R"({"notifications": [{"title": "no identifier", "serverId": 3}]})", 0},
      {R"({"notifications": [{"identifier": "a", "serverId": "3"}]})", 0},
      {R"({"notifications": [{"identifier": "a", "serverId": 0}]})", 0},
      {R"({"notifications": [{"identifier": "a", "serverId": 4294967296}]})", 0},
      {R"({"notifications": [{"identifier": "a", "serverId": 3}, {"identifier": 5, "serverId": 4}]})", 1},
      {R"({"notifications": [{"identifier": "\udc00 ", "serverId": 3}, {"identifier": "b", "serverId": 4}]})", 1},
  };
  for (const Case& c : cases) {
    std::optional<std::vector<RecordedNotification>> entries = RecordFile::decode(c.text);
    // transform turns the list into its size and leaves a missing record missing, so both outcomes
    // compare in one step. The message is cut, as some texts have over 100'000 characters.
    EXPECT_EQ(entries.transform(&std::vector<RecordedNotification>::size), c.entries) << c.text.substr(0, 120);
  }
  // Only the identifier and the server id are required. Other fields of the wrong type fall back
  // to their empty values and the entry stays; a whole number serves as a time.
  RecordedNotification minimal = RecordFile::decode(R"({"notifications": [{"identifier": "a", "serverId": 3,
      "url": 12, "app": null, "postedAt": 5}]})")
                                     .value()
                                     .at(0);
  EXPECT_EQ(minimal.title, "");
  EXPECT_EQ(minimal.userInfo, UserInfo{}) << "a url that is no text is no url";
  EXPECT_EQ(minimal.postedAt, 5);

  // A lone surrogate escape is no text: written back as json-glib reads it, the file would be no UTF-8.
  std::vector<RecordedNotification> surrogate =
      RecordFile::decode(R"({"notifications": [{"identifier": "a", "serverId": 1,
                                                 "url": "\udc00 x", "title": "\udcls"}]})")
          .value();
  ASSERT_EQ(surrogate.size(), 1U);
  EXPECT_EQ(surrogate[0].userInfo.url, std::nullopt);
  // The escape in the title breaks off after two of its four hex digits, which also makes it no
  // text.
  EXPECT_EQ(surrogate[0].title, "");
  // What was left out stays out: the cleaned entry can be written and read again without change.
  EXPECT_EQ(RecordFile::decode(RecordFile::encode(surrogate)), surrogate);
}

// json-glib writes such times as "inf.0" or "1e-99.0", which are no JSON: written, they would cost
// every entry of the file at the next read.
TEST(RecordFileText, ATimeJsonGlibCannotWriteReadsAsZeroAndIsNeverWritten) {
  // 1e999 is beyond the largest double, about 1.8e308, and so becomes infinity; 1e-99 and 1e22 are
  // ordinary doubles that are refused as well.
  std::vector<RecordedNotification> entries =
      RecordFile::decode(
          R"({"notifications": [{"identifier": "a", "serverId": 1, "postedAt": 1e999},
                            {"identifier": "b", "serverId": 2, "postedAt": 1e-99},
                            {"identifier": "c", "serverId": 3, "postedAt": 1e22},
                            {"identifier": "d", "serverId": 4, "postedAt": 7.5}]})")
          .value();
  ASSERT_EQ(entries.size(), 4U) << "the good entry is kept beside the damaged ones";
  EXPECT_EQ(entries[0].postedAt, 0);
  EXPECT_EQ(entries[1].postedAt, 0);
  EXPECT_EQ(entries[2].postedAt, 0);
  EXPECT_EQ(entries[3].postedAt, 7.5);

  // Encoding has to guard against such times too, since they can be set in memory without passing
  // through decode. All four entries must come back, as one bad number would make the whole text
  // unreadable.
  for (double unwritable : {std::numeric_limits<double>::infinity(), 1e-99, 1e22}) {
    entries[3].postedAt = unwritable;
    std::string written = RecordFile::encode(entries);
    EXPECT_EQ(RecordFile::decode(written).value().size(), 4U) << written;
  }
}

class RecordFileOnDisk : public testing::Test {
 protected:
  // Clears the folder but does not create it, so update has to make the missing folders itself.
  void SetUp() override {
    folder_ = std::filesystem::path(testing::TempDir()) / ("record-" + std::to_string(getpid()));
    std::filesystem::remove_all(folder_);
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }

  // The path has two folder levels below the test's own, and each call gives a new object that
  // remembers nothing from the one before.
  RecordFile file() const { return RecordFile(folder_ / "state" / "sparefold" / "notifications.json"); }

  std::filesystem::path folder_;
};

TEST_F(RecordFileOnDisk, AMissingFileHoldsNothing) { EXPECT_TRUE(file().read(dunst).empty()); }

TEST_F(RecordFileOnDisk, UpdatesKeepTheCurrentServersEntriesOnly) {
  file().update(otherSession,
                [](auto& entries) { NotificationRecord::replace(entries, posted("weekly", 2, otherSession)); });
  // The callback is given the current server's entries only, and what it leaves in the list
  // becomes the whole file, which is how the other session's entry disappears.
  file().update(dunst, [](auto& entries) {
    EXPECT_TRUE(entries.empty()) << "the other session's entry is not offered";
    NotificationRecord::replace(entries, posted("feedback-push", 3, dunst));
  });
  file().update(dunst, [](auto& entries) { NotificationRecord::replace(entries, posted("feedback-push", 5, dunst)); });
  // One entry, not two: 5 took the place of 3 under the same identifier.
  EXPECT_EQ(file().read(dunst), std::vector{posted("feedback-push", 5, dunst)});
  EXPECT_TRUE(file().read(otherSession).empty()) << "dropped when the current server's entries were written";
  // Only the owner may read or write the record, which holds titles and links of the user's
  // notifications. The mask leaves just the read, write and execute bits to compare.
  EXPECT_EQ(std::filesystem::status(file().path()).permissions() & std::filesystem::perms::all,
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

TEST_F(RecordFileOnDisk, ClearingWithoutAServerEmptiesTheFile) {
  file().update(dunst, [](auto& entries) { NotificationRecord::replace(entries, posted("feedback-push", 3, dunst)); });
  // No server means an empty list for the callback, yet the file is still written, so the entry
  // posted above is gone afterwards.
  file().update(std::nullopt, [](auto& entries) {
    EXPECT_TRUE(entries.empty());
    entries.clear();
  });
  EXPECT_TRUE(file().read(dunst).empty());
}

// Whatever stands at the record's place, reading it neither crashes, nor waits, nor takes in more than
// a record holds; the next update keeps it aside and writes a new record.
TEST_F(RecordFileOnDisk, AnUnreadableFileIsSetAsideByTheNextUpdate) {
  struct Case {
    const char* name;
    std::function<void(const std::filesystem::path&)> make;
    // The type found under the new name shows that the thing itself was moved and not replaced by
    // a copy of its contents.
    std::filesystem::file_type setAside;
  };
  // Opening a FIFO to read normally waits for a writer, so a plain open would hang the test here.
  // A folder opens but cannot be read as a file, and the last case is far larger than any record.
  const Case cases[] = {
      {"cut short", [](const auto& path) { std::ofstream(path) << "{\"notifications\": ["; },
       std::filesystem::file_type::regular},
      {"100 000 brackets", [](const auto& path) { std::ofstream(path) << std::string(100'000, '['); },
       std::filesystem::file_type::regular},
      {"a FIFO", [](const auto& path) { ASSERT_EQ(mkfifo(path.c_str(), 0600), 0); }, std::filesystem::file_type::fifo},
      {"a folder", [](const auto& path) { std::filesystem::create_directory(path); },
       std::filesystem::file_type::directory},
      {"300 MB",
       [](const auto& path) {
         // truncate needs an existing file, so an empty one is created and closed first.
         std::ofstream{path}.close();
         ASSERT_EQ(truncate(path.c_str(), 300'000'000), 0) << "a sparse file";
       },
       std::filesystem::file_type::regular},
  };
  for (const Case& c : cases) {
    // Starts every case from nothing, so that exactly one file set aside can be expected below.
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(file().path().parent_path());
    c.make(file().path());
    // Reading comes first and must give an empty list without an error; only the update after it
    // has to move the obstacle away.
    EXPECT_TRUE(file().read(dunst).empty()) << c.name;
    file().update(dunst,
                  [](auto& entries) { NotificationRecord::replace(entries, posted("feedback-push", 3, dunst)); });
    EXPECT_EQ(file().read(dunst), std::vector{posted("feedback-push", 3, dunst)}) << c.name;
    std::vector<std::filesystem::directory_entry> setAside;
    for (const auto& entry : std::filesystem::directory_iterator(file().path().parent_path())) {
      // Only the start of the name is fixed here; what follows the hyphen is left open.
      if (entry.path().filename().string().starts_with("notifications.json.unreadable-")) setAside.push_back(entry);
    }
    ASSERT_EQ(setAside.size(), 1U) << c.name;
    // symlink_status looks at the entry itself without opening it, which suits the FIFO too.
    EXPECT_EQ(setAside[0].symlink_status().type(), c.setAside) << c.name;
  }
}

TEST_F(RecordFileOnDisk, ARecordWithoutEntriesIsNoDamage) {
  std::filesystem::create_directories(file().path().parent_path());
  // As in the table above, {} decodes to a record with 0 entries, so the update must write over it
  // and not keep it aside.
  std::ofstream(file().path()) << "{}";
  file().update(dunst, [](auto& entries) { NotificationRecord::replace(entries, posted("feedback-push", 3, dunst)); });
  EXPECT_EQ(file().read(dunst).size(), 1U);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(file().path().parent_path()),
                          std::filesystem::directory_iterator()),
            2)
      << "the record and its lock, nothing set aside";
}

TEST_F(RecordFileOnDisk, TwoProcessesUpdatingAtOnceLoseNothing) {
  // Every update holds the lock for a whole write of the file to disk, so the two writers' updates
  // overlap many times over (without the lock about half the entries are lost).
  constexpr std::uint32_t entriesEach = 25;
  // A starting gate: nothing is ever written to this pipe, and its closing is the signal to begin.
  int start[2];
  ASSERT_EQ(pipe(start), 0);
  std::vector<pid_t> writers;
  for (const char* writer : {"first", "second"}) {
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      // Both begin together: the read returns once the test closes the pipe's other end.
      close(start[1]);
      // read returns 0 only when no process holds the writing end any more. Each child therefore
      // closes its own copy first, or it would wait for itself for ever; any other result ends the
      // child with status 2.
      char go = 0;
      if (read(start[0], &go, 1) != 0) _exit(2);
      for (std::uint32_t n = 1; n <= entriesEach; ++n) {
        file().update(dunst, [&](auto& entries) {
          // Identifiers run from first1 to first25 and from second1 to second25. Both writers use
          // the server ids 1 to 25, so entries must be kept apart by identifier and not by server
          // id.
          NotificationRecord::replace(entries, posted(writer + std::to_string(n), n, dunst));
        });
      }
      // Leaving the test body in the ordinary way would run TearDown in the child and delete the
      // folder that the other processes still use.
      _exit(0);
    }
    writers.push_back(pid);
  }
  close(start[0]);
  // Opens the gate, and only now that both children have been started.
  close(start[1]);
  for (pid_t writer : writers) {
    int status = 0;
    // Both writers must be done before the file is read. Only their exit status reaches this
    // process; a failed check inside a child would not.
    ASSERT_EQ(waitpid(writer, &status, 0), writer);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  std::vector<RecordedNotification> entries = file().read(dunst);
  EXPECT_EQ(entries.size(), 2U * entriesEach);
  for (const char* writer : {"first", "second"}) {
    for (std::uint32_t n = 1; n <= entriesEach; ++n) {
      // Looks up every identifier, so that a lost entry is named and not merely missing from the
      // count of 50.
      EXPECT_TRUE(NotificationRecord::replacedServerId(entries, writer + std::to_string(n))) << writer << n;
    }
  }
}

}  // namespace
}  // namespace sparefold::notify
