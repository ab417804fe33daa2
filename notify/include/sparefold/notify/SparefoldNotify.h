#pragma once

#include <functional>
#include <memory>
#include <ostream>

#include "sparefold/notify/CommandLine.h"
#include "sparefold/notify/Delegate.h"
#include "sparefold/notify/LaunchJob.h"
#include "sparefold/notify/LaunchJobs.h"
#include "sparefold/notify/NotificationCenter.h"

namespace sparefold::notify {

// One run of the notification helper: the mode its command line asks for, carried out against the
// desktop's notification centre and launch jobs. Every path ends normally; nothing is reported
// but the lines the modes print.
class SparefoldNotify {
 public:
  struct Environment {
    CommandLine commandLine;
    // Called at most once, when a mode first needs the centre and before it has done anything
    // else (printed, removed a job), so that the helper may hand the whole run over to another
    // program there. A job that is merely removed, "--help" and "--version" never call it.
    std::function<std::unique_ptr<NotificationCenter>()> obtainCenter;
    LaunchJobs& launchJobs;
    std::ostream& output;
    double nowSecondsSince1970;
  };

  explicit SparefoldNotify(Environment environment);

  // A whole program's run: its command line, the clock, systemd's launch jobs and standard output,
  // and the centre `obtainCenter` gives. The status is 0 on every path, even without a command line.
  static int runProgram(int argc, char** argv, std::function<std::unique_ptr<NotificationCenter>()> obtainCenter);

  void run();

 private:
  NotificationCenter& center();

  void clear();
  void delivered();
  void status();
  void authorize();
  void post();
  void handleClick();

  void postAuthorized(const NotificationRequest& request, const LaunchJob& job);
  void abandon(const LaunchJob& job);

  LaunchJob launchJob() const;
  NotificationRequest notificationRequest() const;

  Environment environment_;
  std::unique_ptr<NotificationCenter> center_;
  std::unique_ptr<Delegate> delegate_;
};

}  // namespace sparefold::notify
