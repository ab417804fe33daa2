/*
 * Checks the widgets' providers, goal query, bundle and actions through their public calls. The
 * refresh rule is tested with plain instants in three time zones. The `WidgetFolder` tests give
 * each run its own temporary folder with a copy of the fixture ledger, build a request with a
 * fixed moment and time zone, and compare what the providers make of it. The action test follows a
 * route from an intent through the process-wide router to the link text, so its steps depend on
 * what the earlier ones left there.
 */
#include <absl/time/civil_time.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "sparefold/documents/StateDocument.h"
#include "sparefold/presentation/links/DeepLinkRouter.h"
#include "sparefold/presentation/links/HandOverLink.h"
#include "sparefold/widgets/views/actions/CheckInIntent.h"
#include "sparefold/widgets/views/actions/LogADiffIntent.h"
#include "sparefold/widgets/views/providers/GoalProvider.h"
#include "sparefold/widgets/views/providers/GoalQuery.h"
#include "sparefold/widgets/views/providers/LogADiffProvider.h"
#include "sparefold/widgets/views/providers/SparefoldDesktopWidgetsBundle.h"
#include "sparefold/widgets/views/providers/ThisWeekProvider.h"
#include "tests/support/CalendarTestSupport.h"

namespace sparefold {
namespace {

namespace fs = std::filesystem;
using testing::calendar;
using testing::utc;

// The instant of a local wall-clock time in `zone` (the first of two when it repeats).
Instant local(const UserCalendar& in, int year, int month, int day, int hour, int minute) {
  // The result is dereferenced unchecked, so pass only times the calendar can resolve.
  return *in.instant(absl::CivilSecond(year, month, day, hour, minute, 0));
}

// The earlier of two instants has to win: at 23:58 the coming 00:05 is seven minutes off and beats
// 00:13, while at 10:00 it is hours away and 10:15 wins.
TEST(ThisWeekRefresh, FivePastMidnightOrFifteenMinutesWhicheverIsSooner) {
  const UserCalendar berlin = calendar("Europe/Berlin", Weekday::monday);
  const UserCalendar santiago = calendar("America/Santiago");
  const UserCalendar havana = calendar("America/Havana");
  struct Case {
    const char* name;
    const UserCalendar& zone;
    Instant now, refresh;
  };
  // Around a clock change the expected instants are in UTC, because a wall-clock time there can be
  // missing or mean two instants. In Havana 04:52 UTC is 00:52 on the first pass; the second 00:05
  // is 05:05 UTC, two minutes ahead of the fifteen-minute mark at 05:07.
  const Case cases[] = {
      {"late evening: the coming 00:05, not now + 15 min", berlin, local(berlin, 2026, 12, 16, 23, 58),
       local(berlin, 2026, 12, 17, 0, 5)},
      {"morning: fifteen minutes", berlin, local(berlin, 2026, 12, 16, 10, 0), local(berlin, 2026, 12, 16, 10, 15)},
      {"just after midnight: 00:05 comes first", berlin, local(berlin, 2026, 12, 17, 0, 0),
       local(berlin, 2026, 12, 17, 0, 5)},
      {"at 00:05 itself: the next one is tomorrow", berlin, local(berlin, 2026, 12, 17, 0, 5),
       local(berlin, 2026, 12, 17, 0, 20)},
      {"new year's eve", berlin, local(berlin, 2026, 12, 31, 23, 58), local(berlin, 2027, 1, 1, 0, 5)},
      {"the night clocks go forward at 02:00", berlin, local(berlin, 2026, 3, 28, 23, 58), utc(2026, 3, 28, 23, 5)},
      {"the night clocks go back at 03:00", berlin, local(berlin, 2026, 10, 24, 23, 58), utc(2026, 10, 24, 22, 5)},
      {"midnight skipped: the first instant after the gap", santiago, utc(2026, 9, 6, 3, 55), utc(2026, 9, 6, 4, 0)},
      {"midnight repeated, first pass: the second 00:05 is next", havana, utc(2026, 11, 1, 4, 52),
       utc(2026, 11, 1, 5, 5)},
      {"midnight repeated, before it: the first 00:05", havana, utc(2026, 11, 1, 3, 58), utc(2026, 11, 1, 4, 5)},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(widgets::ThisWeekProvider::refreshInstant(c.now, c.zone), c.refresh) << c.name;
  }
}

// A folder holding the fixture ledger, the way the desktop application leaves it.
class WidgetFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    // `mkdtemp` writes the unique name over the six X characters in place, so the pattern has to
    // be a mutable string.
    std::string pattern = (fs::temp_directory_path() / "sparefold-timeline-XXXXXX").string();
    folder_ = ::mkdtemp(pattern.data());
    // The copy is renamed to `state.json`, and tests may change or delete it without touching the
    // fixture.
    fs::copy_file(fs::path(STATE_FIXTURES_DIR) / "native-state.json", folder_ / "state.json");
  }
  void TearDown() override { fs::remove_all(folder_); }

