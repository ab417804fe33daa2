// sparefold-notify: what needs no desktop (a stale or early post removes its job; --help,
// --version) is done here; any other run becomes the desktop program with the same arguments.
#include <chrono>
#include <iostream>

#include "sparefold/notify/DesktopProgram.h"
#include "sparefold/notify/SparefoldNotify.h"
#include "sparefold/notify/SystemdLaunchJobs.h"
#include "sparefold/notify/UnavailableCenter.h"

int main(int argc, char** argv) {
  // Started without even its own name there is no command line to carry out; the exit status is
  // 0 on every path.
  if (argc == 0) return 0;
  using namespace sparefold::notify;
  SystemdLaunchJobs launchJobs;
  std::chrono::duration<double> now = std::chrono::system_clock::now().time_since_epoch();
  SparefoldNotify helper({
      .commandLine = CommandLine(std::vector<std::string>(argv, argv + argc)),
      // The run needs the desktop, and nothing has been done yet: hand it over whole. Only when the
      // desktop program cannot be started does the run go on here, as in a session without a
      // notification service.
      .obtainCenter =
          [argv] {
            DesktopProgram::replaceProcess(DesktopProgram::programFolder(), argv);
            return std::make_unique<UnavailableCenter>();
          },
      .launchJobs = launchJobs,
      .output = std::cout,
      .nowSecondsSince1970 = now.count(),
  });
  helper.run();
  return 0;
}
