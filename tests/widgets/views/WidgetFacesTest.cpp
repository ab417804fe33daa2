/*
 * Tests the widget faces mostly by the text they draw: a helper records the lines a face hands to
 * pango, and the tests compare them with the words expected. Each case starts from a preview or a
 * deliberately full snapshot, changes the fields under test, and wraps it in an entry with a fixed
 * time. Pure choices, such as which state a face is in or which tiles it shows, are asked of the
 * view directly. The photo tests probe pixels of a drawn face or load the image itself, and the
 * renderer tests write real files into an application folder made for the test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "sparefold/platform/DrawnTextRecording.h"
#include "sparefold/widgets/views/faces/GoalWidgetPhoto.h"
#include "sparefold/widgets/views/faces/GoalWidgetView.h"
#include "sparefold/widgets/views/faces/LogADiffWidgetView.h"
#include "sparefold/widgets/views/faces/ThisWeekWidgetView.h"
#include "tests/support/ImageComparison.h"
#include "tests/widgets/views/FaceTestSupport.h"

namespace sparefold {
namespace {

using Snapshot = documents::WidgetLedger::Snapshot;
using testing::utc;

// A fixed clock for entries and plans, so countdowns and due check-ins come out the same on every
// run.
const Instant now = utc(2026, 11, 20, 10, 0);

// The label doubles as the id, so plans in one snapshot need different labels. A plan expires one
// day, 86400 seconds, after its check-in.
Plan plan(const std::string& label, Instant checkInAt) {
  return Plan{
      .id = label, .label = label, .plannedCents = Money{900}, .checkInAt = checkInAt, .expiresAt = checkInAt + 86400};
}

Goal goal(const std::string& name, std::int64_t allocatedCents, std::int64_t targetCents,
          std::optional<std::string> photoRef = std::nullopt) {
  // Restored as a stored goal may be, a zero target included.
  return Goal::restoring({.id = name,
                          .name = name,
                          .targetCents = Money{targetCents},
                          .allocatedCents = Money{allocatedCents},
                          .photoRef = std::move(photoRef)});
}

// The counter gives each Diff its own id. It keeps counting across the tests of one process, so no
// test should expect a particular id.
Decision diff(std::optional<std::string> categoryKey) {
  static int serial = 0;
  auto made = Decision::make({.id = "diff-" + std::to_string(++serial),
                              .occurredAt = now,
                              .calendar = testing::calendar("Europe/Berlin", Weekday::monday),
                              .categoryKey = std::move(categoryKey),
                              .baselineCents = Money{500},
                              .actualCents = Money{0}});
  // Throws because gtest's fatal assertions work only in functions returning void; gtest reports
  // the exception as a failure of the running test.
  if (!made) throw std::invalid_argument("bad test decision");
  return *made;
}

// A week with everything a face could show: an amount, Diffs, a waiting check-in, a scheduled plan
// and a goal.
Snapshot busyWeek() {
  Snapshot snapshot = Snapshot::previewWithTiles();
  // $9,876.54 in cents; the week's total drops the cents, so faces show $9,876.
  snapshot.currentWeek.diffCents = Money{987654};
  snapshot.currentWeek.decisionCount = 7;
  // The check-in came due an hour before now and the plan has 23 hours left. While it is in the
  // list the This Week face asks about it, so tests of the week itself clear the list first.
  snapshot.waitingPlans = {plan("Winter boots", now + -3600.0)};
  // Three hours and ten minutes ahead, which the countdown words as "in 3 hours".
  snapshot.nextScheduledPlan = plan("Saturday market", now + 3 * 3600 + 600);
  // 44149 of 120000 is 36.79%, a value that tells cutting off (36) from rounding (37).
  snapshot.goals = {goal("Kyoto in spring", 44149, 120000)};
  return snapshot;
}

// The environment holds only a pointer to the formatter, so the formatter must live as long as the
// environment is used. Without a folder argument the path is empty, enough for faces whose goals
// have no photo.
widgets::FaceEnvironment in(widgets::WidgetFamily family, const std::filesystem::path& applicationFolder = {}) {
  return widgets::FaceEnvironment{
      .family = family, .money = &testing::dollars(), .applicationFolder = applicationFolder};
}

// The lines of text a face hands to pango, in drawing order.
std::vector<std::string> drawnLines(const widgets::WidgetEntry& entry, const widgets::FaceEnvironment& environment) {
  // The recording has to exist before the face is drawn, as it collects the text while drawing
  // happens. The surface itself is not looked at.
  platform::DrawnTextRecording recording;
  platform::DrawingSurface surface = testing::drawnFace(entry, environment, 1);
  return recording.lines();
}

// Compares whole lines, not parts of them, so an expected amount must include the invisible
// isolate characters around it.
bool drew(const std::vector<std::string>& lines, const std::string& text) {
  return std::ranges::find(lines, text) != lines.end();
}

TEST(ThisWeekFace, ChoosesLockThenCheckInThenWeek) {
  using enum widgets::ThisWeekWidgetView::ContentState;
  // All four combinations are listed, so the order of precedence is fixed: the lock wins over a
  // waiting check-in, and a check-in over the week.
  const struct {
    bool hidden;
    bool planWaits;
    widgets::ThisWeekWidgetView::ContentState state;
  } cases[] = {
      {true, true, hidden},
      {true, false, hidden},
      {false, true, checkIn},
      {false, false, week},
  };
  for (const auto& c : cases) {
    Snapshot snapshot = busyWeek();
    snapshot.isHidden = c.hidden;
    if (!c.planWaits) snapshot.waitingPlans.clear();
    EXPECT_EQ(widgets::ThisWeekWidgetView::contentState(snapshot), c.state) << c.hidden << c.planWaits;
  }
}

TEST(GoalFace, ChoosesLockedThenNoGoalThenGoal) {
  using enum widgets::GoalWidgetView::Face;
  const struct {
    bool hidden;
    bool hasGoal;
    // In this test goal means the enumerator, which hides the helper function of the same name; a
    // goal has to be made outside this scope or come from busyWeek().
    widgets::GoalWidgetView::Face face;
  } cases[] = {{true, true, locked}, {true, false, locked}, {false, false, noGoal}, {false, true, goal}};
  for (const auto& c : cases) {
    Snapshot snapshot = busyWeek();
    snapshot.isHidden = c.hidden;
    if (!c.hasGoal) snapshot.goals.clear();
    EXPECT_EQ(widgets::GoalWidgetView::face(widgets::GoalWidgetEntry{now, snapshot, std::nullopt}), c.face)
        << c.hidden << c.hasGoal;
  }
}

// While the application is locked nothing but the lock's own words is handed to the text drawing,
// whatever the snapshot holds: no amount, plan, goal name of This Week, no count.
TEST(LockedFaces, DrawOnlyTheLockTexts) {
  // Starts from the full week so that there is something to leak: the lists below are compared
  // whole, and any further line would fail them.
  Snapshot snapshot = busyWeek();
  snapshot.isHidden = true;
  for (widgets::WidgetFamily family : allCases<widgets::WidgetFamily>) {
    SCOPED_TRACE(caseName(family));
    EXPECT_EQ(drawnLines(widgets::ThisWeekEntry{now, snapshot}, in(family)),
              (std::vector<std::string>{"Sparefold", "Hidden"}));
    // The goal widget keeps the goal's name as its title when locked, but neither amount nor
    // percent. With no goal the title falls back to "Goal".
    EXPECT_EQ(drawnLines(widgets::GoalWidgetEntry{now, snapshot, std::nullopt}, in(family)),
              (std::vector<std::string>{"Kyoto in spring", "Hidden while Sparefold is locked."}));
    snapshot.goals.clear();
    EXPECT_EQ(drawnLines(widgets::GoalWidgetEntry{now, snapshot, std::nullopt}, in(family)),
              (std::vector<std::string>{"Goal", "Hidden while Sparefold is locked."}));
    // Puts the goals back for the next family, whose first goal expectation would otherwise find
    // none.
    snapshot.goals = busyWeek().goals;
  }
}

TEST(ThisWeekFace, ShowsReadyBelowOneWholeUnit) {
  const struct {
    std::int64_t cents;
    std::string total;
  } cases[] = {
      {0, "Ready"}, {99, "Ready"}, {-500, "Ready"}, {100, "\u2066$1\u2069"}, {987654, "\u2066$9,876\u2069"},
  };
  for (const auto& c : cases) {
    Snapshot snapshot = Snapshot::preview();
    snapshot.currentWeek.diffCents = Money{c.cents};
    for (widgets::WidgetFamily family : allCases<widgets::WidgetFamily>) {
      EXPECT_TRUE(drew(drawnLines(widgets::ThisWeekEntry{now, snapshot}, in(family)), c.total))
          << c.cents << caseName(family);
    }
  }
}

TEST(ThisWeekFace, TilesAreTheRecentPicturesEachOnceCutToTheFamily) {
  using enum presentation::ReceiptPicture;
  using Keys = std::vector<std::optional<std::string>>;
  // Keys become pictures first, repeats are then dropped in order of first appearance, and only
  // then is the list cut, to three on small and four on medium. In the third row the second "fun"
  // takes no place, and entertainment, the fifth picture, is cut from both.
  const struct {
    Keys categoryKeys;
    std::vector<presentation::ReceiptPicture> small;
    std::vector<presentation::ReceiptPicture> medium;
  } cases[] = {
      {Keys{"coffee", "coffee", "dining"}, {coffee, dining}, {coffee, dining}},
      {Keys{std::nullopt, "Coffee", "transportation"}, {other, rides}, {other, rides}},
      {Keys{"fun", "coffee", "fun", "shopping", "dining", "entertainment"},
       {other, coffee, shopping},
       {other, coffee, shopping, dining}},
      {Keys{}, {}, {}},
  };
  for (const auto& c : cases) {
    Snapshot snapshot = Snapshot::preview();
    // Appends to what preview() brings; the row without keys expects no tiles, so preview() must
    // have no recent Diffs of its own.
    for (const auto& key : c.categoryKeys) snapshot.recentDiffs.push_back(diff(key));
    EXPECT_EQ(widgets::ThisWeekWidgetView::tiles(snapshot, widgets::WidgetFamily::small), c.small);
    EXPECT_EQ(widgets::ThisWeekWidgetView::tiles(snapshot, widgets::WidgetFamily::medium), c.medium);
  }
}

TEST(ThisWeekFace, StatusLineIsTheCountdownOrTheCount) {
  const struct {
    widgets::WidgetFamily family;
    bool showCountdown;
    bool scheduled;
    bool hasGoal;
    bool countdown;
    // Whether the count line is expected. It gives way to the countdown on medium and to the goal
    // on small, where a scheduled plan makes no difference.
    bool count;
  } cases[] = {
      {widgets::WidgetFamily::medium, true, true, true, true, false},
      {widgets::WidgetFamily::medium, false, true, true, false, true},
      {widgets::WidgetFamily::medium, true, false, true, false, true},
      {widgets::WidgetFamily::small, true, true, false, false, true},
      {widgets::WidgetFamily::small, true, true, true, false, false},
  };
  for (const auto& c : cases) {
    Snapshot snapshot = busyWeek();
    // A waiting plan would switch the face to the check-in, which has no status line.
    snapshot.waitingPlans.clear();
    snapshot.showCountdown = c.showCountdown;
    if (!c.scheduled) snapshot.nextScheduledPlan.reset();
    if (!c.hasGoal) snapshot.goals.clear();
    std::vector<std::string> lines = drawnLines(widgets::ThisWeekEntry{now, snapshot}, in(c.family));
    SCOPED_TRACE(std::string(caseName(c.family)) + (c.showCountdown ? " countdown on" : " countdown off") +
                 (c.scheduled ? ", scheduled" : "") + (c.hasGoal ? ", goal" : ""));
    // The countdown is taken as shown only when both the plan's label and its time are drawn as
    // lines of their own.
    EXPECT_EQ(drew(lines, "Saturday market") && drew(lines, "in 3 hours"), c.countdown);
    EXPECT_EQ(drew(lines, "7 Diffs logged"), c.count);
  }
}

TEST(ThisWeekFace, TheCountLineSaysOneDiffInTheSingular) {
  Snapshot snapshot = Snapshot::preview();
  // With a plan scheduled, the medium face could show the countdown in place of the count.
  snapshot.nextScheduledPlan.reset();
  const std::vector<std::pair<std::int64_t, std::string>> cases{{1, "1 Diff logged"}, {2, "2 Diffs logged"}};
  for (const auto& [count, line] : cases) {
    snapshot.currentWeek.decisionCount = count;
    EXPECT_TRUE(drew(drawnLines(widgets::ThisWeekEntry{now, snapshot}, in(widgets::WidgetFamily::medium)), line))
        << line;
  }
}

TEST(ThisWeekFace, NoCountLineWithoutDiffs) {
  Snapshot snapshot = Snapshot::preview();
  snapshot.currentWeek.decisionCount = 0;
  snapshot.currentWeek.diffCents = Money{0};
  // The whole list is compared, so a line such as "0 Diffs logged" would fail the test.
  EXPECT_EQ(drawnLines(widgets::ThisWeekEntry{now, snapshot}, in(widgets::WidgetFamily::medium)),
            (std::vector<std::string>{"THIS WEEK", "Ready"}));
}

TEST(ThisWeekFace, CheckInShowsThePlanAndTheQuestion) {
  // The full week also has an amount, Diffs and a goal; comparing the whole list shows that the
  // check-in leaves them all out. The question is drawn before the plan's label.
  EXPECT_EQ(drawnLines(widgets::ThisWeekEntry{now, busyWeek()}, in(widgets::WidgetFamily::small)),
            (std::vector<std::string>{"READY WHEN YOU ARE", "What did you spend?", "Winter boots"}));
}

TEST(ThisWeekFace, GoalStripCarriesTheAmountsOnMediumOnly) {
  // Each amount has its own pair of isolates, so the two keep their order within the sentence.
  // Goal amounts keep their cents, unlike the week's total.
  std::string amounts = "\u2066$441.49\u2069 of \u2066$1,200.00\u2069";
  Snapshot snapshot = busyWeek();
  snapshot.waitingPlans.clear();
  EXPECT_TRUE(drew(drawnLines(widgets::ThisWeekEntry{now, snapshot}, in(widgets::WidgetFamily::medium)), amounts));
  EXPECT_FALSE(drew(drawnLines(widgets::ThisWeekEntry{now, snapshot}, in(widgets::WidgetFamily::small)), amounts));
}

TEST(GoalFace, SmallShowsThePercentMediumTheAmounts) {
  // The percent is cut off and held between bounds: 36.79 shows as 36%, and 1500 of 1200 as 100%,
  // though the saved amount still reads $1,500.00. A target of zero gives 0% and must not be
  // divided by.
  const struct {
    std::int64_t allocatedCents;
    std::int64_t targetCents;
    std::string percent;
    std::string saved;
  } cases[] = {
      {44149, 120000, "36%", "\u2066$441.49\u2069"},
      {150000, 120000, "100%", "\u2066$1,500.00\u2069"},
      {5000, 0, "0%", "\u2066$50.00\u2069"},
  };
  for (const auto& c : cases) {
    Snapshot snapshot = Snapshot::preview();
    snapshot.goals = {goal("Kyoto in spring", c.allocatedCents, c.targetCents)};
    widgets::GoalWidgetEntry entry{now, snapshot, std::nullopt};
    EXPECT_EQ(drawnLines(entry, in(widgets::WidgetFamily::small)),
              (std::vector<std::string>{"Kyoto in spring", c.percent}));
    std::vector<std::string> medium = drawnLines(entry, in(widgets::WidgetFamily::medium));
    // Medium draws the name in capitals, small as the user wrote it.
    EXPECT_TRUE(drew(medium, "KYOTO IN SPRING") && drew(medium, c.saved)) << c.saved;
    EXPECT_FALSE(drew(medium, c.percent));
  }
}

// The user's own words in other scripts, and amounts in yen (which a Japanese locale writes with the
// full-width sign): a goal named in Japanese with an emoji, plans labelled in Arabic and Hebrew. No
// character may come out as the missing-glyph box, in any face or family.
TEST(FaceScripts, NoCharacterIsDrawnAsABox) {
  // The environments below point at this formatter, so it is declared ahead of the loop that draws
  // with it.
  const presentation::MoneyFormatter yen(icu::Locale("ja_JP"));
  const std::string goalName = "\u4eac\u90fd\u306e\u6625 \U0001f338 \u00a5";
  const std::string arabicLabel = "\u062d\u0630\u0627\u0621 \u0634\u062a\u0648\u064a";
  Snapshot checkIn = busyWeek();
  checkIn.goals = {goal(goalName, 44149, 120000)};
  checkIn.waitingPlans = {plan(arabicLabel, now + -3600.0)};
  checkIn.nextScheduledPlan = plan("\u05e9\u05d5\u05e7", now + 3 * 3600 + 600);
  // Copied before the waiting plans are cleared, so checkIn keeps its plan and still draws the
  // check-in face.
  Snapshot week = checkIn;
  week.waitingPlans.clear();
  const struct {
    std::string name;
    widgets::WidgetEntry entry;
    std::string text;  // a line the face must draw
  } cases[] = {
      {"check-in", widgets::ThisWeekEntry{now, checkIn}, arabicLabel},
      {"week", widgets::ThisWeekEntry{now, week}, "\uffe5987,654"},
      {"goal", widgets::GoalWidgetEntry{now, week, std::nullopt}, goalName},
  };
  for (const auto& c : cases) {
    for (widgets::WidgetFamily family : allCases<widgets::WidgetFamily>) {
      SCOPED_TRACE(c.name + " " + std::string(caseName(family)));
      platform::DrawnTextRecording recording;
      platform::DrawingSurface surface =
          testing::drawnFace(c.entry, widgets::FaceEnvironment{.family = family, .money = &yen}, 1);
      // Looks for part of a line, because the amount is drawn with isolates around it. Capitals on
      // medium do not matter for the goal's name, as its characters have no upper case. The
      // leading :: selects gtest's namespace over the project's own testing.
      EXPECT_TRUE(std::ranges::any_of(recording.lines(), [&](const std::string& line) {
        return line.find(c.text) != std::string::npos;
      })) << ::testing::PrintToString(recording.lines());
      // Compared with an empty list rather than tested for emptiness, so a failure prints the
      // lines that lack glyphs.
      EXPECT_EQ(recording.linesWithMissingGlyphs(), std::vector<std::string>{});
    }
  }
}

TEST(LogADiffFace, ALongTitleIsSetSmaller) {
  const struct {
    const char* title;
    bool isLong;
  } cases[] = {
      {"Log a Diff", false},
      {"Diff notiere", false},        // 12 characters
      {"Diff erfassen", true},        // 13
      {"Diff notiere\u0301", false},  // an accent composed of two scalars is one character
  };
  // The limit is 12 characters as a reader counts them. The accented title has 13 code points but
  // 12 characters, so it keeps the normal size.
  for (const auto& c : cases) EXPECT_EQ(widgets::LogADiffWidgetView::isLong(c.title), c.isLong) << c.title;
  EXPECT_EQ(drawnLines(widgets::LogADiffEntry{now}, in(widgets::WidgetFamily::small)),
            (std::vector<std::string>{"LOG A DIFF", "Log a Diff"}));
}

// A camera held upright stores the picture turned and says so in its EXIF orientation: the face
// shows it upright, sky above grass.
TEST(GoalPhoto, DrawnUprightWhateverTheStoredOrientation) {
  testing::ApplicationFolder folder;
  folder.write("GoalPhotos/upright.jpg", testing::landscapeJpeg(300, 200, true));
  Snapshot snapshot = Snapshot::preview();
  snapshot.goals = {goal("Kyoto", 100, 1000, "upright.jpg")};
  platform::DrawingSurface surface = testing::drawnFace(widgets::GoalWidgetEntry{now, snapshot, std::nullopt},
                                                        in(widgets::WidgetFamily::medium, folder.path()));
  // The medium polaroid's photo runs from about (20, 39) to (136, 116) points; both probes are in
  // its left half, one above the horizon and one below.
  auto upper = testing::rgbAt(surface.surface(), 2 * 45, 2 * 55);
  // Positions are in points with two pixels to each, so (45, 100) is read at pixel (90, 200).
  auto lower = testing::rgbAt(surface.surface(), 2 * 45, 2 * 100);
  // The array holds red, green and blue in that order. JPEG changes colours slightly, so the test
  // asks which channel is stronger instead of comparing exact values.
  EXPECT_GT(upper[2], upper[1]) << "sky above";
  EXPECT_GT(lower[1], lower[2]) << "grass below";
}

TEST(GoalPhoto, NeverReadsOutsideTheGoalPhotosFolder) {
  testing::ApplicationFolder folder;
  // A readable photo beside the GoalPhotos folder, which a reference climbing out with ".." would
  // reach. If it were absent, the checks below would pass for the wrong reason.
  folder.write("x.jpg", testing::landscapeJpeg(300, 200, false));
  for (const char* photoRef : {"../x.jpg", "..", ".", "", "GoalPhotos/../x.jpg"}) {
    EXPECT_FALSE(widgets::GoalWidgetPhoto::image(std::string(photoRef), 520, folder.path())) << photoRef;
  }
  folder.write("GoalPhotos/x.jpg", testing::landscapeJpeg(90, 60, false));
  // The same reference that found nothing above now finds the file of that name inside the folder.
  // The widths tell the two apart: 90 inside, 300 outside.
  auto inside = widgets::GoalWidgetPhoto::image(std::string("../x.jpg"), 520, folder.path());
  ASSERT_TRUE(inside);
  EXPECT_EQ(cairo_image_surface_get_width(inside->get()), 90) << "the photo inside the folder, not the one beside it";
  EXPECT_FALSE(widgets::GoalWidgetPhoto::image(std::nullopt, 520, folder.path()));
}

TEST(GoalPhoto, AMissingPhotoDrawsThePlaceholder) {
  testing::ApplicationFolder folder;
  folder.write("x.jpg", testing::landscapeJpeg(300, 200, false));
  Snapshot snapshot = Snapshot::preview();
  // This reference points at a real picture outside the folder, so the face must treat the photo
  // as missing rather than draw it.
  snapshot.goals = {goal("Kyoto", 100, 1000, "../x.jpg")};
  platform::DrawingSurface surface = testing::drawnFace(widgets::GoalWidgetEntry{now, snapshot, std::nullopt},
                                                        in(widgets::WidgetFamily::medium, folder.path()));
  auto pixel = testing::rgbAt(surface.surface(), 2 * 45, 2 * 55);
  // The pale green fill of an empty polaroid. The probe lies left of the middle, clear of the
  // target drawn there, and a flat fill allows an exact comparison.
  EXPECT_EQ(pixel, (std::array<std::uint8_t, 3>{201, 217, 204}));
}

TEST(FaceRenderer, WritesThePictureTheNameAsks) {
  testing::ApplicationFolder folder;
  widgets::FaceRequest request{.entry = widgets::ThisWeekEntry{now, Snapshot::previewWithTiles()},
                               .environment = in(widgets::WidgetFamily::medium),
                               .scale = 2};
  request.output = folder.path() / "week.png";
  ASSERT_TRUE(widgets::WidgetFaceRenderer::render(request).has_value());
  std::optional<testing::Image> png = testing::loadPng(request.output);
  ASSERT_TRUE(png);
  // The medium face measures 364 × 170 points, doubled by the scale of 2.
  EXPECT_EQ(png->width, 728);
  EXPECT_EQ(png->height, 340);

  // The ending chooses the format whatever its case, so .SVG must give an SVG file.
  request.output = folder.path() / "week.SVG";
  ASSERT_TRUE(widgets::WidgetFaceRenderer::render(request).has_value());
  std::ifstream svg(request.output);
  std::string text((std::istreambuf_iterator<char>(svg)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("<svg"), std::string::npos);
  // Counts what lies directly in the folder: GoalPhotos, week.png and week.SVG. A leftover from
  // writing would make it four.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), std::filesystem::directory_iterator()), 3)
      << "the photos folder and the two pictures, no temporary file left";
}

TEST(FaceRenderer, RefusesWhatItCannotDraw) {
  testing::ApplicationFolder folder;
  // Each row breaks one condition and leaves the rest valid, so the error can be traced to it. NaN
  // has a row of its own because every ordered comparison with it is false, and a check written as
  // "too small or too large" would let it through. The last row expects a missing folder to be
  // reported, not created.
  const struct {
    widgets::WidgetEntry entry;
    widgets::WidgetFamily family;
    double scale;
    std::string file;
    std::string error;
  } cases[] = {
      {widgets::ThisWeekEntry{now, Snapshot::preview()}, widgets::WidgetFamily::small, 2, "week.jpg",
       "must be a .png or an .svg"},
      {widgets::ThisWeekEntry{now, Snapshot::preview()}, widgets::WidgetFamily::small, 2, "week",
       "must be a .png or an .svg"},
      {widgets::LogADiffEntry{now}, widgets::WidgetFamily::medium, 2, "log.png", "small family only"},
      {widgets::ThisWeekEntry{now, Snapshot::preview()}, widgets::WidgetFamily::small, 0, "week.png", "scale"},
      {widgets::ThisWeekEntry{now, Snapshot::preview()}, widgets::WidgetFamily::small, 1e6, "week.png", "scale"},
      {widgets::ThisWeekEntry{now, Snapshot::preview()}, widgets::WidgetFamily::small, std::nan(""), "week.png",
       "scale"},
      {widgets::ThisWeekEntry{now, Snapshot::preview()}, widgets::WidgetFamily::small, 2, "missing/week.png",
       "missing"},
  };
  for (const auto& c : cases) {
    widgets::FaceRequest request{
        .entry = c.entry, .environment = in(c.family), .scale = c.scale, .output = folder.path() / c.file};
    auto rendered = widgets::WidgetFaceRenderer::render(request);
    // Stops here on an unexpected success, since reading error() from a result that holds a value
    // is undefined.
    ASSERT_FALSE(rendered.has_value()) << c.file;
    // Only a part of the message is fixed, so the wording around it may change.
    EXPECT_NE(rendered.error().find(c.error), std::string::npos) << rendered.error();
    // A refused request must not leave a file behind, not even an empty or partial one.
    EXPECT_FALSE(std::filesystem::exists(request.output)) << c.file;
  }
}

}  // namespace
}  // namespace sparefold
