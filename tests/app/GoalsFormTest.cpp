/*
 * Tests the Goals page's add, credit and archive against a temporary ledger folder. After a change
 * that should succeed, the goals are read back through LedgerPages, the way the page gets them,
 * and compared as displayed text. After one that should be refused, the error's field and words
 * are checked and state.json is compared byte for byte with a copy taken before.
 */
#include "sparefold/app/GoalsForm.h"

#include <cairo.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "sparefold/app/LedgerPages.h"
#include "sparefold/host/LedgerStore.h"
#include "sparefold/platform/DrawHandles.h"
#include "tests/documents/StateTestSupport.h"
#include "tests/host/reports/ReportTestSupport.h"

// What the Goals page writes for what was typed or picked on it, read back from the ledger folder.

namespace sparefold {
namespace {

namespace fs = std::filesystem;
using app::GoalsForm;
using FieldError = GoalsForm::FieldError;

const Instant now = testing::utc(2026, 12, 16, 12);
// The id of the stock ledger's first goal. The tests count on it being active, first in the list
// and at $441.49, since a credit of $8.51 must bring it to $450.00.
constexpr const char* kyoto = "0B7E4A2C-9D1F-4C3B-8A6E-5F2D1C0B9A01";

class AppGoalsForm : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() / ("app-goals-form-" + std::to_string(getpid()));
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    std::ofstream(folder_ / "state.json", std::ios::binary) << testing::stateFixture("native-state.json");
  }
  void TearDown() override { fs::remove_all(folder_); }

  [[nodiscard]] GoalsForm::Ledger ledger() const {
    return {.folder = folder_, .preferencesFile = folder_ / "suite.json", .now = now, .calendar = testing::berlin()};
  }
  [[nodiscard]] app::GoalsModel shown() const {
    auto pages = app::LedgerPages::read(folder_, now, testing::berlin());
    EXPECT_TRUE(pages) << pages.error();
    // The failed read has been reported above; an empty model is returned so that the missing
    // pages are not touched.
    return pages ? pages->goals : app::GoalsModel{};
  }
  [[nodiscard]] std::string documentBytes() const {
    std::ifstream file(folder_ / "state.json", std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  }
  // A small picture as a camera or a download leaves one.
  [[nodiscard]] fs::path picture() const {
    // Placed beside the ledger folder and not in it, so a photo found inside must have been copied
    // there. TearDown does not reach it, so the test removes it itself.
    fs::path path = folder_.parent_path() / ("app-goals-form-" + std::to_string(getpid()) + ".png");
    platform::CairoSurfaceHandle surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, 40, 30));
    EXPECT_EQ(cairo_surface_write_to_png(surface.get(), path.c_str()), CAIRO_STATUS_SUCCESS);
    return path;
  }

  fs::path folder_;
};

TEST_F(AppGoalsForm, AddsAGoalWithItsPhotoWhereTheWidgetsFindIt) {
  const fs::path picked = picture();
  auto added =
      GoalsForm::add(ledger(), {.name = "Sea kayak", .target = "1,250", .date = "2027-06-01", .photo = picked});
  // Removed before the checks, so the photo found below cannot be the picked file itself.
  fs::remove(picked);
  ASSERT_TRUE(added) << added.error().field << ": " << added.error().problem;
  const app::GoalsModel model = shown();
  // The stock ledger's two goals and the new one, which is added at the end.
  ASSERT_EQ(model.goals.size(), 3u);
  const app::GoalsModel::Line& line = model.goals.back();
  EXPECT_EQ(line.id, added->id());
  EXPECT_EQ(line.name, "Sea kayak");
  EXPECT_EQ(line.target, "$1,250.00");
  EXPECT_EQ(line.photo, folder_ / "GoalPhotos" / (added->id() + ".png"));
  EXPECT_TRUE(fs::is_regular_file(*line.photo));
  EXPECT_TRUE(added->targetDate().has_value());
}

