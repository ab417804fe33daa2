/*
 * Deletes the unit file of a systemd user job and tells the user's systemd manager to stop and
 * disable its timer. The job's uid is resolved to a user entry only when it names someone other
 * than the current user, and that result picks both the folder the file must lie in and the
 * manager systemctl talks to. The file goes only if its name, type and folder all fit. The disable
 * command needs just a label, so it runs even when the file was left in place.
 */
#include "sparefold/notify/SystemdLaunchJobs.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>

#include "sparefold/platform/ProcessStart.h"

namespace sparefold::notify {
namespace {

// Takes the whole text or nothing: "1000" gives 1000, while "", "-1" and "10a" give nothing. A
// number too large for uid_t is an error too, so it cannot wrap round to another user's id.
std::optional<uid_t> parseUid(const std::string& text) {
  if (text.empty() || !std::ranges::all_of(text, [](char c) { return c >= '0' && c <= '9'; })) return std::nullopt;
  uid_t uid = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), uid);
  if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return uid;
}

struct UserEntry {
  std::string name;
  std::string home;
};

std::optional<UserEntry> userEntry(uid_t uid) {
  passwd entry{};
  passwd* found = nullptr;
  std::vector<char> buffer(16384);
  // A uid without a user returns 0 but leaves `found` null, so both are checked. The strings point
  // into `buffer` and must be copied before it goes.
  if (getpwuid_r(uid, &entry, buffer.data(), buffer.size(), &found) != 0 || found == nullptr) return std::nullopt;
  return UserEntry{.name = found->pw_name, .home = found->pw_dir != nullptr ? found->pw_dir : ""};
}

std::optional<UserEntry> otherUser(const std::string& uid) {
  std::optional<uid_t> parsed = parseUid(uid);
  if (!parsed || *parsed == getuid()) return std::nullopt;
  return userEntry(*parsed);
}

std::optional<std::filesystem::path> absoluteVariable(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr || !std::filesystem::path(value).is_absolute()) return std::nullopt;
  return std::filesystem::path(value);
}

std::filesystem::path unitsFolderIn(const std::filesystem::path& configFolder) {
  return configFolder / "systemd" / "user";
}

// Whether `file` lies right inside `folder`, both as the file system resolves them.
bool directlyIn(const std::filesystem::path& file, const std::filesystem::path& folder) {
  std::error_code error;
  std::filesystem::path resolvedFolder = std::filesystem::canonical(folder, error);
  if (error) return false;
  // The parent is resolved, not the file itself, so a link is judged by where it lies rather than
  // by its target.
  std::filesystem::path resolvedParent = std::filesystem::canonical(file.parent_path(), error);
  return !error && resolvedParent == resolvedFolder;
}

// Whether `file` lies in the systemd user folder of the user whose manager runs the job: that of
// `other`, else the current user's, where sparefold writes its timers (XDG_CONFIG_HOME, else the
// home's .config; the user database is asked only when HOME does not lead there).
bool inUnitsFolder(const std::filesystem::path& file, const std::optional<UserEntry>& other) {
  // The environment describes the current user only, so another user's folder comes from the user
  // database.
  if (other)
    return !other->home.empty() && directlyIn(file, unitsFolderIn(std::filesystem::path(other->home) / ".config"));
  if (auto configured = absoluteVariable("XDG_CONFIG_HOME")) return directlyIn(file, unitsFolderIn(*configured));
  if (auto home = absoluteVariable("HOME"); home && directlyIn(file, unitsFolderIn(*home / ".config"))) return true;
  std::optional<UserEntry> current = userEntry(getuid());
  return current && !current->home.empty() &&
         directlyIn(file, unitsFolderIn(std::filesystem::path(current->home) / ".config"));
}

}  // namespace

void SystemdLaunchJobs::deleteJob(const LaunchJob& job) {
  std::optional<UserEntry> other = otherUser(job.uid);
  if (isUnitFileOf(job.label, job.plist) && inUnitsFolder(job.plist, other)) std::remove(job.plist.c_str());
  if (auto command = disableCommand(job.label, other ? std::optional(other->name) : std::nullopt)) {
    platform::runAndWait(*command);
  }
}

bool SystemdLaunchJobs::isUnitFileOf(const std::string& label, const std::filesystem::path& file) {
  std::string name = file.filename().string();
  if (label.empty() || (name != label + ".timer" && name != label + ".service")) return false;
  struct stat status {};
  // lstat does not follow links, so a symbolic link with a fitting name is not a regular file and
  // is refused.
  return lstat(file.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

std::optional<std::vector<std::string>> SystemdLaunchJobs::disableCommand(const std::string& label,
                                                                          const std::optional<std::string>& otherUser) {
  if (label.empty()) return std::nullopt;
  std::vector<std::string> command = {SPAREFOLD_SYSTEMCTL, "--user"};
  // For label "backup" and user "guest" the arguments become: --user --machine=guest@.host disable
  // --now -- backup.timer.
  if (otherUser) command.push_back("--machine=" + *otherUser + "@.host");
  // "--" ends the options: a label from the command line can only ever name a unit.
  for (const char* word : {"disable", "--now", "--"}) command.emplace_back(word);
  command.push_back(label + ".timer");
  return command;
}

std::optional<std::string> SystemdLaunchJobs::otherUserName(const std::string& uid) {
  std::optional<UserEntry> other = otherUser(uid);
  return other ? std::optional(other->name) : std::nullopt;
}

}  // namespace sparefold::notify
