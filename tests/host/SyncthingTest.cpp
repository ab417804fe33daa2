#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <signal.h>  // NOLINT(modernize-deprecated-headers): kill() is POSIX's, not <csignal>'s
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <string_view>
#include <thread>

#include "HostProcess.h"
#include "sparefold/documents/SyncFile.h"
#include "sparefold/host/SyncFolder.h"
#include "sparefold/host/SyncWriter.h"
#include "sparefold/platform/RegularFile.h"

namespace sparefold::testing {
namespace {

constexpr std::string_view syncthingProgram = "/usr/bin/syncthing";
constexpr std::string_view folderId = "sparefold";

// A port of 127.0.0.1 no one listens on now.
int freePort() {
  int socket = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof(address);
  if (::bind(socket, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
      ::getsockname(socket, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    ADD_FAILURE() << "no port of 127.0.0.1 is free";
  }
  ::close(socket);
  return ntohs(address.sin_port);
}

// One home of the user: its own sparefold data folder and its own Syncthing, on 127.0.0.1 only, keeping
// its "Sync" folder in step with the other home's. No discovery, relays, NAT or usage reports: the two
// devices know each other's address from their configuration.
class Home {
 public:
  Home(std::string_view machineId, std::string_view name) : name_(name) {
    std::ofstream(host.root() / "machine-id") << machineId << '\n';
    host.environment[std::string(host::SyncWriter::machineIdFileVariable)] = (host.root() / "machine-id").string();
    writer = host::SyncWriter::of(machineId, getuid());
    // A user manager that only notes what it is asked, so no unit reaches the user's own.
    std::filesystem::create_directories(host.root() / "bin");
    std::ofstream(host.root() / "bin" / "systemctl") << "#!/bin/sh\nexit 0\n";
    std::filesystem::permissions(host.root() / "bin" / "systemctl", std::filesystem::perms::owner_all);
    host.environment["PATH"] = (host.root() / "bin").string() + ":/usr/bin:/bin";
    host.environment["XDG_CONFIG_HOME"] = (host.root() / "config").string();
    host.environment["HOME"] = host.root().string();
    std::filesystem::create_directories(shared() / ".stfolder");
    HostOutcome generated =
        host.runProgram(syncthingProgram, {"generate", "--home=" + syncthingHome().string(), "--no-default-folder"});
    if (generated.status != 0) throw std::runtime_error("syncthing generate failed: " + generated.err);
    HostOutcome id = host.runProgram(syncthingProgram, {"serve", "--home=" + syncthingHome().string(), "--device-id"});
    deviceId = id.out.substr(0, id.out.find('\n'));
  }
  Home(const Home&) = delete;
  Home& operator=(const Home&) = delete;
  ~Home() {
    if (process_ <= 0) return;
    ::kill(process_, SIGTERM);
    host.finish(process_, 1);
  }

  [[nodiscard]] std::filesystem::path shared() const { return host.root() / "Sync"; }
  [[nodiscard]] std::filesystem::path fileOf(const Home& home) const {
    return shared() / host::SyncFolder::fileName(home.writer);
  }

  // Writes the configuration sharing the folder with `other`, then starts Syncthing.
  void startSharingWith(const Home& other) {
    std::ofstream(syncthingHome() / "config.xml", std::ios::trunc)
        << "<configuration version=\"36\">\n"
        << "  <folder id=\"" << folderId << "\" label=\"Sparefold\" path=\"" << shared().string()
        << "\" type=\"sendreceive\" rescanIntervalS=\"3600\" fsWatcherEnabled=\"false\">\n"
        << "    <device id=\"" << deviceId << "\"></device><device id=\"" << other.deviceId << "\"></device>\n"
        << "  </folder>\n"
        << "  <device id=\"" << deviceId << "\" name=\"" << name_ << "\"><address>dynamic</address></device>\n"
        << "  <device id=\"" << other.deviceId << "\" name=\"" << other.name_
        << "\"><address>tcp://127.0.0.1:" << other.listenPort << "</address></device>\n"
        << "  <gui enabled=\"true\" tls=\"false\"><address>127.0.0.1:" << guiPort << "</address><apikey>" << apiKey
        << "</apikey></gui>\n"
        << "  <options>\n"
        << "    <listenAddress>tcp://127.0.0.1:" << listenPort << "</listenAddress>\n"
        << "    <globalAnnounceEnabled>false</globalAnnounceEnabled>\n"
        << "    <localAnnounceEnabled>false</localAnnounceEnabled>\n"
        << "    <relaysEnabled>false</relaysEnabled>\n"
        << "    <natEnabled>false</natEnabled>\n"
        << "    <urAccepted>-1</urAccepted>\n"
        << "    <startBrowser>false</startBrowser>\n"
        << "    <crashReportingEnabled>false</crashReportingEnabled>\n"
        << "    <autoUpgradeIntervalH>0</autoUpgradeIntervalH>\n"
        << "  </options>\n"
        << "</configuration>\n";
    process_ = host.startProgram(
        syncthingProgram,
        {"serve", "--home=" + syncthingHome().string(), "--no-browser", "--no-restart", "--no-upgrade"}, 1);
  }

  // What Syncthing's REST interface answers; nothing while it is not listening yet.
  [[nodiscard]] std::optional<std::string> rest(std::string_view method, const std::string& path) const {
    HostOutcome answer =
        host.runProgram("/usr/bin/curl", {"-s", "-f", "-X", std::string(method), "-H", "X-API-Key: " + apiKey,
                                          "--max-time", "70", "http://127.0.0.1:" + std::to_string(guiPort) + path});
    if (answer.status != 0) return std::nullopt;
    return answer.out;
  }
  // Has Syncthing look through the folder at once rather than at its next scan.
  void scan() {
    waitFor([&] { return rest("POST", "/rest/db/scan?folder=" + std::string(folderId)).has_value(); }, "a scan");
  }

  // The highest event number in an answer of /rest/events. Each event's own "id" is a number; the
  // data it carries may hold an "id" of another kind (a folder's, in text), which is passed over.
  [[nodiscard]] static long long lastEventId(const std::string_view events) {
    constexpr std::string_view key = "\"id\":";
    long long last = 0;
    for (std::size_t at = events.find(key); at != std::string_view::npos; at = events.find(key, at + 1)) {
      std::size_t digits = events.find_first_not_of(' ', at + key.size());
      long long id = 0;
      const char* end = events.data() + events.size();
      auto [next, error] = std::from_chars(events.data() + std::min(digits, events.size()), end, id);
      if (error == std::errc()) last = std::max(last, id);
    }
    return last;
  }
  // Waits for `done`, taking each of Syncthing's events as a cue to look again; fails after two minutes.
  void waitFor(const std::function<bool()>& done, std::string_view what) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(2);
    while (!done()) {
      ASSERT_LT(std::chrono::steady_clock::now(), deadline) << name_ << " never saw " << what;
      std::optional<std::string> events =
          rest("GET", "/rest/events?since=" + std::to_string(lastEvent_) + "&timeout=5");
      // Until Syncthing listens there is no event to wait on: a short pause before asking again.
      if (!events) std::this_thread::sleep_for(std::chrono::milliseconds(100));
      if (events) lastEvent_ = std::max(lastEvent_, lastEventId(*events));
    }
  }
  // Waits until this home's copy of `home`'s file holds what that home's folder holds.
  void waitForFileOf(const Home& home) {
    waitFor(
        [&] {
          auto theirs = platform::readRegularFile(home.fileOf(home));
          return theirs && platform::readRegularFile(fileOf(home)) == theirs;
        },
        home.name_ + "'s file");
  }

  std::string run(std::string_view now, std::vector<std::string> words) const {
    words.insert(words.begin(), {"--now", std::string(now)});
    return host.succeed(words);
  }
  [[nodiscard]] std::map<std::string, std::string> decisions() const {
    std::map<std::string, std::string> byId;
    for (const Decision& decision : host.state().decisions) {
      byId[decision.id()] = decision.label().value_or("") + (decision.deletedAt() ? " (deleted)" : "");
    }
    return byId;
  }

  HostProcess host;
  std::string writer;
  std::string deviceId;
  int guiPort = freePort();
  int listenPort = freePort();
  std::string apiKey = "sparefold-test-" + std::to_string(guiPort);

 private:
  [[nodiscard]] std::filesystem::path syncthingHome() const { return host.root() / "syncthing"; }

  std::string name_;
  pid_t process_ = 0;
  long long lastEvent_ = 0;
};

class SyncthingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::filesystem::exists(syncthingProgram)) GTEST_SKIP() << "syncthing is not installed";
    laptop.startSharingWith(desktop);
    desktop.startSharingWith(laptop);
    for (Home* home : {&laptop, &desktop}) {
      home->run("2026-03-02T09:00:00Z", {"init"});
      home->run("2026-03-02T09:00:00Z", {"sync", "folder", home->shared().string()});
    }
    // Each sees the other's first file: both devices are connected and share the folder.
    laptop.scan();
    desktop.scan();
    desktop.waitForFileOf(laptop);
    laptop.waitForFileOf(desktop);
  }

