/*
 * Schedules notices as systemd user timers, each a timer unit with a oneshot service that runs the
 * notification helper. The unit files are the record of what is scheduled: labels reads them back
 * from their names, and replaceAll compares them with the notices wanted now. Callers use plain
 * labels, while file names also carry a tag of the data folder, which keeps two data folders'
 * timers apart. write and remove touch files alone; replaceAll also tells the service manager,
 * which must reload before it sees the change.
 */
#include "sparefold/host/UserTimers.h"

#include <absl/time/time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <system_error>

#include "sparefold/host/AtomicFile.h"
#include "sparefold/host/SyncWatch.h"
#include "sparefold/platform/HomeFolder.h"
#include "sparefold/platform/ProcessStart.h"
#include "sparefold/translation/Text.h"

#ifndef SPAREFOLD_NOTIFY_PROGRAM
#error "SPAREFOLD_NOTIFY_PROGRAM names the installed notification helper"
#endif
#ifndef SPAREFOLD_NOTIFY_FOLDER_FROM_BUILT_PROGRAM
#error "SPAREFOLD_NOTIFY_FOLDER_FROM_BUILT_PROGRAM leads from the build tree's sparefold to its helper"
#endif
#ifndef SPAREFOLD_SYSTEMCTL
#error "SPAREFOLD_SYSTEMCTL names systemd's control program"
#endif

namespace sparefold::host {
namespace {

constexpr std::string_view timerSuffix = ".timer";
constexpr std::size_t tagLength = 12;
constexpr std::string_view serviceSuffix = ".service";

// `words` is taken by value, so the two words put in front do not reach the caller's list;
// replaceAll relies on that when it uses its list twice. `what` is the message for any outcome but
// exit status 0.
std::expected<void, CommandError> systemctl(std::vector<std::string> words, std::string_view what) {
  words.insert(words.begin(), {SPAREFOLD_SYSTEMCTL, "--user"});
  std::optional<int> status = platform::runAndWait(words);
  if (status == 0) return {};
  return std::unexpected(CommandError::input("systemctl", std::string(what)));
}

// The written "UTC" keeps the timer on the same instant when the computer's time zone changes.
// Parts of a second are dropped.
std::string utcCalendarTime(Instant at) {
  return absl::FormatTime("%Y-%m-%d %H:%M:%S UTC", at.toTime(), absl::UTCTimeZone());
}

// The helper that goes with the running program: the one beside it (an installation, moved or staged
// ones included), else the build tree's, else the installed one. Timers must name a helper that exists,
// or every notice they carry is lost.
std::string companionHelper() {
  std::error_code error;
  std::filesystem::path folder = std::filesystem::read_symlink("/proc/self/exe", error).parent_path();
  // Without an absolute path to the running program there is no folder to search beside.
  if (error || !folder.is_absolute()) return SPAREFOLD_NOTIFY_PROGRAM;
  for (const std::filesystem::path& candidate :
       {folder / "sparefold-notify", (folder / SPAREFOLD_NOTIFY_FOLDER_FROM_BUILT_PROGRAM / "sparefold-notify")}) {
    std::filesystem::path helper = candidate.lexically_normal();
    if (std::filesystem::is_regular_file(helper, error) && ::access(helper.c_str(), X_OK) == 0) return helper;
  }
  return SPAREFOLD_NOTIFY_PROGRAM;
}

}  // namespace

UserTimers::Settings UserTimers::forThisUser(const std::filesystem::path& dataFolder) {
  const char* chosen = std::getenv(std::string(notifyProgramVariable).c_str());
  return {.unitsFolder = platform::configDirectory() / "systemd" / "user",
          .notifyProgram = chosen && *chosen ? chosen : companionHelper(),
          .userId = static_cast<unsigned>(getuid()),
          .folderTag = folderTag(dataFolder)};
}

// Names the data folder in unit names by 12 hex digits of a hash of its resolved path, so two
// spellings of one folder share a tag. SyncWatch uses the same tag. A change to how it is formed
// would leave units already on disk under a prefix that labels no longer looks for.
std::string UserTimers::folderTag(const std::filesystem::path& dataFolder) {
  std::error_code error;
  std::filesystem::path real = std::filesystem::weakly_canonical(std::filesystem::absolute(dataFolder), error);
  if (error) real = dataFolder.lexically_normal();
  // FNV-1a: stable from one build and one machine to the next, unlike std::hash.
  std::uint64_t hash = 14695981039346656037ULL;
  for (char c : real.string()) {
    // Without the cast, a byte from 0x80 up would be sign-extended where char is signed and give
    // another tag there.
    hash ^= static_cast<unsigned char>(c);
    hash *= 1099511628211ULL;
  }
  constexpr std::string_view digits = "0123456789abcdef";
  std::string tag;
  // Takes the digits from the top of the hash, with shifts 60, 56 and so on down to 16, so the
  // shift stays positive: 0xcbf29ce484222325 gives "cbf29ce48422".
  for (int shift = 60; tag.size() < tagLength; shift -= 4) tag += digits[(hash >> shift) & 0xFU];
  return tag;
}

std::string UserTimers::unitLabel(std::string_view label) const {
  // The cut is limited to the label's length because substr throws past the end. An empty label
  // therefore gives the bare prefix of this folder's units, which labels searches for.
  std::string_view name = label.substr(std::min(label.size(), ScheduledNotice::labelPrefix.size()));
  return std::string(ScheduledNotice::labelPrefix) + settings_.folderTag + "." + std::string(name);
}

// Makes one ExecStart word of any text: `5% of $9` becomes `"5%% of $$9"`, since systemd would
// otherwise expand both signs, and quotes and backslashes get a backslash. Control characters turn
// into spaces, so a line break in a notice's body cannot end the setting.
std::string UserTimers::quotedArgument(std::string_view text) {
  std::string quoted = "\"";
  for (char c : text) {
    if (c == '\\' || c == '"') {
      quoted += '\\';
      quoted += c;
    } else if (c == '%' || c == '$') {
      quoted += c;
      quoted += c;
    } else if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
      quoted += ' ';
    } else {
      quoted += c;
    }
  }
  return quoted + "\"";
}

