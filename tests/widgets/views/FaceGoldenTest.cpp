#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "sparefold/widgets/views/faces/WidgetFaceRenderer.h"
#include "tests/support/GoldenPicture.h"
#include "tests/widgets/views/FaceTestSupport.h"

// Every face, in both families and both appearances, against golden PNGs: the gallery's three
// samples and the fixture ledger (its week, also at the largest text size, a waiting check-in, the
// lock, its goal with a photo).
// The faces on receipt paper keep their colours in the dark, so both appearances of one are held to
// the same golden.

namespace sparefold {
namespace {

using testing::fixtureSnapshot;
using Snapshot = documents::WidgetLedger::Snapshot;

constexpr std::string_view lockedPreferences = R"({"com.sparefold.lockEnabled": true, "com.sparefold.isLocked": true})";
constexpr std::string_view largestTextPreferences = R"({"com.sparefold.textSizePreference": "largest"})";

struct FaceCase {
  std::string name;
  bool adaptive;  // drawn in the adaptive palette, so each appearance has its own golden
  std::function<widgets::WidgetEntry()> entry;
};

std::vector<FaceCase> faceCases() {
  Instant date = testing::fixtureWeekEnd();
  return {
      {"this-week-preview", false,
       [=] {
         return widgets::ThisWeekEntry{date, Snapshot::preview()};
       }},
      {"this-week-preview-with-goal", false,
       [=] {
         return widgets::ThisWeekEntry{date, Snapshot::previewWithGoal()};
       }},
      {"this-week-preview-with-tiles", false,
       [=] {
         return widgets::ThisWeekEntry{date, Snapshot::previewWithTiles()};
       }},
      {"this-week-fixture", false,
       [=] {
         return widgets::ThisWeekEntry{date, fixtureSnapshot(date)};
       }},
      {"this-week-fixture-largest-text", false,
       [=] {
         return widgets::ThisWeekEntry{date, fixtureSnapshot(date, largestTextPreferences)};
       }},
      {"this-week-fixture-check-in", true,
       [] {
         return widgets::ThisWeekEntry{testing::fixtureCheckInDay(), fixtureSnapshot(testing::fixtureCheckInDay())};
       }},
      {"this-week-fixture-locked", true,
       [=] {
         return widgets::ThisWeekEntry{date, fixtureSnapshot(date, lockedPreferences)};
       }},
      {"goal-preview", true,
       [=] {
         return widgets::GoalWidgetEntry{date, Snapshot::preview(), std::nullopt};
       }},
      {"goal-preview-with-goal", false,
       [=] {
         return widgets::GoalWidgetEntry{date, Snapshot::previewWithGoal(), std::nullopt};
       }},
      {"goal-fixture", false,
       [=] {
         return widgets::GoalWidgetEntry{date, fixtureSnapshot(date), std::nullopt};
       }},
      {"goal-fixture-largest-text", false,
       [=] {
         return widgets::GoalWidgetEntry{date, fixtureSnapshot(date, largestTextPreferences), std::nullopt};
       }},
      {"goal-fixture-locked", true,
       [=] {
         return widgets::GoalWidgetEntry{date, fixtureSnapshot(date, lockedPreferences), std::nullopt};
       }},
  };
}

// The fixture's goal photo, "GoalPhotos/9C4E2B7A-kyoto.jpg", as a landscape of sky and grass.
void addFixturePhoto(const testing::ApplicationFolder& folder) {
  folder.write(std::filesystem::path(documents::SharedContainer::goalPhotosFolderName) / "9C4E2B7A-kyoto.jpg",
               testing::landscapeJpeg(300, 200, false));
}

TEST(FaceGolden, EveryFaceInBothFamiliesAndAppearances) {
  testing::ApplicationFolder folder;
  addFixturePhoto(folder);
  for (const FaceCase& face : faceCases()) {
    for (widgets::WidgetFamily family : allCases<widgets::WidgetFamily>) {
      for (presentation::Appearance appearance : allCases<presentation::Appearance>) {
        std::string name = face.name + "-" + std::string(caseName(family));
        if (face.adaptive) name += "-" + std::string(caseName(appearance));
        SCOPED_TRACE(name + " in " + std::string(caseName(appearance)));
        widgets::FaceEnvironment environment{.family = family,
                                             .appearance = appearance,
                                             .money = &testing::dollars(),
                                             .applicationFolder = folder.path()};
        platform::DrawingSurface surface = testing::drawnFace(face.entry(), environment);
        testing::expectMatchesGolden(name, surface);
      }
    }
  }
}

TEST(FaceGolden, LogADiff) {
  for (presentation::Appearance appearance : allCases<presentation::Appearance>) {
    SCOPED_TRACE(caseName(appearance));
    widgets::FaceEnvironment environment{.appearance = appearance, .money = &testing::dollars()};
    platform::DrawingSurface surface =
        testing::drawnFace(widgets::LogADiffEntry{testing::fixtureWeekEnd()}, environment);
    testing::expectMatchesGolden("log-a-diff-small", surface);
  }
}

// The fixture's week with a goal named in Japanese with an emoji, a check-in labelled in Arabic and
// amounts in yen as a Japanese locale writes them: the fall-back fonts, drawn the same everywhere.
TEST(FaceGolden, OtherScripts) {
  const presentation::MoneyFormatter yen(icu::Locale("ja_JP"));
  Instant day = testing::fixtureCheckInDay();
  Snapshot snapshot = fixtureSnapshot(day);
  ASSERT_FALSE(snapshot.goals.empty() || snapshot.waitingPlans.empty());
  snapshot.goals = {Goal::restoring({.id = "kyoto",
                                     .name = "\u4eac\u90fd\u306e\u6625 \U0001f338",
                                     .targetCents = Money{320000},
                                     .allocatedCents = Money{44149}})};
  snapshot.waitingPlans.front().label = "\u062d\u0630\u0627\u0621 \u0634\u062a\u0648\u064a";
  const struct {
    std::string name;
    widgets::WidgetEntry entry;
    widgets::WidgetFamily family;
  } cases[] = {
      {"goal-scripts-medium", widgets::GoalWidgetEntry{day, snapshot, std::nullopt}, widgets::WidgetFamily::medium},
      {"this-week-scripts-check-in-small", widgets::ThisWeekEntry{day, snapshot}, widgets::WidgetFamily::small},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    widgets::FaceEnvironment environment{.family = c.family, .money = &yen};
    platform::DrawingSurface surface = testing::drawnFace(c.entry, environment);
    testing::expectMatchesGolden(c.name, surface);
  }
}

}  // namespace
}  // namespace sparefold
