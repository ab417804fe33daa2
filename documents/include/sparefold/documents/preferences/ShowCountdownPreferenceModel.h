#pragma once

#include "sparefold/documents/preferences/PreferenceModel.h"
#include "sparefold/documents/preferences/PreferenceStoring.h"

namespace sparefold::documents {

using ShowCountdownPreferenceStoring = PreferenceStoring<bool>;

// Whether the widgets show the countdown to the next check-in, on the settings screen.
class ShowCountdownPreferenceModel : public PreferenceModel<bool> {
 public:
  using PreferenceModel::PreferenceModel;

  [[nodiscard]] bool showCountdown() const { return value(); }
  void setShowCountdown(bool showCountdown) { set(showCountdown); }
};

}  // namespace sparefold::documents
