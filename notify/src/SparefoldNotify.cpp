/*
 * Carries out one mode per run. A mode that needs the notification centre starts a request and
 * then waits in runUntil; the request's completion prints or posts and ends the wait through
 * finish. A post goes through up to three such steps, settings, permission and the post itself,
 * each started from the completion of the one before. The completions capture this object, so it
 * has to outlive the wait.
 */
#include "sparefold/notify/SparefoldNotify.h"

#include <chrono>
#include <iostream>
#include <string>
#include <utility>
#include <vector>

#include "sparefold/notify/HelperOutput.h"
#include "sparefold/notify/PostTiming.h"
#include "sparefold/notify/SystemdLaunchJobs.h"
#include "sparefold/shell/ExitStatus.h"

namespace sparefold::notify {
namespace {

using std::chrono::milliseconds;
using std::chrono::seconds;

// These are upper limits: a completion that calls finish ends the wait sooner. Clearing has no
// completion, so its second is simply the time given to the removal.
constexpr milliseconds clearWait = seconds(1);
constexpr milliseconds deliveredWait = seconds(20);
constexpr milliseconds statusWait = seconds(20);
constexpr milliseconds authorizeWait = seconds(120);
constexpr milliseconds postWait = seconds(120);
constexpr milliseconds clickWait = seconds(8);

// The same for every post, so a new notification replaces the earlier one in the helper's record
// instead of joining it.
constexpr const char* requestIdentifier = "feedback-push";
constexpr const char* defaultUrl = "sparefold://feedback";
constexpr const char* defaultUid = "501";

}  // namespace

SparefoldNotify::SparefoldNotify(Environment environment) : environment_(std::move(environment)) {}

int SparefoldNotify::runProgram(int argc, char** argv,
                                std::function<std::unique_ptr<NotificationCenter>()> obtainCenter) {
  // Started without even its own name there is no command line to carry out.
  if (argc == 0) return shell::ExitStatus::done;
  // The helper keeps only a reference to this object, so it is declared first and destroyed last.
  SystemdLaunchJobs launchJobs;
  // Read once, as seconds with a fraction, so lateness is judged by the moment the program started
  // and not by when the centre answers.
  std::chrono::duration<double> now = std::chrono::system_clock::now().time_since_epoch();
  SparefoldNotify helper({
      .commandLine = CommandLine(std::vector<std::string>(argv, argv + argc)),
      .obtainCenter = std::move(obtainCenter),
      .launchJobs = launchJobs,
      .output = std::cout,
      .nowSecondsSince1970 = now.count(),
  });
  helper.run();
  return shell::ExitStatus::done;
}

void SparefoldNotify::run() {
  switch (environment_.commandLine.mode()) {
    case HelperMode::clear: return clear();
    case HelperMode::delivered: return delivered();
    case HelperMode::status: return status();
    case HelperMode::authorize: return authorize();
    case HelperMode::post: return post();
    case HelperMode::help: environment_.output << HelperOutput::helpText(); return;
    case HelperMode::version: environment_.output << HelperOutput::versionLine(); return;
    case HelperMode::handleClick: return handleClick();
  }
}

// Obtains the centre on first use and sets the delegate before any request is made, so a click
// that arrives early has a receiver. The result of obtainCenter is used at once and must not be
// null. The delegate refers to the centre; declared after it in the class, it is destroyed before
// it.
NotificationCenter& SparefoldNotify::center() {
  if (!center_) {
    center_ = environment_.obtainCenter();
    delegate_ = std::make_unique<Delegate>(*center_);
    center_->setDelegate(*delegate_);
  }
  return *center_;
}

void SparefoldNotify::clear() {
  center().removeAllDelivered();
  center().runUntil(clearWait);
}

// If no answer comes within the wait, the run ends with nothing printed.
void SparefoldNotify::delivered() {
  center().getDelivered([this](const std::vector<DeliveredNotification>& notifications) {
    environment_.output << HelperOutput::deliveredLine(notifications) << std::flush;
    center().finish();
  });
  center().runUntil(deliveredWait);
}

void SparefoldNotify::status() {
  center().getSettings([this](NotificationSettings settings) {
    environment_.output << HelperOutput::statusLines(settings) << std::flush;
    center().finish();
  });
  center().runUntil(statusWait);
}

void SparefoldNotify::authorize() {
  center().requestAuthorization([this](bool) { center().finish(); });
  center().runUntil(authorizeWait);
}

void SparefoldNotify::post() {
  LaunchJob job = launchJob();
  double dueTimeMs = PostTiming::dueTimeMs(environment_.commandLine.value("--fire-ms"));
  // At 1700000000 s, a due time of 1699999940000 ms is 60 s late and is posted. A missing or
  // unreadable due time counts as 0, which makes the job decades late, so it is removed without a
  // post. This is settled before the centre is obtained.
  if (PostTiming::isStale(PostTiming::latenessSeconds(environment_.nowSecondsSince1970, dueTimeMs))) {
    environment_.launchJobs.deleteJob(job);
    return;
  }
  // Job and request are captured by value, so the later completions hold copies of their own.
  center().getSettings([this, job, request = notificationRequest()](NotificationSettings settings) {
    switch (settings.authorizationStatus) {
      case AuthorizationStatus::authorized:
      case AuthorizationStatus::provisional: return postAuthorized(request, job);
      case AuthorizationStatus::notDetermined:
        // Returning here keeps the abandon below from removing the job while the question is still
        // open.
        return center().requestAuthorization([this, job, request](bool granted) {
          if (granted) {
            postAuthorized(request, job);
          } else {
            abandon(job);
          }
        });
      case AuthorizationStatus::denied: break;
    }
    abandon(job);  // denied, or a status this helper does not know
  });
  center().runUntil(postWait);
}

void SparefoldNotify::postAuthorized(const NotificationRequest& request, const LaunchJob& job) {
  center().add(request, [this, job] {
    // Removed before the long stay, so the job is gone even if this process ends while the
    // notification is still shown.
    environment_.launchJobs.deleteJob(job);
    // A click reaches only a process that is still connected to the notification service, so the
    // helper stays while its notification is shown, for as long as the notification is worth
    // posting at all.
    center().finishWhenNoLongerShown(seconds(static_cast<long>(PostTiming::staleAfterSeconds)));
  });
}

// The job is removed although nothing was shown, so its timer does not start the same post again.
void SparefoldNotify::abandon(const LaunchJob& job) {
  environment_.launchJobs.deleteJob(job);
  center().finish();
}

// Calling center() installs the delegate, which opens the link of a click and ends the wait early.
void SparefoldNotify::handleClick() { center().runUntil(clickWait); }

// A missing label becomes empty, and for an empty label there is no systemctl command to run.
LaunchJob SparefoldNotify::launchJob() const {
  const CommandLine& commandLine = environment_.commandLine;
  return {.label = commandLine.value("--label").value_or(""),
          .plist = commandLine.value("--plist").value_or(""),
          .uid = commandLine.value("--uid").value_or(defaultUid)};
}

// The link has a default, so a posted notification carries one in any case; the application stays
// unset unless it is named.
NotificationRequest SparefoldNotify::notificationRequest() const {
  const CommandLine& commandLine = environment_.commandLine;
  return {.identifier = requestIdentifier,
          .title = commandLine.value("--title").value_or(""),
          .body = commandLine.value("--body").value_or(""),
          .userInfo = {.url = commandLine.value("--url").value_or(defaultUrl), .app = commandLine.value("--app")}};
}

}  // namespace sparefold::notify
