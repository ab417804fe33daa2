/*
 * Checks how texts are filled with values, first with no catalogue bound and then against a German
 * one. The German tests share a fixture that switches the process-wide message locale and puts it
 * back to "C", so that later tests read English again. A last test pins the folder in which the
 * catalogues are looked for.
 */
#include "sparefold/translation/Text.h"

#include <gtest/gtest.h>
#include <libintl.h>

#include <clocale>
#include <string>

#include "sparefold/translation/Catalogue.h"

namespace sparefold::translation {
namespace {

// A value may be used twice or not at all, and doubled braces come out as single ones.
TEST(TextFilling, PlaceholdersTakeValuesInOrderOrByIndex) {
  struct Case {
    const char* text;
    std::string expected;
  };
  // clang-format off
  const Case cases[] = {
      {"{} kept for {}", "€5 kept for Bike"},
      {"for {1}: {0}", "for Bike: €5"},
      {"{0} and again {0}", "€5 and again €5"},
      {"no values", "no values"},
      {"braces {{}} stay", "braces {} stay"},
      {"", ""},
  };
  // clang-format on
  for (const Case& each : cases) EXPECT_EQ(trf(each.text, {"€5", "Bike"}), each.expected) << each.text;
}

// One fault leaves the whole text untouched, with no placeholder filled. With two values the valid
// indexes are 0 and 1, so {2} is already a fault.
TEST(TextFilling, MalformedEnglishIsShownAsWritten) {
  for (const char* text : {"{2} missing", "open {", "lone } brace", "{x} not an index", "{-1}"})
    EXPECT_EQ(trf(text, {"a", "b"}), text);
}

TEST(TextFilling, EnglishPluralsWithoutCatalogue) {
  // Zero takes the plural form, as in English: "0 Diffs logged".
  for (unsigned long count : {0UL, 1UL, 2UL, 5UL}) {
    const std::string shown = std::to_string(count);
    EXPECT_EQ(trnf("{} Diff logged", "{} Diffs logged", count, {shown}),
              shown + (count == 1 ? " Diff logged" : " Diffs logged"));
  }
}

// The German test catalogue of the build, read as a German user's programs read theirs.
class GermanCatalogue : public testing::Test {
 protected:
  // A missing locale has to stop the test here: without it gettext would hand back the English
  // texts and each comparison would fail for a misleading reason.
  void SetUp() override {
    ASSERT_NE(std::setlocale(LC_MESSAGES, "de_DE.UTF-8"), nullptr) << "the build compiles de_DE (LOCPATH)";
    ::bindtextdomain(Catalogue::domain, TEST_CATALOGUE_FOLDER);
    ::bind_textdomain_codeset(Catalogue::domain, "UTF-8");
  }
  void TearDown() override { std::setlocale(LC_MESSAGES, "C"); }
};

// The same English word has one translation without a context and another under "check-in answer".
// A context the catalogue lacks gives the bare English word, not the translation without context.
// The last text swaps its two values, which needs indexed placeholders in the translation.
TEST_F(GermanCatalogue, TranslatesPlainContextAndReorderedTexts) {
  EXPECT_STREQ(tr("This Week"), "Diese Woche");
  EXPECT_STREQ(tr("Skipped"), "Übersprungen");
  EXPECT_STREQ(trc("check-in answer", "Skipped"), "Verzichtet");
  EXPECT_STREQ(trc("button", "Skipped"), "Skipped");
  EXPECT_STREQ(tr("Not in the catalogue"), "Not in the catalogue");
  EXPECT_EQ(trf("{} kept for {}", {"5 €", "Fahrrad"}), "Für Fahrrad 5 € behalten");
}

TEST_F(GermanCatalogue, PluralFormsFollowTheLanguagesRule) {
  for (unsigned long count : {0UL, 1UL, 2UL, 5UL}) {
    const std::string shown = std::to_string(count);
    EXPECT_EQ(trnf("{} Diff logged", "{} Diffs logged", count, {shown}),
              shown + (count == 1 ? " Diff eingetragen" : " Diffs eingetragen"));
  }
}

TEST_F(GermanCatalogue, AFaultyTranslationGivesTheEnglishFilled) {
  EXPECT_EQ(trf("Goal {} reached", {"Bike"}), "Goal Bike reached");
  EXPECT_EQ(trf("Kept {}", {"5 €"}), "Kept 5 €");
}

TEST(CatalogueFolder, IsTheShareLocaleAboveTheProgram) {
  // The test program sits in the build tree's tests/ folder; the build compiles the catalogues into
  // the build folder's share/locale.
  EXPECT_EQ(Catalogue::folder(), std::filesystem::path(BUILD_LOCALE_FOLDER));
}

}  // namespace
}  // namespace sparefold::translation
