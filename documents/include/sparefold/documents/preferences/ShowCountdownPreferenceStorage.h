#pragma once

#include "sparefold/documents/preferences/PreferencesSuite.h"
#include "sparefold/documents/preferences/ShowCountdownPreferenceModel.h"

namespace sparefold::documents {

// The countdown preference kept in a preferences suite.
class ShowCountdownPreferenceStorage : public ShowCountdownPreferenceStoring {
 public:
  explicit ShowCountdownPreferenceStorage(PreferencesSuite suite) : suite_(std::move(suite)) {}

  // The stored boolean; true when there is none or the stored value is not a boolean.
  [[nodiscard]] static bool load(const PreferencesSuite& suite);

  [[nodiscard]] bool load() const override { return load(suite_); }
  void store(const bool& showCountdown) override;

  [[nodiscard]] const PreferencesSuite& suite() const { return suite_; }

 private:
  PreferencesSuite suite_;
};

}  // namespace sparefold::documents
