#include <glib.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

// The desktop entry that runs `sparefold open` in a terminal. It claims no links: the desktop hands
// "sparefold://" links to the application's window (tests/app), and this entry opens one only when
// chosen for it.

namespace sparefold {
namespace {

namespace fs = std::filesystem;

TEST(DesktopEntry, RunsTheProgramInATerminalAndClaimsNoLinks) {
  g_autoptr(GKeyFile) entry = g_key_file_new();
  g_autoptr(GError) error = nullptr;
  ASSERT_TRUE(g_key_file_load_from_file(entry, DESKTOP_ENTRY, G_KEY_FILE_NONE, &error)) << error->message;
  auto text = [&](const char* key) {
    g_autofree char* value = g_key_file_get_string(entry, G_KEY_FILE_DESKTOP_GROUP, key, nullptr);
    return std::string(value ? value : "");
  };
  EXPECT_EQ(text(G_KEY_FILE_DESKTOP_KEY_TYPE), "Application");
  EXPECT_EQ(text(G_KEY_FILE_DESKTOP_KEY_EXEC), "sparefold open %u");
  EXPECT_EQ(text(G_KEY_FILE_DESKTOP_KEY_TERMINAL), "true");
  EXPECT_EQ(text(G_KEY_FILE_DESKTOP_KEY_MIME_TYPE), "");
}

// Runs a program to its end; its error output when it fails.
std::optional<std::string> failureOf(std::vector<std::string> command, char** envp = nullptr) {
  std::vector<char*> argv;
  argv.reserve(command.size() + 1);
  for (std::string& argument : command) argv.push_back(argument.data());
  argv.push_back(nullptr);
  g_autofree char* errors = nullptr;
  int status = 0;
  g_autoptr(GError) error = nullptr;
  if (!g_spawn_sync(nullptr, argv.data(), envp, G_SPAWN_STDOUT_TO_DEV_NULL, nullptr, nullptr, nullptr, &errors, &status,
                    &error)) {
    return std::string(error->message);
  }
  if (!g_spawn_check_wait_status(status, nullptr)) return std::string(errors ? errors : "failed");
  return std::nullopt;
}

TEST(DesktopEntry, IsValid) { EXPECT_EQ(failureOf({DESKTOP_FILE_VALIDATE, DESKTOP_ENTRY}), std::nullopt); }

void writeProgram(const fs::path& path, const std::string& script) {
  std::ofstream(path) << script;
  fs::permissions(path, fs::perms::owner_all);
}

std::vector<std::string> recordedArguments(const fs::path& record) {
  for (int attempt = 0; attempt < 200 && !fs::exists(record.string() + ".done"); ++attempt) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  std::ifstream file(record);
  std::vector<std::string> arguments;
  for (std::string line; std::getline(file, line);) arguments.push_back(line);
  return arguments;
}

// A link opened with the entry, as the desktop opens it (GIO's `gio launch`, which the file managers'
// "Open With" shares), starts a terminal that runs `sparefold open LINK`. The terminal here only
// records what it was asked to run.
TEST(DesktopEntry, ALinkOpenedWithTheEntryStartsATerminalRunningTheLinkHandler) {
  fs::path root = fs::temp_directory_path() / ("desktop-entry-" + std::to_string(getpid()));
  fs::remove_all(root);
  fs::create_directories(root / "data" / "applications");
  fs::create_directories(root / "bin");
  fs::copy_file(DESKTOP_ENTRY, root / "data" / "applications" / "sparefold.desktop");
  fs::path record = root / "terminal-arguments";
  writeProgram(root / "bin" / "xterm",
               "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" + record.string() + "'\n: > '" + record.string() + ".done'\n");
  writeProgram(root / "bin" / "sparefold", "#!/bin/sh\nexit 0\n");  // so the entry's program is found

  const std::string link = "sparefold://route/check-in?plan=p1&source=check_in&button=check_in";
  std::vector<std::string> environment{"PATH=" + (root / "bin").string(),
                                       "HOME=" + root.string(),
                                       "XDG_DATA_HOME=" + (root / "data-home").string(),
                                       "XDG_DATA_DIRS=" + (root / "data").string(),
                                       "XDG_CONFIG_HOME=" + (root / "config").string(),
                                       "XDG_CONFIG_DIRS=" + (root / "config-dirs").string()};
  std::vector<char*> envp;
  envp.reserve(environment.size() + 1);
  for (std::string& variable : environment) envp.push_back(variable.data());
  envp.push_back(nullptr);
  std::optional<std::string> opening = failureOf(
      {GIO_PROGRAM, "launch", (root / "data" / "applications" / "sparefold.desktop").string(), link}, envp.data());
  ASSERT_EQ(opening, std::nullopt);

  std::vector<std::string> arguments = recordedArguments(record);
  ASSERT_GE(arguments.size(), 3u);
  std::vector<std::string> command(arguments.end() - 3, arguments.end());
  EXPECT_EQ(command, (std::vector<std::string>{"sparefold", "open", link}));
  fs::remove_all(root);
}

}  // namespace
}  // namespace sparefold
