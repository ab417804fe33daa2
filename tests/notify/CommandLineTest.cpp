/*
 * Pins down how the notification helper reads its arguments. An option's value is whatever follows
 * the first exact match, and the mode is picked by a fixed precedence, not by position. Both
 * tables pass through line(), which puts the program's name in front as in a real argv, so the
 * cases list only what the user would type.
 */
#include "sparefold/notify/CommandLine.h"

#include <gtest/gtest.h>

namespace sparefold::notify {
namespace {

CommandLine line(std::vector<std::string> arguments) {
  arguments.insert(arguments.begin(), "sparefold-notify");
  return CommandLine(std::move(arguments));
}

TEST(CommandLineValue, IsTheArgumentAfterTheFirstMatch) {
  struct Case {
    std::vector<std::string> arguments;
    std::optional<std::string> value;
  };
  // Absent and empty differ: an empty argument after the option is a value, while nothing after it
  // gives nullopt.
  const Case cases[] = {
      {{"--title", "Kept"}, "Kept"},
      {{"--post", "--title", "first", "--title", "second"}, "first"},
      {{"--title", "--body"}, "--body"},  // used unchanged, even when it looks like an option
      {{"--title", ""}, ""},
      {{"--post", "--title"}, std::nullopt},  // the match is the last argument
      {{"--post"}, std::nullopt},
      {{"--TITLE", "x"}, std::nullopt},  // case-sensitive
      {{"--title=x"}, std::nullopt},     // whole arguments only
      {{"--body", "--title", "--title", "x"}, "--title"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(line(c.arguments).value("--title"), c.value) << testing::PrintToString(c.arguments);
  }
}

TEST(CommandLineValue, ALabelAsTheVeryLastArgumentCountsAsAbsent) {
  EXPECT_EQ(line({"--post", "--fire-ms", "1", "--label"}).value("--label"), std::nullopt);
}

// The pairs chain the order: delivered, status, authorize, post, help, version, with clear shown
// ahead of post. An argument that matches no flag exactly is ignored, which leaves handleClick, as
// does an empty command line.
TEST(CommandLineMode, TheFirstModeInPrecedenceWins) {
  struct Case {
    std::vector<std::string> arguments;
    HelperMode mode;
  };
  const Case cases[] = {
      {{"--post", "--clear"}, HelperMode::clear},
      {{"--status", "--delivered"}, HelperMode::delivered},
      {{"--authorize", "--status"}, HelperMode::status},
      {{"--post", "--authorize"}, HelperMode::authorize},
      {{"--label", "x", "--post"}, HelperMode::post},
      {{"--title", "--clear"}, HelperMode::clear},  // a flag counts wherever it stands
      {{"--help", "--post"}, HelperMode::post},
      {{"--version", "--help"}, HelperMode::help},
      {{"--version"}, HelperMode::version},
      {{"--Clear", "-post", "post"}, HelperMode::handleClick},
      {{}, HelperMode::handleClick},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(line(c.arguments).mode(), c.mode) << testing::PrintToString(c.arguments);
  }
}

}  // namespace
}  // namespace sparefold::notify
