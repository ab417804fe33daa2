/*
 * Checks where the program's data and configuration files are placed. The fixture makes the
 * environment look like a sandbox before each test, and the expected paths are built from the home
 * in the user database, so a folder derived from HOME would be noticed.
 */
#include "sparefold/documents/SharedContainer.h"

#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace sparefold {
namespace {

// The home the user database gives the test's user, whatever HOME says.
std::filesystem::path databaseHome() {
  const passwd* entry = getpwuid(getuid());
  // An empty path tells the tests that there is no home to compare with; they stop on it.
  if (entry == nullptr || entry->pw_dir == nullptr || *entry->pw_dir == '\0') return {};
  return entry->pw_dir;
}

class SharedContainerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("HOME", "/tmp/sandbox-home", 1);
    setenv("XDG_DATA_HOME", "/tmp/sandbox-home/data", 1);
    // A test here sets XDG_CONFIG_HOME, and the environment is shared by the whole process, so it
    // is cleared for the next.
    unsetenv("XDG_CONFIG_HOME");
  }
};

// A sandbox points HOME and XDG_DATA_HOME into its container; the folder stays under the real home.
TEST_F(SharedContainerTest, FolderIsUnderTheRealHome) {
  const std::filesystem::path home = databaseHome();
  ASSERT_FALSE(home.empty()) << "the test's user has no home in the user database";
  // If the real home were the sandbox path, the checks below would prove nothing.
  ASSERT_NE(home, "/tmp/sandbox-home");
  EXPECT_EQ(documents::SharedContainer::desktopAppDirectory(), home / ".local/share/Sparefold/");
  EXPECT_EQ(documents::SharedContainer::desktopAppDirectory(
                {.dataDirectory = "/srv/profile", .preferencesFile = std::nullopt}),
            "/srv/profile");
}

TEST_F(SharedContainerTest, SuiteFilesAreInTheConfigurationFolder) {
  const std::filesystem::path home = databaseHome();
  ASSERT_FALSE(home.empty());
  EXPECT_EQ(documents::SharedContainer::suiteFile(),
            home / ".config/sparefold/R2VQ8N5LJC.group.com.sparefold.desktop.json");
  // The folder is worked out on each call, so the change takes effect at once.
  setenv("XDG_CONFIG_HOME", "/tmp/config", 1);
  EXPECT_EQ(documents::SharedContainer::suiteFile(),
            "/tmp/config/sparefold/R2VQ8N5LJC.group.com.sparefold.desktop.json");
  EXPECT_EQ(documents::SharedContainer::standardPreferencesFile("sparefold-widgets"),
            "/tmp/config/sparefold/sparefold-widgets.json");
  setenv("XDG_CONFIG_HOME", "relative/config", 1);
  EXPECT_EQ(documents::SharedContainer::standardPreferencesFile("sparefold-widgets"),
            home / ".config/sparefold/sparefold-widgets.json")
      << "a relative XDG_CONFIG_HOME is ignored";
}

}  // namespace
}  // namespace sparefold
