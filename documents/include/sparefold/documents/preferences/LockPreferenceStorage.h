#pragma once

#include "sparefold/documents/preferences/LockPreferenceStoring.h"
#include "sparefold/documents/preferences/LockPreferences.h"
#include "sparefold/documents/preferences/PreferencesSuite.h"

namespace sparefold::documents {

// The lock preferences kept in a preferences suite.
class LockPreferenceStorage : public LockPreferenceStoring {
 public:
  explicit LockPreferenceStorage(PreferencesSuite suite) : suite_(std::move(suite)) {}

  // True until the key has been stored; then the stored boolean (a value of another type reads as the
  // default, true).
  [[nodiscard]] static bool loadHideWidgetAmounts(const PreferencesSuite& suite);
  // The two lock flags (false unless stored true) and the hide-amounts preference.
  [[nodiscard]] static LockPreferences load(const PreferencesSuite& suite);

  [[nodiscard]] LockPreferences load() const override { return load(suite_); }
  void store(const LockPreferences& preferences) override;

  [[nodiscard]] const PreferencesSuite& suite() const { return suite_; }

 private:
  PreferencesSuite suite_;
};

}  // namespace sparefold::documents