  // `from`'s file as it is now, brought to `to` by the two Syncthings.
  static void carry(Home& from, Home& to) {
    from.scan();
    to.waitForFileOf(from);
  }

  Home laptop{"0f2c6a1e9b8d4e7fa1b2c3d4e5f60718", "laptop"};
  Home desktop{"7a9e3c2b1d0f4e5a8b7c6d5e4f3a2b1c", "desktop"};
};

TEST_F(SyncthingTest, ADiffLoggedInOneHomeAppearsInTheOthersSummaryAndWidgets) {
  laptop.run("2026-03-02T10:00:00Z", {"log", "4.50", "--label", "Coffee"});
  carry(laptop, desktop);
  std::string merged = desktop.run("2026-03-02T10:05:00Z", {"sync", "now"});
  EXPECT_NE(merged.find("the ledger now holds 1 record"), std::string::npos) << merged;
  EXPECT_NE(desktop.run("2026-03-02T10:06:00Z", {"summary"}).find("$4.50"), std::string::npos);
  HostOutcome snapshot = desktop.host.runProgram(
      WIDGETS_PROGRAM, {"snapshot", "ThisWeekWidget", "--data-dir", desktop.host.dataDir(), "--preferences",
                        desktop.host.preferencesFile(), "--now", "2026-03-02T10:06:00Z"});
  ASSERT_EQ(snapshot.status, 0) << snapshot.err;
  EXPECT_NE(snapshot.out.find("\"cents\":450"), std::string::npos) << snapshot.out;
  EXPECT_EQ(desktop.decisions(), laptop.decisions());
}

