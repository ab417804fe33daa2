#pragma once

#include "sparefold/widgets/state/PreferenceModel.h"
#include "sparefold/widgets/state/PreferenceStoring.h"

namespace sparefold {

using ShowCountdownPreferenceStoring = PreferenceStoring<bool>;

// Whether the widgets show the countdown to the next check-in, on the settings screen.
class ShowCountdownPreferenceModel : public PreferenceModel<bool> {
 public:
  using PreferenceModel::PreferenceModel;

  [[nodiscard]] bool showCountdown() const { return value(); }
  void setShowCountdown(bool showCountdown) { set(showCountdown); }
};

}  // namespace sparefold
