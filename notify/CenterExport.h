#pragma once

#include <memory>

#include "notify/CenterInterface.h"
#include "notify/NotificationCenter.h"

namespace sparefold::notify {

// The module's side of the interface between program and module: a centre of the module behind
// the C table the program drives.
struct CenterExport {
  // The table of `center`, which the table owns until the program calls its destroy.
  static SparefoldNotifyCenterInterface interfaceOf(std::unique_ptr<NotificationCenter> center);
};

}  // namespace sparefold::notify
