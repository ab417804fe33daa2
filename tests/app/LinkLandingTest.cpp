/*
 * Checks a table of links against the place each one leads to, with the ledger reduced to a list
 * of plan ids, so no folder or file is needed. A link that cannot be followed falls back to This
 * Week and carries a notice.
 */
#include "sparefold/app/LinkLanding.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

// Where each "sparefold://" link opens the window, and when it says why it could not go there.

namespace sparefold {
namespace {

using app::LinkLanding;
using Route = LinkLanding::Route;
using Case = Route::Case;

using Page = LinkLanding::Page;

// The route is what the link asks for and the page is where the window opens, and the two can
// part: a check-in for a plan the ledger lacks keeps its route but opens This Week. A link that
// cannot be read has no route at all.
struct LinkCase {
  std::string link;
  std::optional<Route> route;
  Page page;
  std::optional<std::string> checkInPlan;
  bool notice;
};

TEST(AppLinkLanding, EachLinkLandsAtItsPlace) {
  // The second id holds a space, so it matches only if the link's %20 is decoded before the ids
  // are compared.
  const std::vector<std::string> planIds{"p1", "plan two"};
  const std::vector<LinkCase> cases{
      {"sparefold://week", Route(Case::thisWeek), Page::thisWeek, std::nullopt, false},
      {"sparefold://log", Route(Case::addDecision), Page::logADiff, std::nullopt, false},
      {"sparefold://goals", Route(Case::goals), Page::goals, std::nullopt, false},
      {"sparefold://feedback", Route(Case::sendFeedback), Page::feedback, std::nullopt, false},
      {"sparefold://route/add-decision?source=log_a_diff&button=log_diff", Route(Case::addDecision), Page::logADiff,
       std::nullopt, false},
      {"sparefold://route/check-in?plan=p1&source=check_in&button=check_in", Route::checkIn("p1"), Page::checkIns, "p1",
       false},
      {"sparefold://route/check-in?plan=plan%20two&source=check_in&button=check_in", Route::checkIn("plan two"),
       Page::checkIns, "plan two", false},
      // A plan the ledger does not hold still opens This Week, with a notice and no check-in in view.
      {"sparefold://route/check-in?plan=gone&source=check_in&button=check_in", Route::checkIn("gone"), Page::thisWeek,
       std::nullopt, true},
      // Nor does a plan that only some plan's id begins with.
      {"sparefold://route/check-in?plan=p&source=check_in&button=check_in", Route::checkIn("p"), Page::thisWeek,
       std::nullopt, true},
      {"sparefold://nowhere", std::nullopt, Page::thisWeek, std::nullopt, true},
      {"sparefold://route/check-in", std::nullopt, Page::thisWeek, std::nullopt, true},
      {"https://sparefold.app/week", std::nullopt, Page::thisWeek, std::nullopt, true},
      {"", std::nullopt, Page::thisWeek, std::nullopt, true},
  };
  for (const LinkCase& link : cases) {
    const LinkLanding landing = LinkLanding::of(link.link, planIds);
    EXPECT_EQ(landing.route, link.route) << link.link;
    EXPECT_EQ(landing.page, link.page) << link.link;
    EXPECT_EQ(landing.checkInPlan, link.checkInPlan) << link.link;
    // Only the presence of a notice is compared here; the next test looks at its text.
    EXPECT_EQ(landing.notice.has_value(), link.notice) << link.link;
  }
}

TEST(AppLinkLanding, ALinkThatCannotBeReadSaysWhy) {
  const LinkLanding landing = LinkLanding::of("sparefold://nowhere", {});
  ASSERT_TRUE(landing.notice);
  EXPECT_TRUE(landing.notice->starts_with("Sparefold can't open this link: ")) << *landing.notice;
  // The reason's wording is left open, but there has to be one after the opening words.
  EXPECT_GT(landing.notice->size(), std::string("Sparefold can't open this link: ").size());
}

}  // namespace
}  // namespace sparefold
