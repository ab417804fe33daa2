#pragma once

#include <string>

#include "sparefold/documents/preferences/PreferenceModel.h"
#include "sparefold/documents/preferences/PreferenceStoring.h"

namespace sparefold::documents {

using CurrencyPreferenceStoring = PreferenceStoring<std::string>;

// The user's one currency, as a currency code, on the settings screen.
class CurrencyPreferenceModel : public PreferenceModel<std::string> {
 public:
  using PreferenceModel::PreferenceModel;

  [[nodiscard]] const std::string& code() const { return value(); }
  void setCode(std::string code) { set(std::move(code)); }
};

}  // namespace sparefold::documents
