/*
 * Runs real programs through runAndWait and checks the arguments they receive, the status that
 * comes back and the streams they are given. Where a child has something to report, it writes to a
 * file named after the test's process id, which is removed before and after each test.
 */
#include "sparefold/platform/ProcessStart.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace sparefold::platform {
namespace {

std::string contents(const std::filesystem::path& path) {
  std::ifstream file(path);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

class ProcessStart : public testing::Test {
 protected:
  void SetUp() override {
    output_ = std::filesystem::path(testing::TempDir()) / ("process-start-" + std::to_string(getpid()));
    std::filesystem::remove(output_);
  }
  void TearDown() override { std::filesystem::remove(output_); }
  std::filesystem::path output_;
};

TEST_F(ProcessStart, PassesEveryArgumentAsItIsWithoutAShell) {
  // The shell takes the argument after its script as $0, here the output path, and the rest as
  // "$@". printf repeats its format for each of them, so the empty last argument still adds a
  // closing "|".
  std::vector<std::string> arguments = {
      "sh", "-c", "printf '%s|' \"$@\" >\"$0\"", output_.string(), "two words", "$HOME", "'quoted'", "a;b", ""};
  EXPECT_EQ(runAndWait(arguments), 0);
  EXPECT_EQ(contents(output_), "two words|$HOME|'quoted'|a;b||");
}

TEST_F(ProcessStart, ReportsTheExitStatusOrNothing) {
  EXPECT_EQ(runAndWait({"sh", "-c", "exit 7"}), 7);
  EXPECT_EQ(runAndWait({"/bin/sh", "-c", "exit 0"}), 0) << "a path is used as it is";
  EXPECT_EQ(runAndWait({"sh", "-c", "kill -9 $$"}), std::nullopt) << "ended by a signal";
  EXPECT_EQ(runAndWait({"sparefold-no-such-program"}), std::nullopt);
  EXPECT_EQ(runAndWait({}), std::nullopt);
}

TEST_F(ProcessStart, TheProgramNeitherReadsOurInputNorWritesIntoOurOutput) {
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  // cat ends only at the end of its input. The status 0 matters as well, because contents() gives
  // the empty text for a missing file too.
  std::optional<int> status = runAndWait({"sh", "-c", "echo out; echo err >&2; cat >\"$0\"", output_.string()});
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(status, 0);
  EXPECT_EQ(contents(output_), "") << "its input is empty";
}

}  // namespace
}  // namespace sparefold::platform
