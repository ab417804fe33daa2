#include "sparefold/host/reports/HostLink.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sparefold/host/reports/ReportCommand.h"
#include "sparefold/presentation/links/FixedLinks.h"
#include "tests/host/reports/ReportTestSupport.h"

namespace sparefold {
namespace {

using Route = host::HostLink::Route;
using testing::contextOf;
using testing::utc;

const Instant now = utc(2026, 12, 16, 12);  // 13:00 in Berlin: "this evening" is still offered

// Compares the whole parsed link, so a source or button that turns up where none was given fails
// as well. The fixed links carry neither, hence their two nullopts, while the route links carry
// both.
TEST(HostLink, ReadsEveryLinkTheCompanionsOpen) {
  struct Case {
    std::string link;
    host::HostLink opened;
  };
  for (const Case& known : std::vector<Case>{
           {std::string(FixedLinks::log), {Route(Route::Case::addDecision), std::nullopt, std::nullopt}},
           {std::string(FixedLinks::week), {Route(Route::Case::thisWeek), std::nullopt, std::nullopt}},
           {std::string(FixedLinks::goals), {Route(Route::Case::goals), std::nullopt, std::nullopt}},
           {std::string(FixedLinks::feedback), {Route(Route::Case::sendFeedback), std::nullopt, std::nullopt}},
           {"sparefold://route/check-in?plan=5A6B7C8D-9E0F&source=check_in&button=check_in",
            {Route::checkIn("5A6B7C8D-9E0F"), "check_in", "check_in"}},
           {"sparefold://route/add-decision?source=log_a_diff&button=log_diff",
            {Route(Route::Case::addDecision), "log_a_diff", "log_diff"}},
           // The items in another order, a plan id with characters a link must escape.
           {"sparefold://route/check-in?button=check_in&source=check_in&plan=t%40x%20y",
            {Route::checkIn("t@x y"), "check_in", "check_in"}},
           {"sparefold://route/check-in?plan=..%2F..%2Fetc%2Fpasswd&source=check_in&button=check_in",
            {Route::checkIn("../../etc/passwd"), "check_in", "check_in"}},
           {"SPAREFOLD://week", {Route(Route::Case::thisWeek), std::nullopt, std::nullopt}},
       }) {
    auto opened = host::HostLink::parse(known.link);
    // Must be an ASSERT, because the next line dereferences the result. The error is read only
    // when the assertion fails, which is when there is one.
    ASSERT_TRUE(opened.has_value()) << known.link << ": " << opened.error();
    EXPECT_EQ(*opened, known.opened) << known.link;
  }
}

// Links close to a good one must be refused for the expected cause, not merely refused, since a
// link meant to test one rule could otherwise fail on another unnoticed.
TEST(HostLink, RefusesNearMissesWithAReason) {
  struct Case {
    std::string link;
    // A fragment that the error must contain, not its full text.
    std::string reason;
  };
  for (const Case& refused : std::vector<Case>{
           {"", "not a link"},
           {"week", "not a link"},
           {"https://week", "not a sparefold:// link"},
           {"sparefold:week", "no place"},
           {"sparefold://", "no place"},
           {"sparefold://weeks", "no place \"weeks\""},
           {"sparefold://Week", "no place \"Week\""},
           {"sparefold://week/", "takes nothing after its place"},
           {"sparefold://log?x=1", "takes nothing after its place"},
           {"sparefold://goals#top", "more than a place"},
           {"sparefold://user@week", "more than a place"},
           {"sparefold://week:80", "more than a place"},
           {"sparefold://route", "no route"},
           {"sparefold://route/checkin?plan=a&source=check_in&button=check_in", "no route \"/checkin\""},
           {"sparefold://route/check-in?source=check_in&button=check_in", "has no plan"},
           {"sparefold://route/check-in?plan=&source=check_in&button=check_in", "has no plan"},
           {"sparefold://route/check-in?plan=a&source=check_in", "has no button"},
           {"sparefold://route/check-in?plan=a&source=log_a_diff&button=check_in", "source must be \"check_in\""},
           {"sparefold://route/check-in?plan=a&plan=b&source=check_in&button=check_in", "\"plan\" twice"},
           {"sparefold://route/check-in?plan=a&source=check_in&button=check_in&then=rm", "unknown item \"then\""},
           {"sparefold://route/check-in?plan=a%0Ab&source=check_in&button=check_in", "not a plan id"},
           {"sparefold://route/check-in?plan=a%1B%5B2J&source=check_in&button=check_in", "not a plan id"},
           {"sparefold://route/check-in?plan=%FF&source=check_in&button=check_in", "cannot be read"},
           {"sparefold://route/check-in?plan=a%00b&source=check_in&button=check_in", "cannot be read"},
           {"sparefold://route/check-in?plan=" + std::string(host::HostLink::maximumPlanIdBytes + 1, 'a') +
                "&source=check_in&button=check_in",
            "not a plan id"},
           {"sparefold://route/add-decision?plan=a&source=log_a_diff&button=log_diff", "unknown item \"plan\""},
           {"sparefold://route/add-decision?source=log_a_diff&button=check_in", "button must be \"log_diff\""},
           {std::string("sparefold://week\0/x", 19), "not a link"},
       }) {
    auto opened = host::HostLink::parse(refused.link);
    ASSERT_FALSE(opened.has_value()) << refused.link;
    EXPECT_NE(opened.error().find(refused.reason), std::string::npos) << refused.link << ": " << opened.error();
    // The reason is printed as a single line by `open`, so text taken from the link must not bring
    // a line break into it.
    EXPECT_EQ(opened.error().find('\n'), std::string::npos) << refused.link;
  }
}

// A ledger whose one plan is waiting for its answer: the check-in came due ten minutes before
// `now` and the plan expires a day after it. Decisions and goals are left empty, which is why the
// goals link shows "No goals yet".
documents::PersistedState ledgerWithPlan(std::string id) {
  documents::PersistedState state;
  state.plans.push_back(Plan{.id = std::move(id),
                             .label = "Winter boots",
                             .plannedCents = Money{8900},
                             .checkInAt = now + -600.0,
                             .expiresAt = now + secondsPerDay});
  return state;
}

// The short log link and the add-decision route must lead to the same view, whatever source and
// button the route names.
TEST(ReportCommandOpen, ShowsTheViewEachLinkLeadsTo) {
  documents::PersistedState state = ledgerWithPlan("p1");
  struct Case {
    std::string link;
    std::string shows;
  };
  for (const Case& link : std::vector<Case>{
           {"sparefold://log", "sparefold log AMOUNT"},
           {"sparefold://route/add-decision?source=log_a_diff&button=log_diff", "sparefold log AMOUNT"},
           {"sparefold://week", "This week"},
           {"sparefold://goals", "No goals yet"},
           {"sparefold://feedback", "utm_campaign=feedback"},
           {"sparefold://route/check-in?plan=p1&source=check_in&button=check_in", "Check-in: Winter boots"},
       }) {
    host::CommandOutput shown = host::ReportCommand::open(contextOf(state, now), link.link);
    EXPECT_EQ(shown.status, 0) << link.link << ": " << shown.error;
    EXPECT_NE(shown.out.find(link.shows), std::string::npos) << link.link << ":\n" << shown.out;
  }
}

TEST(ReportCommandOpen, ACheckInOffersTheAnswersAndTheSnoozesOfNow) {
  documents::PersistedState state = ledgerWithPlan("p1");
  std::string shown = host::ReportCommand::open(contextOf(state, now),
                                                "sparefold://route/check-in?plan=p1&source=check_in&button=check_in")
                          .out;
  // The amount is the plan's 8900 cents. The time is 600 seconds before 12:00 UTC, so 11:50 UTC,
  // shown as 12:50 in the calendar of Berlin.
  EXPECT_NE(shown.find("$89.00 planned, spend, check-in 2026-12-16 12:50 (waiting)"), std::string::npos) << shown;
  EXPECT_NE(shown.find("sparefold plan answer 'p1' bought|skipped"), std::string::npos) << shown;
  for (const char* snooze : {"inFifteenMinutes", "inOneHour", "thisEvening", "tomorrowMorning"}) {
    EXPECT_NE(shown.find("sparefold plan snooze 'p1' " + std::string(snooze)), std::string::npos) << snooze;
  }
}

// The suggested commands are meant for a shell, where a bare quote in the id would end the word
// and turn the rest into commands of its own. The link's "%27", "%3B" and "%20" decode to the
// quote, semicolon and space of the stored id, so the plan is found.
TEST(ReportCommandOpen, APlanIdStaysOneQuotedWordInTheSuggestedCommands) {
  documents::PersistedState state = ledgerWithPlan("x'; rm -rf ~; '");
  std::string shown =
      host::ReportCommand::open(
          contextOf(state, now),
          "sparefold://route/check-in?plan=x%27%3B%20rm%20-rf%20~%3B%20%27&source=check_in&button=check_in")
          .out;
  // Each quote in the id closes the quoted word, adds an escaped quote and opens the word again: '
  // becomes '\''. The backslashes are doubled here only for the C++ literal.
  EXPECT_NE(shown.find("sparefold plan answer 'x'\\''; rm -rf ~; '\\''' bought|skipped"), std::string::npos) << shown;
}

// The two failures have different statuses: 1 for a good link whose plan is not in the ledger, 2
// for a link that cannot be read. Both errors are compared whole, with the "open: " prefix and the
// closing line break.
TEST(ReportCommandOpen, AnUnknownPlanOrLinkFailsWithOneLine) {
  documents::PersistedState state = ledgerWithPlan("p1");
  host::CommandOutput unknownPlan = host::ReportCommand::open(
      contextOf(state, now), "sparefold://route/check-in?plan=p2&source=check_in&button=check_in");
  EXPECT_EQ(unknownPlan.status, 1);
  EXPECT_EQ(unknownPlan.error, "open: no plan p2 in the ledger\n");
  host::CommandOutput unknownLink = host::ReportCommand::open(contextOf(state, now), "sparefold://settings");
  EXPECT_EQ(unknownLink.status, 2);
  EXPECT_EQ(unknownLink.error, "open: no place \"settings\" in Sparefold\n");
  EXPECT_TRUE(unknownLink.out.empty());
}

}  // namespace
}  // namespace sparefold
