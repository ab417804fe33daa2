/*
 * Checks the text a command-line program prints about itself and how it picks up its words: the
 * version line, errors, arguments and the option list of its help. Errors go to string streams, so
 * the exact text with its final newline is compared.
 */
#include "sparefold/shell/Program.h"

#include <gtest/gtest.h>

#include <sstream>

#include "sparefold/Version.h"
#include "sparefold/shell/ExitStatus.h"
#include "sparefold/shell/Option.h"

namespace sparefold::shell {
namespace {

constexpr Program program{"sparefold-example"};

TEST(Program, PrintsItsVersionAndOneLineErrorsUnderItsName) {
  EXPECT_EQ(program.versionLine(), std::string("sparefold-example ") + sparefold::version + "\n");
  std::ostringstream err;
  program.complain(err, "card: cannot be written");
  EXPECT_EQ(err.str(), "sparefold-example: card: cannot be written\n");
  std::ostringstream usage;
  // usageError() writes the line, with the hint at --help that complain() leaves out, and also
  // returns the status.
  EXPECT_EQ(program.usageError(usage, "unknown option --x"), ExitStatus::usageError);
  EXPECT_EQ(usage.str(), "sparefold-example: unknown option --x (see --help)\n");
}

TEST(Program, TheArgumentsAreTheWordsAfterItsName) {
  char name[] = "sparefold-example";
  char first[] = "log";
  char second[] = "--banked";
  char* argv[] = {name, first, second, nullptr};
  EXPECT_EQ(Program::arguments(3, argv), (std::vector<std::string_view>{"log", "--banked"}));
  EXPECT_EQ(Program::arguments(1, argv), std::vector<std::string_view>{});
  // With a count of 0 there is no name to skip, so skipping one regardless would step past the
  // end.
  char* none[] = {nullptr};
  EXPECT_EQ(Program::arguments(0, none), std::vector<std::string_view>{}) << "started without even its name";
}

TEST(OptionLines, ListTheDescribedOptionsWithTheirHelpFromOneColumn) {
  const Option options[] = {
      {.name = "data-dir", .valueName = "DIR", .help = "the folder"},
      {.name = "goal"},  // described with its commands
      {.name = "preferences", .valueName = "FILE", .help = "the preferences file (default\n~/.config/x.json)"},
      {.name = "a-very-long-option-name", .takesValue = false, .help = "below its name"},
      helpOption(),
  };
  // Help starts at column 22: "  --data-dir DIR" is 16 wide and gets 6 spaces. The long name is 27
  // wide, so its help moves to the next line. An option without help is left out.
  EXPECT_EQ(optionLines(options, 22),
            "  --data-dir DIR      the folder\n"
            "  --preferences FILE  the preferences file (default\n"
            "                      ~/.config/x.json)\n"
            "  --a-very-long-option-name\n"
            "                      below its name\n"
            "  --help              show this text\n");
}

}  // namespace
}  // namespace sparefold::shell