  // The preferences path lies in the temporary folder too, where `SetUp` puts no such file, so the
  // request doesn't name the user's own. The fixed moment is 13:00 in Berlin, far enough from
  // midnight that the fifteen-minute refresh applies.
  widgets::WidgetRequest request(bool preview = false) const {
    return widgets::WidgetRequest{{folder_, folder_ / "preferences.json"},
                                  "sparefold-widgets-tests",
                                  utc(2026, 12, 10, 12),
                                  calendar("Europe/Berlin", Weekday::monday),
                                  preview};
  }

  fs::path folder_;
};

// The fixture's goals: two active ones (in this document order) and one archived.
constexpr const char* kyoto = "0B7E4A2C-9D1F-4C3B-8A6E-5F2D1C0B9A01";
constexpr const char* emergency = "1C8F5B3D-0E2A-4D4C-9B7F-6A3E2D1C0B02";

// Reduces entities to their identifiers, keeping order and duplicates, so a failed comparison
// prints readable lists.
std::vector<std::string> ids(const std::vector<widgets::GoalEntity>& goals) {
  std::vector<std::string> found;
  found.reserve(goals.size());
  for (const widgets::GoalEntity& goal : goals) found.push_back(goal.id);
  return found;
}

TEST_F(WidgetFolder, TheGoalQueryListsActiveGoalsInTheLedgersOrder) {
  const widgets::WidgetRequest asked = request();
  // Asked for in reverse, the goals still come back in ledger order. The extra parentheses keep
  // the commas inside the braces from splitting the macro's arguments.
  EXPECT_EQ(ids(widgets::GoalQuery::entities({emergency, kyoto}, asked)), (std::vector<std::string>{kyoto, emergency}));
  // An identifier with no goal is dropped from the answer and doesn't fail the whole query.
  EXPECT_EQ(ids(widgets::GoalQuery::entities({emergency, "no such goal"}, asked)),
            (std::vector<std::string>{emergency}));
  EXPECT_EQ(ids(widgets::GoalQuery::suggestedEntities(asked)), (std::vector<std::string>{kyoto, emergency}));
  // Asserted, not just expected, since the next check dereferences the result.
  ASSERT_TRUE(widgets::GoalQuery::defaultResult(asked));
  EXPECT_EQ(widgets::GoalQuery::defaultResult(asked)->name, "Kyoto in spring");

  // The same request object is used again after the file is gone: the query has to read the ledger
  // at each call, and a missing one gives empty answers, not an error.
  fs::remove(folder_ / "state.json");
  EXPECT_TRUE(widgets::GoalQuery::suggestedEntities(asked).empty());
  EXPECT_FALSE(widgets::GoalQuery::defaultResult(asked));
}

