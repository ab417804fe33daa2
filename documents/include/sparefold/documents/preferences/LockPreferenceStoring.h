#pragma once

#include "sparefold/documents/preferences/LockPreferences.h"
#include "sparefold/documents/preferences/PreferenceStoring.h"

namespace sparefold::documents {

using LockPreferenceStoring = PreferenceStoring<LockPreferences>;

}  // namespace sparefold::documents
