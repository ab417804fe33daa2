// sparefold-notify-desktop: the helper's runs that need the desktop, started by sparefold-notify
// (which it replaces) with the same arguments, against the freedesktop.org notification server.
#include <chrono>
#include <iostream>

#include "sparefold/notify/SparefoldNotify.h"
#include "sparefold/notify/SystemdLaunchJobs.h"
#include "sparefold/notify/freedesktop/FreedesktopCenter.h"

int main(int argc, char** argv) {
  // Started without even its own name there is no command line to carry out; the exit status is
  // 0 on every path.
  if (argc == 0) return 0;
  using namespace sparefold::notify;
  SystemdLaunchJobs launchJobs;
  std::chrono::duration<double> now = std::chrono::system_clock::now().time_since_epoch();
  SparefoldNotify helper({
      .commandLine = CommandLine(std::vector<std::string>(argv, argv + argc)),
      .obtainCenter = [] { return std::make_unique<FreedesktopCenter>(RecordFile(RecordFile::defaultPath())); },
      .launchJobs = launchJobs,
      .output = std::cout,
      .nowSecondsSince1970 = now.count(),
  });
  helper.run();
  return 0;
}
