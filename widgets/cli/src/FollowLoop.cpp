#include "sparefold/widgets/cli/FollowLoop.h"

#include <absl/time/time.h>
#include <poll.h>
#include <signal.h>  // NOLINT(modernize-deprecated-headers): sigprocmask() and sigset_t are POSIX's, not <csignal>'s
#include <sys/inotify.h>
#include <sys/signalfd.h>
#include <sys/timerfd.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <map>
#include <string_view>
#include <utility>
#include <vector>

#include "sparefold/platform/FileDescriptor.h"
#include "sparefold/translation/Text.h"

namespace sparefold::widgets {
namespace {

namespace fs = std::filesystem;

// Writers replace a document in a few steps (a temporary file, then a rename), and a change in the
// application often touches several files: answering once they are done reads each change once.
constexpr long settleNanoseconds = 250'000'000;

// A refresh instant far ahead is still checked daily, so a suspended machine catches up.
constexpr double longestWaitSeconds = 86400;

constexpr std::uint32_t folderEvents = IN_CLOSE_WRITE | IN_MOVED_TO | IN_MOVED_FROM | IN_CREATE | IN_DELETE |
                                       IN_MODIFY | IN_ATTRIB | IN_DELETE_SELF | IN_MOVE_SELF | IN_ONLYDIR;

// What failed, and the C library's words for why (gettext keeps errno as it found it).
std::string reason(std::string_view what) { return std::string(what) + ": " + std::strerror(errno); }

// The folders whose changes count, watched with inotify. A folder that does not exist yet (no
// preferences saved so far, Sparefold never started) is waited for from its nearest existing
// folder, watching only the name that leads down to it.
class FolderWatches {
 public:
  struct Target {
    fs::path folder;
    std::string name;  // the file in the folder that counts; empty: any
  };

  explicit FolderWatches(std::vector<Target> targets) : targets_(std::move(targets)) {}

  [[nodiscard]] std::optional<std::string> open() {
    inotify_ = platform::FileDescriptor(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC));
    if (!inotify_.isOpen()) return reason(translation::tr("cannot watch files"));
    return arm();
  }

  [[nodiscard]] int descriptor() const { return inotify_.get(); }

  // Reads every pending event; true when one of them may change the answer. Watches follow folders
  // that come or go.
  [[nodiscard]] std::expected<bool, std::string> drain() {
    alignas(inotify_event) std::array<char, 16384> buffer{};
    bool changed = false;
    bool rearm = false;
    for (;;) {
      const ssize_t length = ::read(inotify_.get(), buffer.data(), buffer.size());
      if (length < 0 && errno == EINTR) continue;
      if (length <= 0) break;
      for (std::size_t at = 0; at < static_cast<std::size_t>(length);) {
        const auto* event = reinterpret_cast<const inotify_event*>(buffer.data() + at);
        at += sizeof(inotify_event) + event->len;
        const Seen seen = meaning(*event);
        changed = changed || seen != Seen::nothing;
        rearm = rearm || seen == Seen::folders;
      }
    }
    if (rearm) {
      if (auto failed = arm()) return std::unexpected(std::move(*failed));
    }
    return changed;
  }

 private:
  enum class Seen { nothing, change, folders };

  struct Interest {
    std::string name;  // empty: any name
    bool leadsDown;    // the folder stands in for a missing one below it
  };

  Seen meaning(const inotify_event& event) const {
    if (event.mask & IN_Q_OVERFLOW) return Seen::folders;
    const auto found = interests_.find(event.wd);
    if (found == interests_.end()) return Seen::nothing;  // a watch given up when the folders changed
    if (event.mask & (IN_DELETE_SELF | IN_MOVE_SELF | IN_IGNORED)) return Seen::folders;
    const std::string_view name = event.len > 0 ? std::string_view(event.name) : std::string_view();
    Seen seen = Seen::nothing;
    for (const Interest& interest : found->second) {
      if (!interest.name.empty() && interest.name != name) continue;
      if (interest.leadsDown) return Seen::folders;
      seen = Seen::change;
    }
    return seen;
  }

  std::optional<std::string> arm() {
    for (const auto& [watch, interest] : interests_) ::inotify_rm_watch(inotify_.get(), watch);
    interests_.clear();
    for (const Target& target : targets_) {
      if (auto failed = add(target)) return failed;
    }
    return std::nullopt;
  }

  std::optional<std::string> add(const Target& target) {
    fs::path folder = fs::absolute(target.folder).lexically_normal();
    if (folder.filename().empty()) folder = folder.parent_path();  // "dir/" names dir
    Interest interest{target.name, false};
    std::error_code error;
    while (!fs::is_directory(folder, error) && folder.has_relative_path()) {
      interest = Interest{folder.filename().string(), true};
      folder = folder.parent_path();
    }
    const int watch = ::inotify_add_watch(inotify_.get(), folder.c_str(), folderEvents);
    if (watch < 0) return reason(translation::trf("cannot watch {}", {folder.string()}));
    interests_[watch].push_back(std::move(interest));
    return std::nullopt;
  }

  std::vector<Target> targets_;
  platform::FileDescriptor inotify_;
  std::map<int, std::vector<Interest>> interests_;
};

class Loop {
 public:
  Loop(const FollowLoop::Watched& watched, const ProgramClock& clock, const FollowLoop::Ask& ask, int out)
      : watches_(targetsOf(watched)), clock_(clock), ask_(ask), out_(out) {}

