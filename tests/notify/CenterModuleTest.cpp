/*
 * Checks where the module is looked for and what happens when it cannot be loaded. The lookup
 * tests build an installation tree under the temporary folder from the build's own INSTALL_BINDIR,
 * INSTALL_LIBDIR and BACK_END_MODULE, then plant files in it and compare the path that find
 * returns. The load test passes unusable paths and expects a centre that still answers.
 */
#include "notify/CenterModule.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

namespace sparefold::notify {
namespace {

namespace fs = std::filesystem;

// An installation under a folder of the test's own: the program in <prefix>/<bindir>, the module
// in <prefix>/<libdir>/sparefold, the layout the installation rules use.
class CenterModuleLookup : public testing::Test {
 protected:
  // Clears what an earlier process with the same id may have left, then creates both folders
  // empty.
  void SetUp() override {
    prefix_ = fs::path(testing::TempDir()) / ("module-lookup-" + std::to_string(getpid()));
    fs::remove_all(prefix_);
    fs::create_directories(programFolder());
    fs::create_directories(installedFolder());
  }
  void TearDown() override { fs::remove_all(prefix_); }

  fs::path programFolder() const { return prefix_ / INSTALL_BINDIR; }
  fs::path installedFolder() const { return prefix_ / INSTALL_LIBDIR / "sparefold"; }
  static std::string moduleName() { return fs::path(BACK_END_MODULE).filename(); }

  fs::path prefix_;
};

TEST_F(CenterModuleLookup, TheInstalledFolderIsFoundFromTheProgramsOwn) {
  // Paths compare by their text, element by element, so a result that still held ".." steps would
  // not be equal even if it named the same folder.
  EXPECT_EQ(CenterModule::installedFolder(programFolder()), installedFolder().lexically_normal());
}

TEST_F(CenterModuleLookup, BesideTheProgramFirstThenWhereItIsInstalled) {
  struct Case {
    const char* what;
    bool beside;
    bool installed;
    std::optional<fs::path> found;
  };
  const Case cases[] = {
      {"both", true, true, programFolder() / moduleName()},
      {"installed only", false, true, installedFolder().lexically_normal() / moduleName()},
      {"beside only", true, false, programFolder() / moduleName()},
      {"neither", false, false, std::nullopt},
  };
  for (const Case& c : cases) {
    // All cases share one tree, so both places are emptied before each. The planted files hold
    // plain text: find is expected to go by the file's place, not by its content.
    fs::remove_all(programFolder() / moduleName());
    fs::remove_all(installedFolder() / moduleName());
    if (c.beside) std::ofstream(programFolder() / moduleName()) << "module";
    if (c.installed) std::ofstream(installedFolder() / moduleName()) << "module";
    EXPECT_EQ(CenterModule::find(programFolder()), c.found) << c.what;
  }
}

TEST_F(CenterModuleLookup, AFolderOfTheModulesNameIsNoModule) {
  // The folder takes the place that is searched first, so the search has to pass over it and go on
  // to the installed file.
  fs::create_directories(programFolder() / moduleName());
  std::ofstream(installedFolder() / moduleName()) << "module";
  EXPECT_EQ(CenterModule::find(programFolder()), installedFolder().lexically_normal() / moduleName());
}

TEST(CenterModuleLoad, WithoutAUsableModuleNothingCanBeShown) {
  fs::path notAModule = fs::path(testing::TempDir()) / ("not-a-module-" + std::to_string(getpid()) + ".so");
  std::ofstream(notAModule) << "text";
  // No path at all, a path to nothing, and a file that exists but is no library.
  const std::optional<fs::path> paths[] = {std::nullopt, fs::path("/nonexistent/module.so"), notAModule};
  for (const std::optional<fs::path>& path : paths) {
    std::optional<NotificationSettings> settings;
    // The result is used without a null check: load has to return a centre in each of these cases,
    // and that centre has to answer before getSettings returns. A callback that never ran would
    // leave settings empty and fail the comparison.
    CenterModule::load(path)->getSettings([&](NotificationSettings answer) { settings = answer; });
    EXPECT_EQ(settings, NotificationSettings{.authorizationStatus = AuthorizationStatus::denied});
  }
  fs::remove(notAModule);
}

}  // namespace
}  // namespace sparefold::notify
