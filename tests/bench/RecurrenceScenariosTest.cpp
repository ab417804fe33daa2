#include "tests/support/RecurrenceScenarios.h"

#include <gtest/gtest.h>

#include "tests/support/RecurrenceTestSupport.h"
#include "tests/support/RecurrenceWalk.h"

namespace sparefold {
namespace {

// A search measured over less than a full gap between occurrences would look cheaper than it is:
// from `after` the next occurrence is the minute after `atOrBefore`, and from `atOrBefore` the
// latest one is `after` itself.
TEST(SearchScenarios, SpanOneFullGapBetweenOccurrences) {
  for (const testing::SearchScenario& each : testing::searchScenarios()) {
    SCOPED_TRACE(each.name);
    const RecurrenceMoment next{.day = each.atOrBefore.day, .minutes = each.atOrBefore.minutes + 1};
    EXPECT_EQ(testing::keyOf(testing::walkNextOccurrence(each.recurrence, each.after)), next.key());
    EXPECT_EQ(testing::keyOf(testing::walkLatestOccurrence(each.recurrence, each.atOrBefore, std::nullopt)),
              each.after.key());
  }
}

}  // namespace
}  // namespace sparefold
