// The entry point of the loadable back end: the program loads GLib and GIO only with it.
#include "notify/CenterExport.h"
#include "notify/CenterInterface.h"
#include "notify/linux/FreedesktopCenter.h"

extern "C" __attribute__((visibility("default"))) bool sparefoldNotifyOpenCenter(
    uint32_t interfaceVersion, SparefoldNotifyCenterInterface* center) noexcept {
  using namespace sparefold::notify;
  if (interfaceVersion != sparefoldNotifyInterfaceVersion) return false;
  *center = CenterExport::interfaceOf(std::make_unique<FreedesktopCenter>(RecordFile(RecordFile::defaultPath())));
  return true;
}

// The export must be what the program looks up.
static_assert(std::is_convertible_v<decltype(&sparefoldNotifyOpenCenter), SparefoldNotifyOpenCenter>);
