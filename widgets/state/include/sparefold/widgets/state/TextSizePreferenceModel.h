#pragma once

#include "sparefold/widgets/state/PreferenceModel.h"
#include "sparefold/widgets/state/PreferenceStoring.h"
#include "sparefold/widgets/state/TextSizePreference.h"

namespace sparefold {

using TextSizePreferenceStoring = PreferenceStoring<TextSizePreference>;

// The widget text size on the desktop application's settings screen.
class TextSizePreferenceModel : public PreferenceModel<TextSizePreference> {
 public:
  using PreferenceModel::PreferenceModel;

  [[nodiscard]] TextSizePreference preference() const { return value(); }
  void setPreference(TextSizePreference preference) { set(preference); }
};

}  // namespace sparefold
