/*
 * Opens a URL in a named application or in the default handler and reports whether the launch
 * worked. Both ways start GIO's asynchronous launch while a LaunchWait lives on the stack, then
 * block the calling thread until a static callback stores the outcome and ends the loop. Only the
 * default way has a second try, xdg-open, for when GIO finds no handler.
 */
#include "sparefold/platform/LinkOpening.h"

#include <gio/gdesktopappinfo.h>
#include <gio/gio.h>

#include "sparefold/platform/Handles.h"
#include "sparefold/platform/ProcessStart.h"

namespace sparefold::platform {
namespace {

enum class LaunchOutcome { launched, noHandler, failed };

// GIO completes a launch asynchronously (a D-Bus-activated application is only reached once its
// activation call has returned), so the launch runs on a private main context until it reports.
class LaunchWait {
 public:
  LaunchWait() : context_(g_main_context_new()), loop_(g_main_loop_new(context_.get(), FALSE)) {
    // GIO delivers a result to the context that was the thread default when the call began, so a
    // LaunchWait must exist before the launch starts, or its loop would never see the callback.
    g_main_context_push_thread_default(context_.get());
  }
  // Runs before the members are released, so the context is still alive when popped; waits on one
  // thread must end in reverse order.
  ~LaunchWait() { g_main_context_pop_thread_default(context_.get()); }
  LaunchWait(const LaunchWait&) = delete;
  LaunchWait& operator=(const LaunchWait&) = delete;

  LaunchOutcome wait() {
    g_main_loop_run(loop_.get());
    return outcome_;
  }

  static void defaultHandlerDone(GObject*, GAsyncResult* result, gpointer data) {
    GError* error = nullptr;
    gboolean launched = g_app_info_launch_default_for_uri_finish(result, &error);
    static_cast<LaunchWait*>(data)->finish(launched, GErrorHandle(error));
  }

  static void applicationDone(GObject* application, GAsyncResult* result, gpointer data) {
    GError* error = nullptr;
    gboolean launched = g_app_info_launch_uris_finish(G_APP_INFO(application), result, &error);
    static_cast<LaunchWait*>(data)->finish(launched, GErrorHandle(error));
  }

 private:
  void finish(gboolean launched, const GErrorHandle& error) {
    if (launched) {
      outcome_ = LaunchOutcome::launched;
    } else {
      // Kept apart from other errors because this one alone leads to the xdg-open attempt.
      outcome_ = g_error_matches(error.get(), G_IO_ERROR, G_IO_ERROR_NOT_SUPPORTED) ? LaunchOutcome::noHandler
                                                                                    : LaunchOutcome::failed;
    }
    g_main_loop_quit(loop_.get());
  }

  GMainContextHandle context_;
  GMainLoopHandle loop_;
  LaunchOutcome outcome_ = LaunchOutcome::failed;
};

// The hits of an application search: groups of desktop entry ids, best group first.
void freeSearchHits(gchar*** groups) {
  // Each group is a null-terminated string array of its own, and a null group ends the outer
  // array.
  for (gchar*** group = groups; *group != nullptr; ++group) g_strfreev(*group);
  g_free(groups);
}

using SearchHits = Handle<gchar**, freeSearchHits>;
using Application = GObjectHandle<GDesktopAppInfo>;

Application firstSearchHit(const std::string& name) {
  SearchHits groups(g_desktop_app_info_search(name.c_str()));
  // With no hits the first group is already the terminating null.
  gchar** best = groups.get()[0];
  if (best == nullptr || best[0] == nullptr) return nullptr;
  return Application(g_desktop_app_info_new(best[0]));
}

// Tries the exact desktop id, then the id with its suffix ("firefox" becomes "firefox.desktop"),
// and last a search by name, so a search hit never wins over an exact id.
Application findApplication(const std::string& application) {
  if (Application byId{g_desktop_app_info_new(application.c_str())}) return byId;
  if (Application byIdWithSuffix{g_desktop_app_info_new((application + ".desktop").c_str())}) return byIdWithSuffix;
  return firstSearchHit(application);
}

bool openInApplication(const std::string& url, const std::string& application) {
  Application info = findApplication(application);
  if (!info) return false;
  // The list entry points at the characters of `url`, which outlives the wait below.
  GListHandle uris(g_list_append(nullptr, const_cast<char*>(url.c_str())));
  LaunchWait launch;
  g_app_info_launch_uris_async(G_APP_INFO(info.get()), uris.get(), nullptr, nullptr, LaunchWait::applicationDone,
                               &launch);
  return launch.wait() == LaunchOutcome::launched;
}

bool openWithDefaultHandler(const std::string& url) {
  LaunchWait launch;
  g_app_info_launch_default_for_uri_async(url.c_str(), nullptr, nullptr, LaunchWait::defaultHandlerDone, &launch);
  switch (launch.wait()) {
    case LaunchOutcome::launched: return true;
    case LaunchOutcome::noHandler: return runAndWait({"xdg-open", url}) == 0;
    case LaunchOutcome::failed: return false;
  }
  return false;
}

}  // namespace

bool openLink(const std::string& url, const std::optional<std::string>& application) {
  return application ? openInApplication(url, *application) : openWithDefaultHandler(url);
}

}  // namespace sparefold::platform
