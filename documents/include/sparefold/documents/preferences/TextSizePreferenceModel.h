/*
 * Narrows the generic preference model to the text size enumeration: the inherited constructor
 * loads from the store at once, so that store must not be null, and a changed size is stored
 * before observers hear of it.
 */
#pragma once

#include "sparefold/documents/preferences/PreferenceModel.h"
#include "sparefold/documents/preferences/PreferenceStoring.h"
#include "sparefold/documents/preferences/TextSizePreference.h"

namespace sparefold::documents {

using TextSizePreferenceStoring = PreferenceStoring<TextSizePreference>;

// The widget text size on the desktop application's settings screen.
class TextSizePreferenceModel : public PreferenceModel<TextSizePreference> {
 public:
  using PreferenceModel::PreferenceModel;

  [[nodiscard]] TextSizePreference preference() const { return value(); }
  void setPreference(TextSizePreference preference) { set(preference); }
};

}  // namespace sparefold::documents
