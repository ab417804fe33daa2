/*
 * Backs the confetti preference with one boolean in a preferences suite, through a small storage
 * class handed to the base model.
 */
#include "sparefold/documents/preferences/ConfettiOnDidntBuyPreferenceModel.h"

#include <memory>

#include "sparefold/documents/preferences/PreferenceKeys.h"

namespace sparefold::documents {
namespace {

class ConfettiInSuite : public PreferenceStoring<bool> {
 public:
  explicit ConfettiInSuite(PreferencesSuite suite) : suite_(std::move(suite)) {}

  // A suite with no value for the key counts as on, so confetti shows until it is turned off.
  [[nodiscard]] bool load() const override { return suite_.boolean(PreferenceKeys::confettiOnDidntBuy).value_or(true); }
  void store(const bool& isOn) override { suite_.set(PreferenceKeys::confettiOnDidntBuy, isOn); }

 private:
  PreferencesSuite suite_;
};

}  // namespace

ConfettiOnDidntBuyPreferenceModel::ConfettiOnDidntBuyPreferenceModel(PreferencesSuite suite)
    : PreferenceModel(std::make_unique<ConfettiInSuite>(std::move(suite))) {}

}  // namespace sparefold::documents
