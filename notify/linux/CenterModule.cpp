// The entry point of the loadable back end: the program loads GLib and GIO only with it.
#include "notify/CenterModule.h"
#include "notify/linux/FreedesktopCenter.h"

extern "C" __attribute__((visibility("default"))) sparefold::notify::NotificationCenter* sparefoldNotifyCreateCenter() {
  using namespace sparefold::notify;
  return new FreedesktopCenter(RecordFile(RecordFile::defaultPath()));
}
