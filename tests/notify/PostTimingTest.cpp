/*
 * Pins down how a post's due time becomes a verdict on whether it is still worth showing. Text is
 * read as milliseconds, then turned into a lateness in seconds, which is held against two bounds.
 * The cases try each step alone and then chained.
 */
#include "sparefold/notify/PostTiming.h"

#include <gtest/gtest.h>

namespace sparefold::notify {
namespace {

TEST(PostTiming, DueTimeIsADecimalNumberOrZero) {
  struct Case {
    std::optional<std::string> text;
    double dueTimeMs;
  };
  const Case cases[] = {
      {"1750000000000", 1750000000000},
      {"1750000000000.5", 1750000000000.5},
      {"+12", 12},
      {"-5e3", -5000},
      {std::nullopt, 0},
      {"", 0},
      {"soon", 0},
      {"12ms", 0},
      {" 12", 0},
      {"+-12", 0},
      {"nan", 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PostTiming::dueTimeMs(c.text), c.dueTimeMs) << c.text.value_or("(absent)");
  }
}

TEST(PostTiming, BothBoundsStillPost) {
  struct Case {
    double lateness;
    bool stale;
  };
  const Case cases[] = {
      {-121, true}, {-120.001, true}, {-120, false}, {0, false}, {43200, false}, {43200.001, true}, {43201, true},
  };
  for (const Case& c : cases) EXPECT_EQ(PostTiming::isStale(c.lateness), c.stale) << c.lateness;
}

TEST(PostTiming, LatenessIsNowMinusTheDueTime) {
  // The due time is in milliseconds and the current time in seconds: 900'000 ms is 900 s, and
  // 1000.5 - 900 leaves 100.5.
  EXPECT_EQ(PostTiming::latenessSeconds(1000.5, 900'000), 100.5);
  EXPECT_EQ(PostTiming::latenessSeconds(1000, 1'100'000), -100);
  EXPECT_TRUE(PostTiming::isStale(PostTiming::latenessSeconds(1'750'000'000, PostTiming::dueTimeMs(std::nullopt))))
      << "without a due time every post is stale";
}

TEST(PostTiming, AnInfiniteDueTimeIsStale) {
  // Lateness runs the other way from the due time: plus infinity gives minus infinity, below -120,
  // and minus infinity gives a value above 43200.
  EXPECT_TRUE(PostTiming::isStale(PostTiming::latenessSeconds(1'750'000'000, PostTiming::dueTimeMs("inf"))));
  EXPECT_TRUE(PostTiming::isStale(PostTiming::latenessSeconds(1'750'000'000, PostTiming::dueTimeMs("-inf"))));
}

}  // namespace
}  // namespace sparefold::notify
