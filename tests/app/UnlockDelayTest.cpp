/*
 * Checks the waits that UnlockDelay returns for wrong passcodes in a row, and that opened() sets
 * them back to the start.
 */
#include "sparefold/app/UnlockDelay.h"

#include <gtest/gtest.h>

#include <chrono>
#include <vector>

// The wait each wrong passcode costs at the window before the next one is taken.

namespace sparefold {
namespace {

using app::UnlockDelay;
using std::chrono::seconds;

// Takes the delay by reference, so its count carries on after the call.
std::vector<seconds> refusals(UnlockDelay& delay, int count) {
  std::vector<seconds> waits;
  waits.reserve(static_cast<std::size_t>(count));
  for (int index = 0; index < count; ++index) waits.push_back(delay.refused());
  return waits;
}

TEST(AppUnlockDelay, DoublesFromASecondUpToHalfAMinute) {
  UnlockDelay delay;
  // Doubling 16 would give 32, so the sixth wait is cut to 30 and stays there.
  EXPECT_EQ(refusals(delay, 9), (std::vector<seconds>{seconds(1), seconds(2), seconds(4), seconds(8), seconds(16),
                                                      seconds(30), seconds(30), seconds(30), seconds(30)}));
}

TEST(AppUnlockDelay, TheRightPasscodeStartsOver) {
  UnlockDelay delay;
  (void)refusals(delay, 7);
  // Seven refusals have reached the limit; without this call the next wait would be 30 seconds
  // again.
  delay.opened();
  EXPECT_EQ(refusals(delay, 3), (std::vector<seconds>{seconds(1), seconds(2), seconds(4)}));
}

}  // namespace
}  // namespace sparefold
