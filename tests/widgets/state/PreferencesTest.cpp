/*
 * Tests the settings the widgets read from a PreferencesSuite, a set of keyed values parsed from a
 * JSON object. The path runs from text or a file to a suite, from there through the loaders and
 * storages that turn a raw value into a typed preference or its default, and up to the models that
 * hold a current value. PreferencesFiles gives the file tests a folder of their own, and
 * MemoryStore stands in for a storage so that the model tests can see what was written.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "sparefold/widgets/state/ConfettiOnDidntBuyPreferenceModel.h"
#include "sparefold/widgets/state/CurrencyPreferenceModel.h"
#include "sparefold/widgets/state/LockPreferenceStorage.h"
#include "sparefold/widgets/state/PreferenceKeys.h"
#include "sparefold/widgets/state/PreferencesSuite.h"
#include "sparefold/widgets/state/ShowCountdownPreferenceStorage.h"
#include "sparefold/widgets/state/TextSizePreference.h"
#include "sparefold/widgets/state/TextSizePreferenceModel.h"

namespace sparefold {
namespace {

// Throws rather than returning an empty suite, because an empty suite would read as all defaults
// and let a mistyped test text pass unnoticed.
PreferencesSuite suiteOf(const std::string& text) {
  auto suite = PreferencesSuite::parse(text);
  if (!suite) throw std::invalid_argument("not a suite: " + text);
  return *suite;
}

// Each preference as the widgets read it, for values of every JSON type: a value of the wrong type
// reads as the preference's default.
TEST(Preferences, ValuesOfTheWrongTypeTakeTheDefault) {
  struct Case {
    const char* stored;  // the value under every key, or nullptr when nothing is stored
    TextSizePreference textSize;
    bool showCountdown;
    LockPreferences lock;
  };
  // Hiding amounts defaults to on while the two lock flags default to off, so values that cannot
  // be read leave the widget unlocked but still set to hide once locked.
  const LockPreferences defaults{.lockEnabled = false, .isLocked = false, .hideWidgetAmounts = true};
  // Text sizes match by exact spelling, so "Larger" is not larger, and numbers are not taken as
  // booleans: 0 does not turn the countdown off.
  const Case cases[] = {
      {nullptr, TextSizePreference::standard, true, defaults},
      {"null", TextSizePreference::standard, true, defaults},
      {"true", TextSizePreference::standard, true, {.lockEnabled = true, .isLocked = true, .hideWidgetAmounts = true}},
      {"false", TextSizePreference::standard, false,
       {.lockEnabled = false, .isLocked = false, .hideWidgetAmounts = false}},
      {"\"false\"", TextSizePreference::standard, true, defaults},
      {"\"largest\"", TextSizePreference::largest, true, defaults},
      {"\"smaller\"", TextSizePreference::smaller, true, defaults},
      {"\"Larger\"", TextSizePreference::standard, true, defaults},
      {"0", TextSizePreference::standard, true, defaults},
      {"1", TextSizePreference::standard, true, defaults},
      {"[true]", TextSizePreference::standard, true, defaults},
      {"{\"value\":false}", TextSizePreference::standard, true, defaults},
  };
  const std::string keys[] = {std::string(PreferenceKeys::textSizePreference),
                              std::string(PreferenceKeys::showCountdownPreference),
                              std::string(PreferenceKeys::lockEnabled), std::string(PreferenceKeys::isLocked),
                              std::string(PreferenceKeys::hideWidgetAmounts)};
  for (const Case& c : cases) {
    std::string text = "{";
    if (c.stored) {
      // The text holds only the brace before the first key, so its size is 1 then and no comma is
      // written; each later key sees a longer text and gets one.
      for (const std::string& key : keys) text += (text.size() > 1 ? ",\"" : "\"") + key + "\":" + c.stored;
    }
    text += "}";
    const PreferencesSuite suite = suiteOf(text);
    const char* shown = c.stored ? c.stored : "nothing stored";
    EXPECT_EQ(loadTextSizePreference(suite), c.textSize) << shown;
    EXPECT_EQ(ShowCountdownPreferenceStorage::load(suite), c.showCountdown) << shown;
    EXPECT_EQ(LockPreferenceStorage::load(suite), c.lock) << shown;
  }
}

TEST(Preferences, HideWidgetAmountsIsTrueUntilStored) {
  EXPECT_TRUE(LockPreferenceStorage::loadHideWidgetAmounts(suiteOf("{}")));
  EXPECT_FALSE(LockPreferenceStorage::loadHideWidgetAmounts(suiteOf(R"({"com.sparefold.hideWidgetAmounts":false})")));
  EXPECT_TRUE(LockPreferenceStorage::loadHideWidgetAmounts(suiteOf(R"({"com.sparefold.hideWidgetAmounts":true})")));
}

TEST(Preferences, OnlyAJsonObjectIsASuite) {
  for (const char* text : {"", "[]", "\"suite\"", "{\"a\":", "null"}) EXPECT_EQ(PreferencesSuite::parse(text), std::nullopt) << text;
  EXPECT_EQ(suiteOf(R"({"com.sparefold.isLocked":true,"com.sparefold.isLocked":false})").boolean(PreferenceKeys::isLocked),
            true)
      << "a repeated key reads as its first appearance";
}

// Gives each test an empty folder in the temporary directory. The process id and the test's name
// are in its path, so that tests running at the same time in separate processes do not share
// files.
class PreferencesFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = std::filesystem::temp_directory_path() /
              ("preferences-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // A process id can come round again, so a folder left by a run that never reached TearDown is
    // cleared first.
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }

  std::filesystem::path write(const std::string& name, const std::string& text) const {
    // The temporary stream is closed at the end of this statement, which flushes the text before
    // the caller opens the file.
    std::ofstream(folder_ / name) << text;
    return folder_ / name;
  }

  std::filesystem::path folder_;
};

// A suite that cannot be opened gives way to the program's standard preferences, and those to an empty
// suite.
TEST_F(PreferencesFiles, ASuiteThatCannotBeOpenedFallsBackToTheStandardPreferences) {
  const auto standard = write("sparefold-widgets.json", R"({"com.sparefold.showCountdownPreference":false})");
  const auto shared = write("shared.json", R"({"com.sparefold.isLocked":true})");
  const auto broken = write("broken.json", R"({"com.sparefold.isLocked":)");
  EXPECT_EQ(PreferencesSuite::open(shared, standard).boolean(PreferenceKeys::isLocked), true);
  // The standard file is a fallback for the whole suite, not for single keys: shared.json opened,
  // so the countdown value in the standard file is not seen.
  EXPECT_EQ(PreferencesSuite::open(shared, standard).boolean(PreferenceKeys::showCountdownPreference), std::nullopt);
  EXPECT_EQ(PreferencesSuite::open(folder_ / "missing.json", standard).boolean(PreferenceKeys::showCountdownPreference),
            false);
  EXPECT_EQ(PreferencesSuite::open(broken, standard).boolean(PreferenceKeys::showCountdownPreference), false);
  EXPECT_EQ(PreferencesSuite::open(folder_, standard).boolean(PreferenceKeys::showCountdownPreference), false)
      << "a folder is no suite";
  EXPECT_EQ(PreferencesSuite::open(broken, folder_ / "missing.json"), PreferencesSuite{});
}

// Loads always give the initial value and stores only append to the caller's vector. A model's
// value after a change therefore comes from the model and not from reading back. The vector is
// held by reference and must outlive the store.
template <class T>
class MemoryStore : public PreferenceStoring<T> {
 public:
  MemoryStore(T initial, std::vector<T>& stored) : value_(std::move(initial)), stored_(stored) {}
  [[nodiscard]] T load() const override { return value_; }
  void store(const T& value) override { stored_.push_back(value); }

 private:
  T value_;
  std::vector<T>& stored_;
};

// A model starts from its store; a change is stored and told to the observers, a non-change neither.
TEST(PreferenceModels, ChangesAreStoredAndObserved) {
  std::vector<TextSizePreference> stored;
  TextSizePreferenceModel textSize(std::make_unique<MemoryStore<TextSizePreference>>(TextSizePreference::larger, stored));
  std::vector<TextSizePreference> seen;
  // Registering does not call the observer with the current value: seen ends with smaller alone.
  textSize.observe([&seen](const TextSizePreference& preference) { seen.push_back(preference); });
  EXPECT_EQ(textSize.preference(), TextSizePreference::larger);
  textSize.setPreference(TextSizePreference::larger);
  textSize.setPreference(TextSizePreference::smaller);
  EXPECT_EQ(textSize.preference(), TextSizePreference::smaller);
  EXPECT_EQ(stored, std::vector{TextSizePreference::smaller});
  EXPECT_EQ(seen, std::vector{TextSizePreference::smaller});

  std::vector<std::string> codes;
  CurrencyPreferenceModel currency(std::make_unique<MemoryStore<std::string>>("EUR", codes));
  currency.setCode("JPY");
  EXPECT_EQ(currency.code(), "JPY");
  EXPECT_EQ(codes, std::vector<std::string>{"JPY"});
}

TEST(PreferenceModels, StoragesKeepTheirSettingsInTheirSuite) {
  ShowCountdownPreferenceStorage countdown(suiteOf("{}"));
  EXPECT_TRUE(countdown.load());
  countdown.store(false);
  // store writes into the storage's own suite, which suite() exposes, so the raw value can be
  // checked without load.
  EXPECT_EQ(countdown.suite().boolean(PreferenceKeys::showCountdownPreference), false);

  LockPreferenceStorage lock(suiteOf("{}"));
  lock.store({.lockEnabled = true, .isLocked = true, .hideWidgetAmounts = false});
  EXPECT_EQ(lock.load(), (LockPreferences{.lockEnabled = true, .isLocked = true, .hideWidgetAmounts = false}));

  // With nothing stored the confetti is on; a stored false turns it off.
  ConfettiOnDidntBuyPreferenceModel confetti(suiteOf("{}"));
  EXPECT_TRUE(confetti.isOn());
  EXPECT_FALSE(ConfettiOnDidntBuyPreferenceModel(suiteOf(R"({"com.sparefold.confettiOnDidntBuy":false})")).isOn());
}

}  // namespace
}  // namespace sparefold