std::filesystem::path UserTimers::timerPath(std::string_view label) const {
  return settings_.unitsFolder / (unitLabel(label) + std::string(timerSuffix));
}

// OnCalendar holds a full date, so the timer is due once. AccuracySec is set because systemd may
// otherwise delay a timer by up to a minute.
std::string UserTimers::timerUnit(const ScheduledNotice& notice) const {
  // Persistent: a notice due while the computer was off still fires at the next login; the helper
  // itself drops one more than twelve hours late.
  return "[Unit]\nDescription=Sparefold notification " + unitLabel(notice.label) +
         "\n\n[Timer]\nOnCalendar=" + utcCalendarTime(notice.fireAt) +
         "\nAccuracySec=1s\nPersistent=true\nUnit=" + unitLabel(notice.label) + std::string(serviceSuffix) +
         "\n\n[Install]\nWantedBy=timers.target\n";
}

// Passes the whole notice on the helper's command line, so the helper gets the text as it was when
// the unit was written; a changed notice needs its unit written again.
std::string UserTimers::serviceUnit(const ScheduledNotice& notice) const {
  std::string command = quotedArgument(settings_.notifyProgram);
  // Option names are fixed words and go in bare. Values are quoted, so an empty one still takes
  // its place as "" and the next option is not read as its value.
  auto add = [&](std::string_view option, std::string_view value) {
    command += ' ';
    command += option;
    command += ' ';
    command += quotedArgument(value);
  };
  command += " --post";
  add("--label", unitLabel(notice.label));
  add("--plist", timerPath(notice.label).string());
  add("--uid", std::to_string(settings_.userId));
  // The same instant as the timer's OnCalendar, in milliseconds since 1970: one minute past the
  // epoch is 60000.
  add("--fire-ms", std::to_string(absl::ToUnixMillis(notice.fireAt.toTime())));
  add("--title", notice.title);
  add("--body", notice.body);
  add("--url", notice.url);
  return "[Unit]\nDescription=Sparefold notification " + unitLabel(notice.label) +
         "\n\n[Service]\nType=oneshot\nExecStart=" + command + "\n";
}

// Reads the labels back from file names by dropping the tag and the suffix, the reverse of
// unitLabel. The set joins a notice's timer and service into one label and sorts the result. A
// service left without its timer is still found, so replaceAll can clear it away. A units folder
// that does not exist gives an empty list.
std::vector<std::string> UserTimers::labels() const {
  std::set<std::string> found;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(settings_.unitsFolder, error)) {
    std::string name = entry.path().filename().string();
    const std::string ours = unitLabel("");
    if (!name.starts_with(ours)) continue;
    for (std::string_view suffix : {timerSuffix, serviceSuffix}) {
      if (!name.ends_with(suffix)) continue;
      std::string label = std::string(ScheduledNotice::labelPrefix) +
                          name.substr(ours.size(), name.size() - ours.size() - suffix.size());
      // The shared folder's merge service shares the folder's prefix but is no notice.
      if (label != SyncWatch::label) found.insert(std::move(label));
    }
  }
  return {found.begin(), found.end()};
}