TEST_F(AppGoalsForm, CreditsAGoalAndArchivesIt) {
  auto credited = GoalsForm::credit(ledger(), kyoto, "8.51");
  ASSERT_TRUE(credited) << credited.error().problem;
  EXPECT_EQ(shown().goals.front().kept, "$450.00");
  auto archived = GoalsForm::archive(ledger(), kyoto);
  ASSERT_TRUE(archived) << archived.error().problem;
  // The archived goal has left the list, so the next one has moved up to the front.
  EXPECT_EQ(shown().goals.front().name, "Emergency fund");
  // An archived goal takes no more credit.
  const std::string written = documentBytes();
  auto refused = GoalsForm::credit(ledger(), kyoto, "5");
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.error().field, "goal");
  EXPECT_EQ(refused.error().problem, std::string("goal \"") + kyoto + "\" is archived");
  EXPECT_EQ(documentBytes(), written);
}

// One change that must be refused, with the error expected. An empty problem there means that the
// exact words are not compared, only that there are some.
struct Refusal {
  std::string what;
  std::function<std::optional<FieldError>(const GoalsForm::Ledger&)> attempt;
  FieldError error;
};

// Reduces a result to its error, or to nullopt when the change was written, so that one table can
// hold calls whatever they return on success.
template <class Written>
std::optional<FieldError> refusalOf(const std::expected<Written, FieldError>& done) {
  if (done) return std::nullopt;
  return done.error();
}

TEST_F(AppGoalsForm, RefusesEachValueBesideItsFieldAndWritesNothing) {
  const fs::path notAPicture = folder_.parent_path() / ("app-goals-form-" + std::to_string(getpid()) + ".txt");
  std::ofstream(notAPicture) << "not a picture";
  // Each case has a single wrong value and otherwise valid ones, so the field named in the error
  // can only be the one under test.
  const std::vector<Refusal> cases{
      {"an empty name",
       [](auto& l) { return refusalOf(GoalsForm::add(l, {.name = " ", .target = "10"})); },
       {"name", "must not be empty"}},
      {"a zero target",
       [](auto& l) { return refusalOf(GoalsForm::add(l, {.name = "Bike", .target = "0"})); },
       {"target", "must be more than zero"}},
      {"a date that is none",
       [](auto& l) { return refusalOf(GoalsForm::add(l, {.name = "Bike", .target = "10", .date = "someday"})); },
       {"date", ""}},
      {"a file that is no picture",
       [&](auto& l) { return refusalOf(GoalsForm::add(l, {.name = "Bike", .target = "10", .photo = notAPicture})); },
       {"photo", notAPicture.string() + " is not a picture that can be shown"}},
      {"a zero credit",
       [](auto& l) { return refusalOf(GoalsForm::credit(l, kyoto, "0")); },
       {"amount", "must be more than zero"}},
      {"a credit that is no amount",
       [](auto& l) { return refusalOf(GoalsForm::credit(l, kyoto, "lots")); },
       {"amount", ""}},
  };
  // One copy serves the whole loop, since no case may write anything.
  const std::string written = documentBytes();
  for (const Refusal& c : cases) {
    const std::optional<FieldError> refused = c.attempt(ledger());
    ASSERT_TRUE(refused) << c.what << " was written";
    EXPECT_EQ(refused->field, c.error.field) << c.what;
    if (!c.error.problem.empty()) {
      EXPECT_EQ(refused->problem, c.error.problem) << c.what;
    }
    EXPECT_FALSE(refused->problem.empty()) << c.what;
    EXPECT_EQ(documentBytes(), written) << c.what << " changed state.json";
  }
  // Not even the folder may exist: the photo must be judged before any place is made for it.
  EXPECT_FALSE(fs::exists(folder_ / "GoalPhotos")) << "a refused photo was copied";
  fs::remove(notAPicture);
}

}  // namespace
}  // namespace sparefold
