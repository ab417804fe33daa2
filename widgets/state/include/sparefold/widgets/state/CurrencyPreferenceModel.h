#pragma once

#include <string>

#include "sparefold/widgets/state/PreferenceModel.h"
#include "sparefold/widgets/state/PreferenceStoring.h"

namespace sparefold {

using CurrencyPreferenceStoring = PreferenceStoring<std::string>;

// The user's one currency, as a currency code, on the settings screen.
class CurrencyPreferenceModel : public PreferenceModel<std::string> {
 public:
  using PreferenceModel::PreferenceModel;

  [[nodiscard]] const std::string& code() const { return value(); }
  void setCode(std::string code) { set(std::move(code)); }
};

}  // namespace sparefold
