/*
 * Keeps a pair of systemd user units that run a merge when the shared folder changes: a path unit
 * watches the folder and starts a oneshot service, which runs the terminal program's sync command.
 * Both files take their name from the data folder's tag, so each data folder has its own pair and
 * a new shared folder overwrites the old one's units. watch writes the files before it asks the
 * manager to load them; stop disables the path unit before it deletes them.
 */
#include "sparefold/host/SyncWatch.h"

#include <unistd.h>

#include <algorithm>
#include <system_error>
#include <vector>

#include "sparefold/host/AtomicFile.h"
#include "sparefold/host/ScheduledNotice.h"
#include "sparefold/host/UserTimers.h"
#include "sparefold/platform/HomeFolder.h"
#include "sparefold/platform/ProcessStart.h"
#include "sparefold/translation/Text.h"

#ifndef SPAREFOLD_TERMINAL_PROGRAM
#error "SPAREFOLD_TERMINAL_PROGRAM names the installed sparefold"
#endif
#ifndef SPAREFOLD_SYSTEMCTL
#error "SPAREFOLD_SYSTEMCTL names systemd's control program"
#endif

namespace sparefold::host {
namespace {

constexpr std::string_view pathSuffix = ".path";
constexpr std::string_view serviceSuffix = ".service";

// True for exit status 0 alone; a program that yields no status compares unequal to 0 and counts
// as a failure too.
bool systemctl(std::vector<std::string> words) {
  words.insert(words.begin(), {SPAREFOLD_SYSTEMCTL, "--user"});
  return platform::runAndWait(words) == 0;
}

// The path as a unit's path setting reads it: "%" would start a specifier.
std::string unitPathValue(const std::filesystem::path& path) {
  std::string value;
  for (char c : path.string()) {
    // Doubling makes the percent sign literal: "/home/a/50%" becomes "/home/a/50%%".
    if (c == '%') value += c;
    value += c;
  }
  return value;
}

}  // namespace

// The service needs the terminal program even when another program sets up the watch. From
// /opt/x/bin/other it tries /opt/x/bin/sparefold, then /opt/x/host/sparefold, and falls back to
// the installed path when neither is an executable regular file.
std::string SyncWatch::terminalProgram(const std::filesystem::path& running) {
  if (running.filename() == "sparefold") return running.string();
  std::error_code error;
  for (const std::filesystem::path& candidate :
       {running.parent_path() / "sparefold", running.parent_path() / ".." / "host" / "sparefold"}) {
    std::filesystem::path program = candidate.lexically_normal();
    if (std::filesystem::is_regular_file(program, error) && ::access(program.c_str(), X_OK) == 0) return program;
  }
  return SPAREFOLD_TERMINAL_PROGRAM;
}

SyncWatch::Settings SyncWatch::forThisUser(const std::filesystem::path& dataFolder) {
  std::error_code error;
  std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  std::filesystem::path data = std::filesystem::weakly_canonical(std::filesystem::absolute(dataFolder), error);
  // The unit does not start in this process's working directory, so the path must be absolute even
  // when its links cannot be resolved.
  if (error) data = std::filesystem::absolute(dataFolder).lexically_normal();
  return {.unitsFolder = platform::configDirectory() / "systemd" / "user",
          .program = terminalProgram(program),
          .dataFolder = data,
          .folderTag = UserTimers::folderTag(dataFolder)};
}

// Puts the folder's tag between the shared prefix and the rest of `label`, the same shape
// UserTimers gives its notices. That is why UserTimers::labels has to leave this service out by
// name.
std::string SyncWatch::unitLabel() const {
  return std::string(ScheduledNotice::labelPrefix) + settings_.folderTag + "." +
         std::string(label.substr(ScheduledNotice::labelPrefix.size()));
}

std::filesystem::path SyncWatch::unitPath(std::string_view suffix) const {
  return settings_.unitsFolder / (unitLabel() + std::string(suffix));
}

// PathChanged fires when a file in the folder is closed after writing, and Unit names the service
// to start. WantedBy is what `enable` acts on, so the watch comes back at the next login.
std::string SyncWatch::pathUnit(const std::filesystem::path& sharedFolder) const {
  return "[Unit]\nDescription=Sparefold merges the shared folder " + unitPathValue(sharedFolder) +
         "\n\n[Path]\nPathChanged=" + unitPathValue(sharedFolder) + "\nUnit=" + unitLabel() +
         std::string(serviceSuffix) + "\n\n[Install]\nWantedBy=default.target\n";
}

// Every word is quoted on its own, so a data folder such as "/home/a/my data" stays one argument
// of ExecStart.
std::string SyncWatch::serviceUnit() const {
  std::string command = UserTimers::quotedArgument(settings_.program);
  for (std::string_view word :
       {std::string_view("--data-dir"), std::string_view(settings_.dataFolder.native()), std::string_view("sync"),
        std::string_view("now"), std::string_view("--settle"), std::string_view("1")}) {
    command += ' ';
    command += UserTimers::quotedArgument(word);
  }
  return "[Unit]\nDescription=Sparefold merges the other machines' files of the shared folder\n\n"
         "[Service]\nType=oneshot\nExecStart=" +
         command + "\n";
}

std::expected<void, CommandError> SyncWatch::watch(const std::filesystem::path& sharedFolder) const {
  const std::string folder = sharedFolder.string();
  // A newline in the path would end the unit's setting and start another line. The cast to
  // unsigned lets UTF-8 bytes from 0x80 up pass, which a signed char would put below 0x20.
  if (std::ranges::any_of(folder, [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; })) {
    return std::unexpected(CommandError::input(
        folder, translation::tr("holds a control character, which a systemd unit cannot name; nothing watches it")));
  }
  // A harmless question that shows whether a manager answers, asked before any file is written.
  if (!systemctl({"show-environment"})) {
    return std::unexpected(CommandError::input(
        "systemctl",
        // TRANSLATORS: "sparefold sync now" is a command and stays as it is.
        translation::tr("no user service manager can be reached; run \"sparefold sync now\" to merge")));
  }
  std::error_code error;
  std::filesystem::create_directories(settings_.unitsFolder, error);
  if (error) return std::unexpected(CommandError::input(settings_.unitsFolder.string(), error.message()));
  // The service is written before the path unit, so the path unit does not name a file still to
  // come.
  for (const auto& [suffix, text] :
       {std::pair{serviceSuffix, serviceUnit()}, std::pair{pathSuffix, pathUnit(sharedFolder)}}) {
    if (auto written = AtomicFile::write(unitPath(suffix), text); !written)
      return std::unexpected(CommandError::input(unitPath(suffix).string(), written.error()));
  }
  // The manager must reload before it knows the new files; `enable` covers later logins and
  // `restart` the present one. The first failure ends the chain and leaves the unit files in
  // place.
  const std::string path = unitLabel() + std::string(pathSuffix);
  // A watch already running on another folder takes the new one only once restarted.
  if (!systemctl({"daemon-reload"}) || !systemctl({"enable", "--", path}) || !systemctl({"restart", "--", path})) {
    return std::unexpected(
        CommandError::input("systemctl", translation::tr("the shared folder's watch could not be started")));
  }
  return {};
}

std::expected<void, CommandError> SyncWatch::stop() const {
  std::error_code error;
  // The path unit's file stands for the whole watch: without it, stop succeeds without calling
  // systemctl.
  if (!std::filesystem::exists(unitPath(pathSuffix), error)) return {};
  // With no manager to ask, there is no watch running either; the files alone are removed.
  systemctl({"disable", "--now", "--", unitLabel() + std::string(pathSuffix)});
  for (std::string_view suffix : {pathSuffix, serviceSuffix}) {
    // remove returns false with no error for a file that is already gone, which counts as removed.
    if (!std::filesystem::remove(unitPath(suffix), error) && error) {
      return std::unexpected(
          CommandError::input(unitPath(suffix).string(), translation::trf("cannot be removed: {}", {error.message()})));
    }
  }
  systemctl({"daemon-reload"});
  return {};
}

}  // namespace sparefold::host
