#pragma once

#include "sparefold/widgets/state/LockPreferences.h"
#include "sparefold/widgets/state/PreferenceStoring.h"

namespace sparefold {

using LockPreferenceStoring = PreferenceStoring<LockPreferences>;

}  // namespace sparefold
