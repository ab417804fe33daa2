// sparefold-notify-desktop: the helper's runs that need the desktop, started by sparefold-notify
// (which it replaces) with the same arguments, against the freedesktop.org notification server.
#include "sparefold/notify/SparefoldNotify.h"
#include "sparefold/notify/freedesktop/FreedesktopCenter.h"
#include "sparefold/translation/Catalogue.h"

int main(int argc, char** argv) {
  sparefold::translation::Catalogue::useUsersLanguage();
  using namespace sparefold::notify;
  return SparefoldNotify::runProgram(
      argc, argv, [] { return std::make_unique<FreedesktopCenter>(RecordFile(RecordFile::defaultPath())); });
}