TEST_F(WidgetFolder, TheGoalWidgetFallsBackToTheFirstActiveGoal) {
  const documents::WidgetLedger::Snapshot snapshot = request().loadSnapshot();
  // The archived identifier is taken from the full document, so this case follows the fixture if
  // its goals change.
  const std::vector<std::string> archivedGoals = [&] {
    std::vector<std::string> archived;
    for (const Goal& goal : documents::StateDocument::read(folder_).goals) {
      if (goal.status() != GoalStatus::active) archived.push_back(goal.id());
    }
    return archived;
  }();
  // Guards the `front()` call in the table below, which is undefined on an empty vector.
  ASSERT_FALSE(archivedGoals.empty());
  struct Case {
    const char* name;
    std::optional<std::string> configured;
    const char* shown;
  };
  const Case cases[] = {
      {"the configured goal", emergency, emergency},
      {"nothing configured", std::nullopt, kyoto},
      {"a goal since archived", archivedGoals.front(), kyoto},
      {"a goal since deleted", "gone", kyoto},
  };
  for (const Case& c : cases) {
    const widgets::GoalWidgetEntry entry{utc(2026, 12, 10), snapshot, c.configured};
    // Stops the test before the next line would dereference a null goal.
    ASSERT_NE(entry.goal(), nullptr) << c.name;
    EXPECT_EQ(entry.goal()->id(), c.shown) << c.name;
  }
  // With no goals in the snapshot there is nothing to fall back to, even when a goal is
  // configured, so callers of `goal()` must handle null.
  EXPECT_EQ((widgets::GoalWidgetEntry{utc(2026, 12, 10), documents::WidgetLedger::Snapshot{}, emergency}.goal()),
            nullptr);
}

TEST_F(WidgetFolder, TheGalleryShowsTheSamplesAndNeverTheLedger) {
  const widgets::WidgetRequest gallery = request(true);
  EXPECT_EQ(widgets::ThisWeekProvider::snapshot(gallery).snapshot,
            documents::WidgetLedger::Snapshot::previewWithTiles());
  // The placeholder shows the samples even for an ordinary request, whose preview flag is false.
  EXPECT_EQ(widgets::ThisWeekProvider::placeholder(request()).snapshot,
            documents::WidgetLedger::Snapshot::previewWithTiles());
  // The gallery replaces the snapshot with a sample but keeps the configured identifier in the
  // entry; the placeholder takes no configuration and carries none.
  const widgets::GoalWidgetIntent configured{widgets::GoalEntity{emergency, "Emergency fund"}};
  const widgets::GoalWidgetEntry goalEntry = widgets::GoalProvider::snapshot(configured, gallery);
  EXPECT_EQ(goalEntry.snapshot, documents::WidgetLedger::Snapshot::previewWithGoal());
  EXPECT_EQ(goalEntry.goalID, emergency);
  EXPECT_EQ(widgets::GoalProvider::placeholder(request()).goalID, std::nullopt);

  // Outside the gallery the same calls read the ledger.
  EXPECT_EQ(widgets::ThisWeekProvider::snapshot(request()).snapshot.goals.size(), 2u);
}

TEST_F(WidgetFolder, EachTimelineHoldsOneEntryAndSaysWhenToAskAgain) {
  const widgets::WidgetRequest asked = request();
  const widgets::Timeline<widgets::ThisWeekEntry> week = widgets::ThisWeekProvider::timeline(asked);
  ASSERT_EQ(week.entries.size(), 1u);
  EXPECT_EQ(week.entries[0].date, asked.now);
  EXPECT_EQ(week.entries[0].snapshot, asked.loadSnapshot());
  // From 13:00 in Berlin the next 00:05 is over eleven hours away, so the refresh is 15 × 60 = 900
  // seconds on.
  EXPECT_EQ(week.policy, widgets::ReloadPolicy::afterInstant(asked.now + 900));

  const widgets::Timeline<widgets::GoalWidgetEntry> goal =
      widgets::GoalProvider::timeline(widgets::GoalWidgetIntent{widgets::GoalEntity{emergency, ""}}, asked);
  ASSERT_EQ(goal.entries.size(), 1u);
  EXPECT_EQ(goal.entries[0].goal()->id(), emergency);
  EXPECT_EQ(goal.policy, widgets::ReloadPolicy::afterInstant(asked.now + 900));

  const widgets::Timeline<widgets::LogADiffEntry> launcher = widgets::LogADiffProvider::timeline(asked);
  ASSERT_EQ(launcher.entries.size(), 1u);
  // This timeline asks for no reload, unlike the two above, so time passing alone doesn't renew
  // it.
  EXPECT_EQ(launcher.policy, widgets::ReloadPolicy::never());
}