TEST_F(SyncthingTest, EditsCrossingOnBothHomesConvergeToOneLedger) {
  std::string coffee =
      laptop.host.idOf({"--now", "2026-03-02T10:00:00Z", "--json", "log", "4.50", "--label", "Coffee"});
  carry(laptop, desktop);
  desktop.run("2026-03-02T10:10:00Z", {"sync", "now"});
  // Both change the ledger before either has the other's change.
  laptop.run("2026-03-02T11:00:00Z", {"log", "9", "--label", "Lunch"});
  desktop.run("2026-03-02T11:00:00Z", {"delete", coffee});
  desktop.run("2026-03-02T11:00:30Z", {"log", "20", "--label", "Taxi"});
  laptop.scan();
  desktop.scan();
  desktop.waitForFileOf(laptop);
  laptop.waitForFileOf(desktop);
  laptop.run("2026-03-02T11:05:00Z", {"sync", "now"});
  desktop.run("2026-03-02T11:05:00Z", {"sync", "now"});

  std::map<std::string, std::string> onLaptop = laptop.decisions();
  EXPECT_EQ(onLaptop, desktop.decisions());
  EXPECT_EQ(onLaptop.size(), 3U);
  EXPECT_EQ(onLaptop[coffee], "Coffee (deleted)");
  // Each merge rewrote its machine's file; carried across, the two files hold one ledger.
  carry(laptop, desktop);
  carry(desktop, laptop);
  auto laptopFile = documents::SyncFile::read(platform::readRegularFile(laptop.fileOf(laptop)).value_or(""));
  auto desktopFile = documents::SyncFile::read(platform::readRegularFile(laptop.fileOf(desktop)).value_or(""));
  ASSERT_TRUE(laptopFile && desktopFile);
  // The same entries, each machine listing them in its own ledger's order.
  auto byId = [](const documents::SyncFile& file) {
    std::map<std::string, LedgerEntry<Decision>> entries;
    for (const auto& entry : file.ledger.decisions) entries.emplace(entry.id, entry);
    return entries;
  };
  EXPECT_EQ(byId(*laptopFile), byId(*desktopFile));
}

TEST_F(SyncthingTest, APeerFileTruncatedByHandIsSkippedAndReportedThenMergedOnceWhole) {
  laptop.run("2026-03-02T10:00:00Z", {"log", "4.50", "--label", "Coffee"});
  const std::string whole = platform::readRegularFile(laptop.fileOf(laptop)).value();
  std::ofstream(laptop.fileOf(laptop), std::ios::trunc) << whole.substr(0, whole.size() / 2);
  carry(laptop, desktop);
  HostOutcome skipped = desktop.host.run({"--now", "2026-03-02T10:05:00Z", "sync", "now"});
  ASSERT_EQ(skipped.status, 0) << skipped.err;
  const std::string name = laptop.fileOf(laptop).filename().string();
  EXPECT_NE(skipped.out.find("Skipped " + name + ": damaged or partly written"), std::string::npos) << skipped.out;
  EXPECT_NE(desktop.run("2026-03-02T10:06:00Z", {"sync", "status"}).find("Skipped " + name), std::string::npos);
  EXPECT_TRUE(desktop.decisions().empty());

  // The laptop's next change writes its file whole again.
  laptop.run("2026-03-02T10:10:00Z", {"log", "9", "--label", "Lunch"});
  carry(laptop, desktop);
  std::string merged = desktop.run("2026-03-02T10:15:00Z", {"sync", "now"});
  EXPECT_NE(merged.find("the ledger now holds 2 records"), std::string::npos) << merged;
  EXPECT_EQ(desktop.decisions(), laptop.decisions());
  EXPECT_EQ(desktop.run("2026-03-02T10:16:00Z", {"sync", "status"}).find("Skipped"), std::string::npos);
}

}  // namespace
}  // namespace sparefold::testing
