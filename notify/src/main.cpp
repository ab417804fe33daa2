// sparefold-notify: what needs no desktop (a stale or early post removes its job; --help,
// --version) is done here; any other run becomes the desktop program with the same arguments.
#include "sparefold/notify/DesktopProgram.h"
#include "sparefold/notify/SparefoldNotify.h"
#include "sparefold/notify/UnavailableCenter.h"
#include "sparefold/translation/Catalogue.h"

int main(int argc, char** argv) {
  sparefold::translation::Catalogue::useUsersLanguage();
  using namespace sparefold::notify;
  // The run needs the desktop, and nothing has been done yet: hand it over whole. Only when the
  // desktop program cannot be started does the run go on here, as in a session without a
  // notification service.
  return SparefoldNotify::runProgram(argc, argv, [argv]() -> std::unique_ptr<NotificationCenter> {
    DesktopProgram::replaceProcess(DesktopProgram::programFolder(), argv);
    return std::make_unique<UnavailableCenter>();
  });
}
