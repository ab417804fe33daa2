/*
 * Keeps a drawn picture current: it draws once, then sits in a GLib main loop and draws again when
 * one of two watched files changes or when the instant returned by the last drawing arrives.
 * Directory monitors and timers call back into one Loop object, which holds at most one pending
 * refresh timer and one settling timer. Both timers lead to the same redraw, and a successful
 * drawing replaces the refresh timer. SIGINT or SIGTERM ends the loop with status 0, while a
 * failed first drawing or monitor gives 1.
 */
#include "sparefold/widgets/cli/WatchLoop.h"

#include <absl/time/clock.h>
#include <gio/gio.h>
#include <glib-unix.h>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <sstream>
#include <vector>

#include "sparefold/documents/StateDocument.h"
#include "sparefold/platform/Handles.h"
#include "sparefold/translation/Text.h"

namespace sparefold::widgets {
namespace {

// Writers replace a document in a few steps (a temporary file, then a rename); drawing once they
// are done reads the new document once instead of a half-told story.
constexpr guint settleMilliseconds = 250;

// A refresh instant far ahead is still checked daily, so a suspended machine catches up.
constexpr double longestWaitSeconds = 86400;

class Loop {
 public:
  Loop(const WatchLoop::Watched& watched, const WatchLoop::Draw& draw, std::ostream& err)
      : watched_(watched), draw_(draw), err_(err), loop_(g_main_loop_new(nullptr, FALSE)) {}

  ~Loop() {
    removeSource(refresh_);
    removeSource(settle_);
  }

  // The first drawing comes before the monitors, so a picture that cannot be drawn at the start
  // ends the run at once. The refresh timer it sets cannot fire until the main loop runs.
  int run() {
    if (!drawNow()) return 1;
    if (!watch(watched_.folder, std::string(documents::StateDocument::fileName)) ||
        !watch(watched_.preferencesFile.parent_path(), watched_.preferencesFile.filename().string())) {
      return 1;
    }
    const guint interrupt = g_unix_signal_add(SIGINT, stop, this);
    const guint terminate = g_unix_signal_add(SIGTERM, stop, this);
    g_main_loop_run(loop_.get());
    g_source_remove(interrupt);
    g_source_remove(terminate);
    return 0;
  }

 private:
  // Signal data for one monitor. Each lives in its own heap allocation, so the pointer given to
  // GLib stays valid when names_ grows.
  struct WatchedName {
    Loop* loop;
    std::string name;
  };

  bool drawNow() {
    const auto drawn = draw_();
    if (!drawn) {
      err_ << "sparefold-widgets: " << drawn.error() << '\n';
      return false;
    }
    scheduleRefresh(*drawn);
    return true;
  }

  // Replaces the pending timer; without an instant, only file changes cause a redraw. A past
  // instant becomes a wait of 0, and rounding up keeps the timer from firing early: 1.2344 seconds
  // becomes 1235 milliseconds. The longest wait, 86,400,000 milliseconds, fits a guint.
  void scheduleRefresh(std::optional<Instant> next) {
    removeSource(refresh_);
    if (!next) return;
    const double seconds = std::clamp(*next - Instant::fromTime(absl::Now()), 0.0, longestWaitSeconds);
    refresh_ = g_timeout_add(static_cast<guint>(std::ceil(seconds * 1000)), refreshDue, this);
  }

  bool watch(const std::filesystem::path& folder, std::string name) {
    platform::GObjectHandle<GFile> directory(g_file_new_for_path(folder.c_str()));
    GError* error = nullptr;
    GFileMonitor* monitor = g_file_monitor_directory(directory.get(), G_FILE_MONITOR_WATCH_MOVES, nullptr, &error);
    platform::GErrorHandle ownedError(error);
    if (monitor == nullptr) {
      std::ostringstream quoted;
      quoted << folder;
      // TRANSLATORS: {0} is a folder, {1} why it cannot be watched.
      err_ << "sparefold-widgets: " << translation::trf("cannot watch {0}: {1}", {quoted.str(), error->message})
           << '\n';
      return false;
    }
    monitors_.emplace_back(monitor);
    names_.push_back(std::make_unique<WatchedName>(WatchedName{this, std::move(name)}));
    g_signal_connect(monitor, "changed", G_CALLBACK(changed), names_.back().get());
    return true;
  }

  // With moves watched, a rename reports the old name in file and the new one in otherFile, so a
  // temporary file renamed onto the document matches only through the second. Each match restarts
  // the wait: events at 0, 100 and 200 milliseconds give one redraw at about 450.
  static void changed(GFileMonitor*, GFile* file, GFile* otherFile, GFileMonitorEvent, gpointer data) {
    auto* watched = static_cast<WatchedName*>(data);
    if (!names(file, watched->name) && !names(otherFile, watched->name)) return;
    Loop& loop = *watched->loop;
    removeSource(loop.settle_);
    loop.settle_ = g_timeout_add(settleMilliseconds, settled, &loop);
  }

  static bool names(GFile* file, const std::string& name) {
    if (file == nullptr) return false;
    platform::GTextHandle base(g_file_get_basename(file));
    return base && name == base.get();
  }

  static gboolean settled(gpointer data) {
    auto& loop = *static_cast<Loop*>(data);
    loop.settle_ = 0;
    loop.redraw();
    return G_SOURCE_REMOVE;
  }

  static gboolean refreshDue(gpointer data) {
    auto& loop = *static_cast<Loop*>(data);
    // The id is cleared before drawing because this source ends by returning G_SOURCE_REMOVE;
    // otherwise scheduleRefresh would remove the source that is still running.
    loop.refresh_ = 0;
    loop.redraw();
    return G_SOURCE_REMOVE;
  }

  // After the start, a picture that cannot be drawn is reported and the last one stays; the next
  // change or refresh tries again.
  void redraw() {
    if (!drawNow()) scheduleRefresh(Instant::fromTime(absl::Now()) + 900);
  }

  static gboolean stop(gpointer data) {
    g_main_loop_quit(static_cast<Loop*>(data)->loop_.get());
    // The source is kept so that the id run removes after the loop still exists.
    return G_SOURCE_CONTINUE;
  }

  static void removeSource(guint& source) {
    if (source != 0) g_source_remove(source);
    source = 0;
  }

  const WatchLoop::Watched& watched_;
  const WatchLoop::Draw& draw_;
  std::ostream& err_;
  platform::GMainLoopHandle loop_;
  std::vector<platform::GObjectHandle<GFileMonitor>> monitors_;
  std::vector<std::unique_ptr<WatchedName>> names_;
  guint refresh_ = 0;
  guint settle_ = 0;
};

}  // namespace

int WatchLoop::run(const Watched& watched, const Draw& draw, std::ostream& err) {
  return Loop(watched, draw, err).run();
}

}  // namespace sparefold::widgets
