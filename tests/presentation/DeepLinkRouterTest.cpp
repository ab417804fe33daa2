/*
 * Checks when the fields of the shared router tell their observers: a set that leaves an equal
 * value in place is silent, and a change in one field does not reach the observers of another. The
 * router lives as long as the process, so the tests that write to it first empty it through
 * clearedRouter(). They attach their observers only afterwards, which keeps the clearing out of
 * the counts.
 */
#include "sparefold/presentation/links/DeepLinkRouter.h"

#include <gtest/gtest.h>

#include <future>
#include <optional>
#include <string>
#include <vector>

namespace sparefold {
namespace {

using Route = presentation::DeepLinkRouter::Route;

// Counts how often each of the router's fields tells its observers, from construction on.
class FieldCounts {
 public:
  // The callbacks capture this, so the object has to stay where it was built for as long as it
  // observes.
  explicit FieldCounts(presentation::DeepLinkRouter& router)
      : route_(router.pendingRoute.observe([this] { ++route; })),
        source_(router.widgetSource.observe([this] { ++source; })),
        button_(router.widgetButton.observe([this] { ++button; })) {}

  int route = 0;
  int source = 0;
  int button = 0;

 private:
  // Declared after the counts, so the observations end before the counts they write to are gone.
  presentation::ObserverList::Observation route_, source_, button_;
};

// A value left by an earlier test would decide whether the next set counts as a change, so each
// field goes back to absent.
presentation::DeepLinkRouter& clearedRouter() {
  presentation::DeepLinkRouter& router = presentation::DeepLinkRouter::shared();
  router.pendingRoute.set(std::nullopt);
  router.widgetSource.set(std::nullopt);
  router.widgetButton.set(std::nullopt);
  return router;
}

TEST(DeepLinkRouter, TellsTheRoutesObserversOnlyWhenTheRouteChanges) {
  struct Case {
    const char* name;
    std::optional<Route> before, after;
    int told;
  };
  // Equality covers the case and its payload: checkIn("x") and visitWebsite("x") carry the same
  // text but differ, so the observer is told once.
  const Case cases[] = {
      {"the same check-in again", Route::checkIn("p1"), Route::checkIn("p1"), 0},
      {"a check-in of another plan", Route::checkIn("p1"), Route::checkIn("p2"), 1},
      {"absent over absent", std::nullopt, std::nullopt, 0},
      {"a new Diff over absent", std::nullopt, Route(Route::Case::addDecision), 1},
      {"a route cleared", Route(Route::Case::addDecision), std::nullopt, 1},
      {"a website visit over a check-in with the same text", Route::checkIn("x"), Route::visitWebsite("x"), 1},
      {"the same case without payload", Route(Route::Case::goals), Route(Route::Case::goals), 0},
      {"another case without payload", Route(Route::Case::sync), Route(Route::Case::recap), 1},
      {"a check-in made from its case carries the empty text", Route::checkIn(""), Route(Route::Case::checkIn), 0},
  };
  for (const Case& c : cases) {
    presentation::DeepLinkRouter& router = clearedRouter();
    router.pendingRoute.set(c.before);
    // Counting starts after the first value is in place, so only the set under test can be
    // counted.
    FieldCounts counts(router);
    router.pendingRoute.set(c.after);
    EXPECT_EQ(counts.route, c.told) << c.name;
    EXPECT_EQ(counts.source + counts.button, 0) << c.name << ": other fields are not told";
    EXPECT_EQ(router.pendingRoute.get(), c.after) << c.name;
  }
}

TEST(DeepLinkRouter, EachTextFieldTellsOnlyItsOwnObserversOncePerChange) {
  presentation::DeepLinkRouter& router = clearedRouter();
  FieldCounts counts(router);
  // From absent, the first "check_in" counts, its repeat does not, "log_a_diff" counts and its
  // repeat does not: 2.
  for (const char* source : {"check_in", "check_in", "log_a_diff", "log_a_diff"}) router.widgetSource.set(source);
  EXPECT_EQ(counts.source, 2);
  router.widgetButton.set("log_diff");
  router.widgetButton.set("log_diff");
  // Clearing is a change like any other, but clearing an absent field is not, so the button ends
  // at 2.
  router.widgetButton.set(std::nullopt);
  router.widgetButton.set(std::nullopt);
  EXPECT_EQ(counts.button, 2);
  EXPECT_EQ(counts.route, 0);
  router.pendingRoute.set(Route::checkIn("p1"));
  router.pendingRoute.set(Route::checkIn("p1"));
  router.pendingRoute.set(Route::checkIn("p2"));
  EXPECT_EQ(counts.route, 2);
  EXPECT_EQ(counts.source, 2);
  EXPECT_EQ(counts.button, 2);
}

// A hand-over writes the source and button before the route, so that whoever reacts to the route
// finds them in place.
TEST(DeepLinkRouter, ObserversReadTheNewValue) {
  presentation::DeepLinkRouter& router = clearedRouter();
  // One entry holding "check_in" proves two things: the callback ran once, for the route alone,
  // and the source was already readable from inside it.
  std::vector<std::optional<std::string>> sourcesSeen;
  presentation::ObserverList::Observation observation =
      router.pendingRoute.observe([&] { sourcesSeen.push_back(router.widgetSource.get()); });
  router.widgetSource.set("check_in");
  router.widgetButton.set("check_in");
  router.pendingRoute.set(Route::checkIn("plan-7"));
  EXPECT_EQ(sourcesSeen, (std::vector<std::optional<std::string>>{"check_in"}));
  EXPECT_EQ(router.pendingRoute.get()->payload(), "plan-7");
}

TEST(DeepLinkRouter, AnEndedObservationIsNoLongerTold) {
  presentation::DeepLinkRouter& router = clearedRouter();
  int told = 0;
  {
    presentation::ObserverList::Observation observation = router.widgetSource.observe([&] { ++told; });
    router.widgetSource.set("a");
    // Moving hands the registration over without ending or doubling it: "a" is told through the
    // first object and "b" through the second. The end of the block destroys the second, so "c"
    // goes unheard and the count stays at 2.
    presentation::ObserverList::Observation moved = std::move(observation);
    router.widgetSource.set("b");
  }
  router.widgetSource.set("c");
  EXPECT_EQ(told, 2);
}

TEST(DeepLinkRouter, IsOnePerProcessWhicheverThreadComesFirst) {
  std::vector<std::future<presentation::DeepLinkRouter*>> found;
  found.reserve(4);
  for (int thread = 0; thread < 4; ++thread) {
    // The async policy gives each call a thread of its own; a deferred call would run on this
    // thread inside get().
    found.push_back(std::async(std::launch::async, [] { return &presentation::DeepLinkRouter::shared(); }));
  }
  for (auto& router : found) EXPECT_EQ(router.get(), &presentation::DeepLinkRouter::shared());
}

}  // namespace
}  // namespace sparefold
