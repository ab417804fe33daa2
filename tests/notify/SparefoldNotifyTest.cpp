/*
 * Runs the whole notification helper from a command line to its recorded effects, with a scripted
 * centre, recorded job deletions and a fixed clock in place of the real ones. The fake centre
 * answers from the script and writes what it was asked into a log, which the tests read once the
 * run is over. The groups cover the choice of mode, the life of a post from its timing check to
 * the removal of its job, and what a click opens.
 */
#include "sparefold/notify/SparefoldNotify.h"

#include <gtest/gtest.h>

#include <sstream>

#include "FakeCenter.h"
#include "sparefold/Version.h"

namespace sparefold::notify {
namespace {

using std::chrono::milliseconds;
using std::chrono::seconds;

// Stands in for the real job removal: it only remembers the jobs, in order, so a test can check
// both which job was deleted and how often.
class RecordingJobs final : public LaunchJobs {
 public:
  std::vector<LaunchJob> deleted;
  void deleteJob(const LaunchJob& job) override { deleted.push_back(job); }
};

// The quarter second is exact in binary, so due times computed from it hit the bounds exactly
// instead of landing a rounding error to one side.
constexpr double now = 1'750'000'000.25;  // seconds since 1970

// The due time that makes a post this late, as --fire-ms text. A negative lateness lies in the
// future: -120 gives 1750000120250 ms, two minutes after now.
std::string fireMs(double latenessSeconds) { return std::to_string((now - latenessSeconds) * 1000); }

// What one run leaves behind. The log and the jobs live here rather than in the fakes' users, so
// they can still be read after the helper and its centre are gone.
struct HelperRun {
  bool centerObtained = false;
  CenterLog center;
  RecordingJobs jobs;
  std::string output;
};

// Runs the helper with `arguments` (after the program name) against a centre following `script`.
HelperRun runHelper(std::vector<std::string> arguments, CenterScript script = {}) {
  // Option parsing expects the program name first, as in argv.
  arguments.insert(arguments.begin(), "sparefold-notify");
  HelperRun run;
  std::ostringstream output;
  SparefoldNotify helper({.commandLine = CommandLine(arguments),
                          .obtainCenter =
                              [&] {
                                // Noting the call itself lets a test prove that a run ended before
                                // it ever asked for a centre.
                                run.centerObtained = true;
                                return std::make_unique<FakeCenter>(script, run.center);
                              },
                          .launchJobs = run.jobs,
                          .output = output,
                          .nowSecondsSince1970 = now});
  helper.run();
  run.output = output.str();
  return run;
}

TEST(HelperModes, EachModeWaitsItsOwnTime) {
  struct Case {
    std::vector<std::string> arguments;
    milliseconds wait;
  };
  // The post needs a due time within the bounds, or it would end before reaching the centre and
  // record no wait. An option that names no mode counts as no mode and waits 8 s.
  const Case cases[] = {
      {{"--clear"}, seconds(1)},
      {{"--delivered"}, seconds(20)},
      {{"--status"}, seconds(20)},
      {{"--authorize"}, seconds(120)},
      {{"--post", "--fire-ms", fireMs(0)}, seconds(120)},
      {{}, seconds(8)},
      {{"--title", "no mode"}, seconds(8)},
  };
  for (const Case& c : cases) {
    HelperRun run = runHelper(c.arguments);
    // Comparing the whole list also checks that the run waits exactly once.
    EXPECT_EQ(run.center.waits, std::vector<milliseconds>{c.wait}) << testing::PrintToString(c.arguments);
    EXPECT_NE(run.center.delegate, nullptr) << "the click handling is installed in every mode";
  }
}

TEST(HelperModes, OnlyTheFirstModeInPrecedenceIsCarriedOut) {
  // Precedence does not follow the order of the arguments: --clear comes last here and still wins.
  // No deleted job shows that the post was not even begun.
  HelperRun clearAndPost = runHelper({"--post", "--fire-ms", fireMs(0), "--clear"});
  EXPECT_EQ(clearAndPost.center.removeAllCalls, 1);
  EXPECT_TRUE(clearAndPost.center.added.empty());
  EXPECT_TRUE(clearAndPost.jobs.deleted.empty());

  // Again the later argument wins. The status text would show up in the output if both modes ran.
  HelperRun statusAndDelivered =
      runHelper({"--status", "--delivered"}, {.deliveredList = {{"feedback-push", "Kept $12"}}});
  EXPECT_EQ(statusAndDelivered.output, "delivered=1 [feedback-push Kept $12]\n");
}

TEST(HelperModes, DeliveredAndStatusPrintTheirLinesAndEndTheRun) {
  HelperRun delivered = runHelper({"--delivered"});
  // The space after the count stays even when there is nothing to list.
  EXPECT_EQ(delivered.output, "delivered=0 \n");
  EXPECT_TRUE(delivered.center.finished);

  // The two settings not scripted here, notificationCenter and lockScreen, are expected to print
  // as 0.
  HelperRun status = runHelper({"--status"}, {.settings = {.authorizationStatus = AuthorizationStatus::authorized,
                                                           .alertSetting = NotificationSetting::disabled,
                                                           .alertStyle = AlertStyle::none,
                                                           .soundSetting = NotificationSetting::enabled}});
  EXPECT_EQ(status.output,
            "authorization=2 alert=1 alertStyle=0 sound=2 notificationCenter=0 lockScreen=0\n"
            "(authorization: 0 notDetermined, 1 denied, 2 authorized, 3 provisional; alertStyle: 0 none, "
            "1 banner, 2 alert; setting: 0 notSupported, 1 disabled, 2 enabled)\n");
  EXPECT_TRUE(status.center.finished);
}

TEST(HelperModes, AuthorizeEndsWhateverTheAnswer) {
  for (bool granted : {true, false}) {
    HelperRun run = runHelper({"--authorize"}, {.grantsAuthorization = granted});
    EXPECT_EQ(run.center.authorizationRequests, 1);
    EXPECT_TRUE(run.center.finished);
    EXPECT_EQ(run.output, "");
  }
}

TEST(HelperModes, HelpAndVersionOnlyWhenNoModeIsAsked) {
  EXPECT_EQ(runHelper({"--version"}).output, std::string("sparefold-notify ") + sparefold::version + "\n");
  EXPECT_NE(runHelper({"--help"}).output.find("--post"), std::string::npos);
  // A mode takes precedence over --help, so no usage text is mixed into the output.
  EXPECT_EQ(runHelper({"--help", "--delivered"}).output, "delivered=0 \n");
}

TEST(Post, AStalePostRemovesTheJobWithoutAskingTheCentre) {
  struct Case {
    const char* what;
    std::vector<std::string> timing;
  };
  // The first two cases lie one second outside the bounds of -120 and 43200. In the other three
  // the due time counts as 0, that is 1970, which makes the post decades late.
  const Case cases[] = {
      {"121 s early", {"--fire-ms", fireMs(-121)}},
      {"43201 s late", {"--fire-ms", fireMs(43201)}},
      {"no due time", {}},
      {"an empty due time", {"--fire-ms", ""}},
      {"a due time that is no number", {"--fire-ms", "soon"}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> arguments = {"--post", "--label", "com.sparefold.push.1", "--plist", "/tmp/p.timer"};
    arguments.insert(arguments.end(), c.timing.begin(), c.timing.end());
    HelperRun run = runHelper(arguments);
    EXPECT_FALSE(run.centerObtained) << c.what;
    // No --uid was given, so the job carries the default "501".
    EXPECT_EQ(run.jobs.deleted,
              (std::vector<LaunchJob>{{.label = "com.sparefold.push.1", .plist = "/tmp/p.timer", .uid = "501"}}))
        << c.what;
  }
}

TEST(Post, APostWithinBothBoundsIsShownThenTheJobRemoved) {
  for (double lateness : {-120.0, -100.0, 0.0, 43200.0}) {
    // Both bounds themselves are included. The job is deleted although no --plist was given; its
    // path is then empty.
    HelperRun run = runHelper({"--post", "--fire-ms", fireMs(lateness), "--uid", "1000", "--label", "job"});
    EXPECT_EQ(run.center.added.size(), 1U) << lateness;
    EXPECT_EQ(run.jobs.deleted, (std::vector<LaunchJob>{{.label = "job", .plist = "", .uid = "1000"}})) << lateness;
    EXPECT_EQ(run.center.shownLimit, seconds(43200)) << "stays while shown, at most as long as a post is worth it";
    EXPECT_FALSE(run.center.finished) << lateness;
  }
}

TEST(Post, TheNotificationCarriesTheCommandLinesTexts) {
  // The first --title wins over a repeated one, and an option takes the next argument as its value
  // even when that begins with dashes.
  HelperRun full = runHelper({"--post", "--fire-ms", fireMs(0), "--title", "You kept $40", "--title", "second",
                              "--body", "--not-an-option", "--url", "sparefold://goals", "--app", "Sparefold"});
  EXPECT_EQ(full.center.added,
            (std::vector<NotificationRequest>{{.identifier = "feedback-push",
                                               .title = "You kept $40",
                                               .body = "--not-an-option",
                                               .userInfo = {.url = "sparefold://goals", .app = "Sparefold"}}}));

  // An --app at the very end has no value and counts as absent. Missing texts become empty, while
  // a missing link falls back to the feedback one.
  HelperRun bare = runHelper({"--post", "--fire-ms", fireMs(0), "--app"});
  EXPECT_EQ(bare.center.added,
            (std::vector<NotificationRequest>{{.identifier = "feedback-push",
                                               .title = "",
                                               .body = "",
                                               .userInfo = {.url = "sparefold://feedback", .app = std::nullopt}}}));
}

TEST(Post, FollowsThePermission) {
  struct Case {
    AuthorizationStatus status;
    bool granted;
    bool posts;
    int requests;
  };
  // The answer to a request matters only while the status is notDetermined: authorized posts
  // although the script would refuse, and denied does not post although it would grant. A status
  // outside the known values, here 7, is treated like denied and is not asked about.
  const Case cases[] = {
      {AuthorizationStatus::authorized, false, true, 0},   {AuthorizationStatus::provisional, false, true, 0},
      {AuthorizationStatus::notDetermined, true, true, 1}, {AuthorizationStatus::notDetermined, false, false, 1},
      {AuthorizationStatus::denied, true, false, 0},       {static_cast<AuthorizationStatus>(7), true, false, 0},
  };
  for (const Case& c : cases) {
    HelperRun run = runHelper({"--post", "--fire-ms", fireMs(0), "--label", "job"},
                              {.settings = {.authorizationStatus = c.status}, .grantsAuthorization = c.granted});
    auto status = std::to_underlying(c.status);
    EXPECT_EQ(run.center.added.size(), c.posts ? 1U : 0U) << status;
    EXPECT_EQ(run.center.authorizationRequests, c.requests) << status;
    EXPECT_EQ(run.jobs.deleted.size(), 1U) << "the job goes either way: " << status;
    // A shown notification keeps the run going so that a click can still be handled; without one
    // there is nothing to wait for.
    EXPECT_EQ(run.center.finished, !c.posts) << status;
  }
}

TEST(ClickHandling, OpensTheLinkItCarriesThenEnds) {
  struct Case {
    UserInfo userInfo;
    std::vector<std::pair<std::string, std::optional<std::string>>> opened;
  };
  // The application is passed along only together with a link. Without a link nothing is opened,
  // even if an application is named.
  const Case cases[] = {
      {{.url = "sparefold://feedback"}, {{"sparefold://feedback", std::nullopt}}},
      {{.url = "https://example.invalid/a?b=1", .app = "firefox"}, {{"https://example.invalid/a?b=1", "firefox"}}},
      {{.app = "firefox"}, {}},
  };
  for (const Case& c : cases) {
    CenterLog log;
    FakeCenter center({}, log);
    Delegate delegate(center);
    int completions = 0;
    // The completion must be called exactly once, also when there was nothing to open, and the run
    // ends in each case.
    delegate.didReceive({.userInfo = c.userInfo}, [&] { ++completions; });
    EXPECT_EQ(log.opened, c.opened);
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(log.finished);
  }
}

}  // namespace
}  // namespace sparefold::notify