TEST(WidgetsBundle, OffersTheThreeWidgetsInOrder) {
  std::vector<std::string_view> kinds;
  kinds.reserve(widgets::SparefoldDesktopWidgetsBundle::widgets.size());
  for (const auto& widget : widgets::SparefoldDesktopWidgetsBundle::widgets) kinds.push_back(caseName(widget.kind));
  EXPECT_EQ(kinds, (std::vector<std::string_view>{"ThisWeekWidget", "LogADiffWidget", "GoalWidget"}));
  // Lookup by name gives null for an unknown kind, hence the assertion before the dereference. It
  // is case-sensitive, as the lower-case name at the end shows.
  ASSERT_NE(widgets::SparefoldDesktopWidgetsBundle::widget("LogADiffWidget"), nullptr);
  EXPECT_EQ(widgets::SparefoldDesktopWidgetsBundle::widget("LogADiffWidget")->families.size(), 1u);
  EXPECT_TRUE(widgets::SparefoldDesktopWidgetsBundle::widget("GoalWidget")->contentMarginsDisabled);
  EXPECT_EQ(widgets::SparefoldDesktopWidgetsBundle::widget("goalwidget"), nullptr);
}

TEST(WidgetActions, LeaveTheirRouteOnTheRouterAndHandItOverAsALink) {
  presentation::DeepLinkRouter& router = presentation::DeepLinkRouter::shared();
  int routeTold = 0;
  // Declared after `routeTold`, which the callback captures by reference, so it is destroyed
  // before the counter.
  const auto observation = router.pendingRoute.observe([&routeTold] { ++routeTold; });

  // The identifier holds `&`, `=` and `#`, which would otherwise end or split the query value; the
  // link must carry them as `%26`, `%3D` and `%23`.
  widgets::CheckInIntent{"plan&x=1#y"}.perform();
  EXPECT_EQ(router.pendingRoute.get(), presentation::DeepLinkRouter::Route::checkIn("plan&x=1#y"));
  EXPECT_EQ(router.widgetSource.get(), "check_in");
  EXPECT_EQ(router.widgetButton.get(), "check_in");
  EXPECT_EQ(presentation::HandOverLink::of(router),
            "sparefold://route/check-in?plan=plan%26x%3D1%23y&source=check_in&button=check_in");
  // Setting an equal route doesn't notify, so the count stays at 1; the different route below
  // brings it to 2.
  widgets::CheckInIntent{"plan&x=1#y"}.perform();
  EXPECT_EQ(routeTold, 1) << "the same route again tells nobody";

  widgets::LogADiffIntent{}.perform();
  EXPECT_EQ(router.widgetSource.get(), "log_a_diff");
  EXPECT_EQ(router.widgetButton.get(), "log_diff");
  EXPECT_EQ(presentation::HandOverLink::of(router), "sparefold://route/add-decision?source=log_a_diff&button=log_diff");
  EXPECT_EQ(routeTold, 2);

  // A link needs a pending route, and one that can be handed over: clearing it gives none, and
  // neither does the recap route.
  router.pendingRoute.set(std::nullopt);
  EXPECT_EQ(presentation::HandOverLink::of(router), std::nullopt);
  router.pendingRoute.set(presentation::DeepLinkRouter::Route(presentation::DeepLinkRouter::Route::Case::recap));
  EXPECT_EQ(presentation::HandOverLink::of(router), std::nullopt);
}

}  // namespace
}  // namespace sparefold
