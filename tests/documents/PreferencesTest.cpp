/*
 * Exercises the stored preferences from the JSON text up to the models. Text is parsed into a
 * suite of keys and values, and the storages read typed settings from it, with a default for what
 * is missing or of the wrong type. Models over a store in memory show that a change reaches both
 * the store and the observers. Further tests cover rewriting a suite's bytes without losing
 * foreign entries, and the fallback from one preferences file to another, for which a fixture
 * keeps real files in a temporary folder.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "sparefold/documents/preferences/ConfettiOnDidntBuyPreferenceModel.h"
#include "sparefold/documents/preferences/CurrencyPreferenceModel.h"
#include "sparefold/documents/preferences/LockPreferenceStorage.h"
#include "sparefold/documents/preferences/PreferenceKeys.h"
#include "sparefold/documents/preferences/PreferencesSuite.h"
#include "sparefold/documents/preferences/ShowCountdownPreferenceStorage.h"
#include "sparefold/documents/preferences/TextSizePreference.h"
#include "sparefold/documents/preferences/TextSizePreferenceModel.h"

namespace sparefold {
namespace {

// Throws on text that is no suite, so a mistake in a test's input ends that test instead of
// passing for an empty suite.
documents::PreferencesSuite suiteOf(const std::string& text) {
  auto suite = documents::PreferencesSuite::parse(text);
  if (!suite) throw std::invalid_argument("not a suite: " + text);
  return *suite;
}

// Each preference as the widgets read it, for values of every JSON type: a value of the wrong type
// reads as the preference's default.
TEST(Preferences, ValuesOfTheWrongTypeTakeTheDefault) {
  struct Case {
    const char* stored;  // the value under every key, or nullptr when nothing is stored
    documents::TextSizePreference textSize;
    bool showCountdown;
    documents::LockPreferences lock;
  };
  const documents::LockPreferences defaults{.lockEnabled = false, .isLocked = false, .hideWidgetAmounts = true};
  // Types are not converted: 0 and 1 are no booleans, and neither is the text "false". Text sizes
  // match by exact case, so "Larger" gives the standard size. With true stored, the text size
  // still defaults while the three lock settings all take the value.
  const Case cases[] = {
      {nullptr, documents::TextSizePreference::standard, true, defaults},
      {"null", documents::TextSizePreference::standard, true, defaults},
      {"true",
       documents::TextSizePreference::standard,
       true,
       {.lockEnabled = true, .isLocked = true, .hideWidgetAmounts = true}},
      {"false",
       documents::TextSizePreference::standard,
       false,
       {.lockEnabled = false, .isLocked = false, .hideWidgetAmounts = false}},
      {"\"false\"", documents::TextSizePreference::standard, true, defaults},
      {"\"largest\"", documents::TextSizePreference::largest, true, defaults},
      {"\"smaller\"", documents::TextSizePreference::smaller, true, defaults},
      {"\"Larger\"", documents::TextSizePreference::standard, true, defaults},
      {"0", documents::TextSizePreference::standard, true, defaults},
      {"1", documents::TextSizePreference::standard, true, defaults},
      {"[true]", documents::TextSizePreference::standard, true, defaults},
      {"{\"value\":false}", documents::TextSizePreference::standard, true, defaults},
  };
  const std::string keys[] = {std::string(documents::PreferenceKeys::textSizePreference),
                              std::string(documents::PreferenceKeys::showCountdownPreference),
                              std::string(documents::PreferenceKeys::lockEnabled),
                              std::string(documents::PreferenceKeys::isLocked),
                              std::string(documents::PreferenceKeys::hideWidgetAmounts)};
  // The same value goes under every key, so one suite can suit some preferences and be wrong for
  // others; with nothing stored the text stays {}.
  for (const Case& c : cases) {
    std::string text = "{";
    if (c.stored) {
      // The text is longer than its brace once a first entry is in, and from then on a comma is
      // put before the key.
      for (const std::string& key : keys) text += (text.size() > 1 ? ",\"" : "\"") + key + "\":" + c.stored;
    }
    text += "}";
    const documents::PreferencesSuite suite = suiteOf(text);
    const char* shown = c.stored ? c.stored : "nothing stored";
    EXPECT_EQ(loadTextSizePreference(suite), c.textSize) << shown;
    EXPECT_EQ(documents::ShowCountdownPreferenceStorage::load(suite), c.showCountdown) << shown;
    EXPECT_EQ(documents::LockPreferenceStorage::load(suite), c.lock) << shown;
  }
}

TEST(Preferences, HideWidgetAmountsIsTrueUntilStored) {
  EXPECT_TRUE(documents::LockPreferenceStorage::loadHideWidgetAmounts(suiteOf("{}")));
  // The key is spelled out here rather than taken from PreferenceKeys, so the test fails if the
  // stored name changes.
  EXPECT_FALSE(
      documents::LockPreferenceStorage::loadHideWidgetAmounts(suiteOf(R"({"com.sparefold.hideWidgetAmounts":false})")));
  EXPECT_TRUE(
      documents::LockPreferenceStorage::loadHideWidgetAmounts(suiteOf(R"({"com.sparefold.hideWidgetAmounts":true})")));
}

TEST(Preferences, OnlyAJsonObjectIsASuite) {
  for (const char* text : {"", "[]", "\"suite\"", "{\"a\":", "null"})
    EXPECT_EQ(documents::PreferencesSuite::parse(text), std::nullopt) << text;
  EXPECT_EQ(suiteOf(R"({"com.sparefold.isLocked":true,"com.sparefold.isLocked":false})")
                .boolean(documents::PreferenceKeys::isLocked),
            true)
      << "a repeated key reads as its first appearance";
}

// What the suite's writer writes, the reader reads back: new keys set, other keys kept as written, a
// stored key kept or replaced as asked.
TEST(Preferences, ASuiteRewrittenReadsBackWithItsEntries) {
  using documents::PreferenceKeys::isLocked;
  using documents::PreferenceKeys::textSizePreference;
  const std::string stored = R"({"com.example.other":[1,{"x":null}],"com.sparefold.isLocked":true})";
  // The first entry contradicts the stored lock value and the second is new to the suite, so
  // keepStored matters for the first alone.
  const documents::PreferencesSuite::Entry entries[] = {{isLocked, false}, {textSizePreference, std::string("large")}};
  const struct {
    bool keepStored;
    bool locked;
  } cases[] = {{false, false}, {true, true}};
  for (const auto& c : cases) {
    auto bytes = documents::PreferencesSuite::rewritten(stored, entries, c.keepStored);
    ASSERT_TRUE(bytes.has_value()) << bytes.error();
    // The foreign entry must keep its place and its exact text; the trailing comma shows that more
    // entries follow it.
    EXPECT_TRUE(bytes->starts_with(R"({"com.example.other":[1,{"x":null}],)")) << *bytes;
    const documents::PreferencesSuite suite = suiteOf(*bytes);
    EXPECT_EQ(suite.boolean(isLocked), c.locked) << *bytes;
    EXPECT_EQ(suite.string(textSizePreference), "large") << *bytes;
  }
  auto defaults = documents::PreferencesSuite::rewritten("{}", documents::PreferencesSuite::defaults(), true);
  ASSERT_TRUE(defaults.has_value());
  documents::PreferencesSuite expected;
  for (const auto& [key, value] : documents::PreferencesSuite::defaults()) expected.set(key, value);
  EXPECT_EQ(suiteOf(*defaults), expected);
  EXPECT_FALSE(documents::PreferencesSuite::rewritten("[true]", entries, false).has_value());
}

// Gives each test a folder of its own, named after the process and the test so that runs side by
// side do not meet.
class PreferencesFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ =
        std::filesystem::temp_directory_path() / ("preferences-" + std::to_string(::getpid()) + "-" +
                                                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // A run that ended before TearDown may have left a folder of the same name, as process ids are
    // reused.
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }

  std::filesystem::path write(const std::string& name, const std::string& text) const {
    // The stream is a temporary, destroyed at the end of this statement, so the text is flushed
    // and the file closed before the path is handed out.
    std::ofstream(folder_ / name) << text;
    return folder_ / name;
  }

  std::filesystem::path folder_;
};

// A suite that cannot be opened gives way to the program's standard preferences, and those to an empty
// suite.
TEST_F(PreferencesFiles, ASuiteThatCannotBeOpenedFallsBackToTheStandardPreferences) {
  // The two files hold different keys, so the answer shows which one was opened.
  const auto standard = write("sparefold-widgets.json", R"({"com.sparefold.showCountdownPreference":false})");
  const auto shared = write("shared.json", R"({"com.sparefold.isLocked":true})");
  const auto broken = write("broken.json", R"({"com.sparefold.isLocked":)");
  EXPECT_EQ(documents::PreferencesSuite::open(shared, standard).boolean(documents::PreferenceKeys::isLocked), true);
  // The shared suite opened, so the standard file is not consulted for a key it lacks; the two are
  // not merged.
  EXPECT_EQ(
      documents::PreferencesSuite::open(shared, standard).boolean(documents::PreferenceKeys::showCountdownPreference),
      std::nullopt);
  EXPECT_EQ(documents::PreferencesSuite::open(folder_ / "missing.json", standard)
                .boolean(documents::PreferenceKeys::showCountdownPreference),
            false);
  EXPECT_EQ(
      documents::PreferencesSuite::open(broken, standard).boolean(documents::PreferenceKeys::showCountdownPreference),
      false);
  EXPECT_EQ(
      documents::PreferencesSuite::open(folder_, standard).boolean(documents::PreferenceKeys::showCountdownPreference),
      false)
      << "a folder is no suite";
  EXPECT_EQ(documents::PreferencesSuite::open(broken, folder_ / "missing.json"), documents::PreferencesSuite{});
}

// A store kept in memory that records what it is told to store. load() keeps giving the initial
// value even after store(), so a model that shows a new value must hold it itself.
template <class T>
class MemoryStore : public documents::PreferenceStoring<T> {
 public:
  MemoryStore(T initial, std::vector<T>& stored) : value_(std::move(initial)), stored_(stored) {}
  [[nodiscard]] T load() const override { return value_; }
  void store(const T& value) override { stored_.push_back(value); }

 private:
  T value_;
  // Held by reference so the test can look at it after the model has taken the store; the vector
  // must outlive that model.
  std::vector<T>& stored_;
};

// A model starts from its store; a change is stored and told to the observers, a non-change neither.
TEST(PreferenceModels, ChangesAreStoredAndObserved) {
  std::vector<documents::TextSizePreference> stored;
  documents::TextSizePreferenceModel textSize(
      std::make_unique<MemoryStore<documents::TextSizePreference>>(documents::TextSizePreference::larger, stored));
  std::vector<documents::TextSizePreference> seen;
  textSize.observe([&seen](const documents::TextSizePreference& preference) { seen.push_back(preference); });
  EXPECT_EQ(textSize.preference(), documents::TextSizePreference::larger);
  // Setting the value already held must leave both lists alone, which is why they have a single
  // entry below. That entry also shows that observe() did not report the current value on
  // registration.
  textSize.setPreference(documents::TextSizePreference::larger);
  textSize.setPreference(documents::TextSizePreference::smaller);
  EXPECT_EQ(textSize.preference(), documents::TextSizePreference::smaller);
  EXPECT_EQ(stored, std::vector{documents::TextSizePreference::smaller});
  EXPECT_EQ(seen, std::vector{documents::TextSizePreference::smaller});

  std::vector<std::string> codes;
  documents::CurrencyPreferenceModel currency(std::make_unique<MemoryStore<std::string>>("EUR", codes));
  currency.setCode("JPY");
  EXPECT_EQ(currency.code(), "JPY");
  EXPECT_EQ(codes, std::vector<std::string>{"JPY"});
}

TEST(PreferenceModels, StoragesKeepTheirSettingsInTheirSuite) {
  documents::ShowCountdownPreferenceStorage countdown(suiteOf("{}"));
  EXPECT_TRUE(countdown.load());
  countdown.store(false);
  EXPECT_EQ(countdown.suite().boolean(documents::PreferenceKeys::showCountdownPreference), false);

  documents::LockPreferenceStorage lock(suiteOf("{}"));
  // Every field is the opposite of its default, so a setting that was not stored would show.
  lock.store({.lockEnabled = true, .isLocked = true, .hideWidgetAmounts = false});
  // The parentheses keep the macro from splitting the braces at their commas.
  EXPECT_EQ(lock.load(),
            (documents::LockPreferences{.lockEnabled = true, .isLocked = true, .hideWidgetAmounts = false}));

  documents::ConfettiOnDidntBuyPreferenceModel confetti(suiteOf("{}"));
  EXPECT_TRUE(confetti.isOn());
  EXPECT_FALSE(
      documents::ConfettiOnDidntBuyPreferenceModel(suiteOf(R"({"com.sparefold.confettiOnDidntBuy":false})")).isOn());
}

}  // namespace
}  // namespace sparefold
