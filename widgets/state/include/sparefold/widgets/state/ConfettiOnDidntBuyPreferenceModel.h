#pragma once

#include "sparefold/widgets/state/PreferenceModel.h"
#include "sparefold/widgets/state/PreferencesSuite.h"

namespace sparefold {

// Whether logging a skipped purchase celebrates with confetti. Unlike the other settings it has no
// store of its own: the model keeps it in the preferences suite it holds, on by default.
class ConfettiOnDidntBuyPreferenceModel : public PreferenceModel<bool> {
 public:
  explicit ConfettiOnDidntBuyPreferenceModel(PreferencesSuite suite);

  [[nodiscard]] bool isOn() const { return value(); }
  void setIsOn(bool isOn) { set(isOn); }
};

}  // namespace sparefold
