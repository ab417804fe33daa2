/*
 * Builds one helper from the command line, the systemd launch jobs, standard output and the
 * current time, then runs it once.
 */
#include <chrono>
#include <iostream>

#include "notify/CenterModule.h"
#include "notify/SparefoldNotify.h"
#include "notify/linux/SystemdLaunchJobs.h"

int main(int argc, char** argv) {
  using namespace sparefold::notify;
  SystemdLaunchJobs launchJobs;
  std::chrono::duration<double> now = std::chrono::system_clock::now().time_since_epoch();
  // The center is passed as a function, so its module is looked up only when that is called.
  SparefoldNotify helper({
      .commandLine = CommandLine(std::vector<std::string>(argv, argv + argc)),
      .obtainCenter = [] { return CenterModule::load(CenterModule::find(CenterModule::programFolder())); },
      .launchJobs = launchJobs,
      .output = std::cout,
      .nowSecondsSince1970 = now.count(),
  });
  helper.run();
  return 0;
}
