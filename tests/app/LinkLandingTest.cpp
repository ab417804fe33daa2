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

struct LinkCase {
  std::string link;
  std::optional<Route> route;
  bool notice;
};

TEST(AppLinkLanding, EachLinkLandsAtItsPlace) {
  const std::vector<std::string> planIds{"p1", "plan two"};
  const std::vector<LinkCase> cases{
      {"sparefold://week", Route(Case::thisWeek), false},
      {"sparefold://log", Route(Case::addDecision), false},
      {"sparefold://goals", Route(Case::goals), false},
      {"sparefold://feedback", Route(Case::sendFeedback), false},
      {"sparefold://route/add-decision?source=log_a_diff&button=log_diff", Route(Case::addDecision), false},
      {"sparefold://route/check-in?plan=p1&source=check_in&button=check_in", Route::checkIn("p1"), false},
      {"sparefold://route/check-in?plan=plan%20two&source=check_in&button=check_in", Route::checkIn("plan two"), false},
      // A plan the ledger does not hold still opens the window, with a notice.
      {"sparefold://route/check-in?plan=gone&source=check_in&button=check_in", Route::checkIn("gone"), true},
      {"sparefold://nowhere", std::nullopt, true},
      {"sparefold://route/check-in", std::nullopt, true},
      {"https://sparefold.app/week", std::nullopt, true},
      {"", std::nullopt, true},
  };
  for (const LinkCase& link : cases) {
    const LinkLanding landing = LinkLanding::of(link.link, planIds);
    EXPECT_EQ(landing.route, link.route) << link.link;
    EXPECT_EQ(landing.notice.has_value(), link.notice) << link.link;
  }
}

TEST(AppLinkLanding, ALinkThatCannotBeReadSaysWhy) {
  const LinkLanding landing = LinkLanding::of("sparefold://nowhere", {});
  ASSERT_TRUE(landing.notice);
  EXPECT_TRUE(landing.notice->starts_with("Sparefold can't open this link: ")) << *landing.notice;
  EXPECT_GT(landing.notice->size(), std::string("Sparefold can't open this link: ").size());
}

}  // namespace
}  // namespace sparefold
