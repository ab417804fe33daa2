#pragma once

#include "sparefold/documents/preferences/PreferenceModel.h"
#include "sparefold/documents/preferences/PreferencesSuite.h"

namespace sparefold::documents {

// Whether logging a skipped purchase celebrates with confetti. Unlike the other settings it has no
// store of its own: the model keeps it in the preferences suite it holds, on by default.
class ConfettiOnDidntBuyPreferenceModel : public PreferenceModel<bool> {
 public:
  explicit ConfettiOnDidntBuyPreferenceModel(PreferencesSuite suite);

  [[nodiscard]] bool isOn() const { return value(); }
  void setIsOn(bool isOn) { set(isOn); }
};

}  // namespace sparefold::documents