// The service goes first, so a timer on disk has its service beside it. If the timer then fails,
// the service stays behind, and labels still reports it.
std::expected<void, CommandError> UserTimers::write(const ScheduledNotice& notice) const {
  std::filesystem::path service = settings_.unitsFolder / (unitLabel(notice.label) + std::string(serviceSuffix));
  if (auto written = AtomicFile::write(service, serviceUnit(notice)); !written) {
    return std::unexpected(CommandError::input(service.string(), written.error()));
  }
  if (auto written = AtomicFile::write(timerPath(notice.label), timerUnit(notice)); !written) {
    return std::unexpected(CommandError::input(timerPath(notice.label).string(), written.error()));
  }
  return {};
}

// Deletes the files alone, the timer first; a file already missing is no error. Stopping the timer
// in the running manager is left to replaceAll.
std::expected<void, CommandError> UserTimers::remove(std::string_view label) const {
  for (std::string_view suffix : {timerSuffix, serviceSuffix}) {
    std::filesystem::path unit = settings_.unitsFolder / (unitLabel(label) + std::string(suffix));
    std::error_code error;
    if (!std::filesystem::remove(unit, error) && error) {
      return std::unexpected(
          CommandError::input(unit.string(), translation::trf("cannot be removed: {}", {error.message()})));
    }
  }
  return {};
}

// The timer's file alone decides; a service without one does not count as scheduled.
bool UserTimers::has(std::string_view label) const {
  std::error_code error;
  return std::filesystem::exists(timerPath(label), error);
}

// Makes the units on disk match `notices` plus `kept`. With a, b and c on disk, notices {a} and
// kept {b}, it rewrites a, leaves b untouched and removes c. An error on the way returns at once
// and does not roll back files already written or removed.
std::expected<UserTimers::Outcome, CommandError> UserTimers::replaceAll(std::span<const ScheduledNotice> notices,
                                                                        std::span<const std::string> kept) const {
  // Asked before any file changes, so without a manager the earlier schedule stays as it was.
  if (auto reachable = systemctl({"show-environment"},
                                 translation::tr("no user service manager can be reached; nothing was scheduled"));
      !reachable) {
    return std::unexpected(reachable.error());
  }
  std::error_code error;
  std::filesystem::create_directories(settings_.unitsFolder, error);
  if (error) return std::unexpected(CommandError::input(settings_.unitsFolder.string(), error.message()));
  Outcome outcome;
  std::set<std::string, std::less<>> due(kept.begin(), kept.end());
  outcome.kept.assign(kept.begin(), kept.end());
  for (const ScheduledNotice& notice : notices) {
    if (auto written = write(notice); !written) return std::unexpected(written.error());
    outcome.scheduled.push_back(notice.label);
    due.insert(notice.label);
  }
  // Runs after the writes, so new labels are on disk by now; `due` is what keeps them, and the
  // kept ones, from being removed.
  for (const std::string& label : labels()) {
    if (due.contains(label)) continue;
    if (auto removed = remove(label); !removed) return std::unexpected(removed.error());
    outcome.removed.push_back(label);
  }
  // Needed before the calls below: until it reloads, the manager works from the unit files it read
  // earlier.
  if (auto reloaded =
          systemctl({"daemon-reload"}, translation::tr("the user service manager did not reload the timers"));
      !reloaded) {
    return std::unexpected(reloaded.error());
  }
  auto timerNames = [this](const std::vector<std::string>& labels) {
    std::vector<std::string> names;
    names.reserve(labels.size());
    for (const std::string& label : labels) names.push_back(unitLabel(label) + std::string(timerSuffix));
    return names;
  };
  // This list goes straight to runAndWait, so it names the program itself, and the exit status is
  // ignored.
  if (!outcome.removed.empty()) {
    // A removed timer that was never started leaves systemctl nothing to stop; that is no failure.
    std::vector<std::string> words{SPAREFOLD_SYSTEMCTL, "--user", "disable", "--now", "--"};
    std::ranges::copy(timerNames(outcome.removed), std::back_inserter(words));
    platform::runAndWait(words);
  }
  // With no timers to name, `enable` and `restart` would be called without a unit, so both are
  // skipped. `enable` ties the timers to later logins, and `restart` sets them going now.
  if (!outcome.scheduled.empty()) {
    std::vector<std::string> words{"enable", "--"};
    std::ranges::copy(timerNames(outcome.scheduled), std::back_inserter(words));
    if (auto enabled = systemctl(words, translation::tr("the timers could not be enabled")); !enabled)
      return std::unexpected(enabled.error());
    words[0] = "restart";  // a timer already running takes its new time
    if (auto started = systemctl(words, translation::tr("the timers could not be started")); !started)
      return std::unexpected(started.error());
  }
  return outcome;
}

}  // namespace sparefold::host