  static std::vector<FolderWatches::Target> targetsOf(const FollowLoop::Watched& watched) {
    std::vector<FolderWatches::Target> targets{{watched.folder, ""}};
    for (const fs::path& file : watched.files) targets.push_back({file.parent_path(), file.filename().string()});
    return targets;
  }

  // The reason the loop stopped when it could not go on; nothing when it was asked to stop.
  std::optional<std::string> run() {
    // A reader that went away is seen as EPIPE on writing, not as a signal that ends the process.
    ::signal(SIGPIPE, SIG_IGN);
    if (auto failed = openDescriptors()) return failed;
    if (auto failed = watches_.open()) return failed;
    for (;;) {
      if (due_) {
        due_ = false;
        auto answered = answer();
        if (!answered) return answered.error();
        if (!*answered) return std::nullopt;
      }
      auto waited = wait();
      if (!waited) return waited.error();
      if (!*waited) return std::nullopt;
    }
  }

 private:
  std::optional<std::string> openDescriptors() {
    sigset_t stopping;
    sigemptyset(&stopping);
    sigaddset(&stopping, SIGINT);
    sigaddset(&stopping, SIGTERM);
    if (::sigprocmask(SIG_BLOCK, &stopping, nullptr) != 0) return reason(translation::tr("cannot wait for signals"));
    signals_ = platform::FileDescriptor(::signalfd(-1, &stopping, SFD_NONBLOCK | SFD_CLOEXEC));
    settle_ = platform::FileDescriptor(::timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC));
    refresh_ = platform::FileDescriptor(::timerfd_create(CLOCK_REALTIME, TFD_NONBLOCK | TFD_CLOEXEC));
    if (!signals_.isOpen() || !settle_.isOpen() || !refresh_.isOpen())
      return reason(translation::tr("cannot set timers"));
    return std::nullopt;
  }

  // Sleeps until something happens; false once the loop is to stop.
  std::expected<bool, std::string> wait() {
    std::array<pollfd, 5> polled{{{signals_.get(), POLLIN, 0},
                                  {watches_.descriptor(), POLLIN, 0},
                                  {settle_.get(), POLLIN, 0},
                                  {refresh_.get(), POLLIN, 0},
                                  {out_, 0, 0}}};
    if (::poll(polled.data(), polled.size(), -1) < 0) {
      if (errno == EINTR) return true;
      return std::unexpected(reason(translation::tr("cannot wait")));
    }
    if (polled[0].revents != 0 || polled[4].revents != 0) return false;  // stopped, or the reader is gone
    if (polled[1].revents != 0) {
      auto changed = watches_.drain();
      if (!changed) return std::unexpected(changed.error());
      if (*changed) settleFor(settleNanoseconds);
    }
    const bool settled = expired(settle_);
    const bool refreshed = expired(refresh_);
    due_ = settled || refreshed;
    return true;
  }

  // A timer that rang; also one set against the real clock when that clock was set (the refresh
  // instant is then measured again).
  static bool expired(const platform::FileDescriptor& timer) {
    std::uint64_t count = 0;
    return ::read(timer.get(), &count, sizeof count) == sizeof count || errno == ECANCELED;
  }

  void settleFor(long nanoseconds) {
    const itimerspec once{{0, 0}, {0, nanoseconds}};
    ::timerfd_settime(settle_.get(), 0, &once, nullptr);
  }

  // Asks for the answer and prints it when it differs from the last; false once the reader is gone.
  std::expected<bool, std::string> answer() {
    FollowLoop::Answer answer = ask_();
    if (answer.line != last_) {
      if (!writeLine(answer.line)) {
        if (errno == EPIPE) return false;
        return std::unexpected(reason(translation::tr("cannot write the answer")));
      }
      last_ = std::move(answer.line);
    }
    refreshAt(answer.refreshAt);
    return true;
  }

  bool writeLine(const std::string& line) const {
    const std::string whole = line + '\n';
    for (std::size_t written = 0; written < whole.size();) {
      const ssize_t count = ::write(out_, whole.data() + written, whole.size() - written);
      if (count < 0 && errno == EINTR) continue;
      if (count < 0) return false;
      written += static_cast<std::size_t>(count);
    }
    return true;
  }

  void refreshAt(std::optional<Instant> instant) {
    itimerspec at{};
    if (instant) {
      const Instant latest = Instant::fromTime(absl::Now()) + longestWaitSeconds;
      at.it_value = absl::ToTimespec(std::min(clock_.realInstant(*instant), latest).toTime());
    }
    ::timerfd_settime(refresh_.get(), TFD_TIMER_ABSTIME | TFD_TIMER_CANCEL_ON_SET, &at, nullptr);
  }

  FolderWatches watches_;
  const ProgramClock& clock_;
  const FollowLoop::Ask& ask_;
  int out_;
  platform::FileDescriptor signals_;
  platform::FileDescriptor settle_;
  platform::FileDescriptor refresh_;
  std::string last_;
  bool due_ = true;
};

}  // namespace

int FollowLoop::run(const Watched& watched, const ProgramClock& clock, const Ask& ask, int out, std::ostream& err) {
  if (auto failed = Loop(watched, clock, ask, out).run()) {
    err << "sparefold-widgets: " << *failed << '\n';
    return 1;
  }
  return 0;
}

}  // namespace sparefold::widgets
