/*
 * Checks the document behind the voice answers, a sentence for the week and a list of goals. Each
 * document written must match its expected text exactly and parse back to an equal value. A second
 * table gives the parser texts made by hand, where a document either reads whole or gives nothing.
 */
#include "sparefold/documents/VoiceDocument.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "sparefold/json/Writer.h"

namespace sparefold {
namespace {

using documents::VoiceDocument;
using Goal = VoiceDocument::Goal;

TEST(VoiceDocument, WhatSparefoldWritesIsWhatTheVoiceAnswersRead) {
  struct Case {
    std::string name;
    VoiceDocument document;
    std::string written;
  };
  // Keys keep a fixed order, a missing photoRef is left out while a false darkText is written, and
  // whole fractions get a decimal point, 0 becoming 0.0. In the second case $150.00 of $600.00 is
  // the 0.25 given.
  const Case cases[] = {
      {"no goals", {"No Diffs logged yet this week.", {}}, R"({"week":"No Diffs logged yet this week.","goals":[]})"},
      {"a goal with a photo and dark text",
       {"This week you kept $3.00 with 1 Diff.",
        {Goal{"g1", "Bike", "Bike: $150.00 of $600.00 saved, 25 percent.", "g1.jpg", true, 0.25}}},
       R"({"week":"This week you kept $3.00 with 1 Diff.","goals":[{"id":"g1","name":"Bike",)"
       R"("line":"Bike: $150.00 of $600.00 saved, 25 percent.","photoRef":"g1.jpg",)"
       R"("darkText":true,"fraction":0.25}]})"},
      {"goals without photos, nothing done and all done",
       {"W", {Goal{"a", "A", "L", std::nullopt, false, 0}, Goal{"b", "Ünïcode \"B\"", "L", std::nullopt, false, 1}}},
       R"({"week":"W","goals":[{"id":"a","name":"A","line":"L","darkText":false,"fraction":0.0},)"
       R"({"id":"b","name":"Ünïcode \"B\"","line":"L","darkText":false,"fraction":1.0}]})"},
  };
  for (const Case& c : cases) {
    auto written = json::encode(c.document);
    ASSERT_TRUE(written.has_value()) << c.name;
    // The exact text is checked before parsing it back, as a key misspelled alike in writer and
    // reader would survive the round trip.
    EXPECT_EQ(*written, c.written) << c.name;
    EXPECT_EQ(VoiceDocument::parse(*written), c.document) << c.name;
  }
}

TEST(VoiceDocument, IsUsableWholeOrNotAtAll) {
  struct Case {
    std::string name;
    std::string document;
    std::optional<VoiceDocument> read;
  };
  // Goals are required, though the list may be empty; the week, photo, dark text and fraction may
  // be absent or null. A value of the wrong type is not treated as absent: it refuses the
  // document, even in an optional key such as fraction. One goal without its line likewise takes
  // the good goal before it along. An empty week stays distinct from a missing one.
  const Case cases[] = {
      {"every key",
       R"({"week": "You kept $42.", "goals": [{"id": "g", "name": "Bike", "line": "Nearly.", "photoRef": "b.jpg",
           "darkText": true, "fraction": 0.75}]})",
       VoiceDocument{"You kept $42.", {Goal{"g", "Bike", "Nearly.", "b.jpg", true, 0.75}}}},
      {"no fraction, no dark text: nothing done, light text",
       R"({"goals": [{"id": "g", "name": "Bike", "line": "Not yet."}]})",
       VoiceDocument{std::nullopt, {Goal{"g", "Bike", "Not yet.", std::nullopt, false, 0}}}},
      {"nulls read as absent",
       R"({"week": null, "goals": [{"id": "g", "name": "B", "line": "L", "photoRef": null, "darkText": null,
           "fraction": null}]})",
       VoiceDocument{std::nullopt, {Goal{"g", "B", "L", std::nullopt, false, 0}}}},
      {"an empty week is a sentence", R"({"week": "", "goals": []})", VoiceDocument{"", {}}},
      {"unknown keys are ignored", R"({"goals": [], "version": 3, "extra": {"a": [1]}})", VoiceDocument{}},
      {"a whole-number fraction", R"({"goals": [{"id": "g", "name": "B", "line": "L", "fraction": 1}]})",
       VoiceDocument{std::nullopt, {Goal{"g", "B", "L", std::nullopt, false, 1}}}},
      {"one goal without a line spoils all",
       R"({"week": "W", "goals": [{"id": "a", "name": "A", "line": "L"}, {"id": "b", "name": "B"}]})", std::nullopt},
      {"no goals", R"({"week": "W"})", std::nullopt},
      {"goals that are not a list", R"({"goals": {"id": "a"}})", std::nullopt},
      {"a goal that is not an object", R"({"goals": ["a"]})", std::nullopt},
      {"an id that is a number", R"({"goals": [{"id": 7, "name": "A", "line": "L"}]})", std::nullopt},
      {"a week that is not text", R"({"week": 42, "goals": []})", std::nullopt},
      {"dark text as text", R"({"goals": [{"id": "a", "name": "A", "line": "L", "darkText": "yes"}]})", std::nullopt},
      {"a fraction as text", R"({"goals": [{"id": "a", "name": "A", "line": "L", "fraction": "0.5"}]})", std::nullopt},
      {"not JSON", "goals: []", std::nullopt},
      {"not an object", "[]", std::nullopt},
      {"empty", "", std::nullopt},
  };
  // A refused document gives an empty optional, which equals the nullopt in the table.
  for (const Case& c : cases) EXPECT_EQ(VoiceDocument::parse(c.document), c.read) << c.name;
}

}  // namespace
}  // namespace sparefold
