#include "sparefold/platform/LinkOpening.h"

#include <gio/gdesktopappinfo.h>
#include <gio/gio.h>

#include "sparefold/platform/ProcessStart.h"

namespace sparefold::platform {
namespace {

enum class LaunchOutcome { launched, noHandler, failed };

// GIO completes a launch asynchronously (a D-Bus-activated application is only reached once its
// activation call has returned), so the launch runs on a private main context until it reports.
class LaunchWait {
 public:
  LaunchWait() : context_(g_main_context_new()), loop_(g_main_loop_new(context_, FALSE)) {
    g_main_context_push_thread_default(context_);
  }
  ~LaunchWait() {
    g_main_context_pop_thread_default(context_);
    g_main_loop_unref(loop_);
    g_main_context_unref(context_);
  }
  LaunchWait(const LaunchWait&) = delete;
  LaunchWait& operator=(const LaunchWait&) = delete;

  LaunchOutcome wait() {
    g_main_loop_run(loop_);
    return outcome_;
  }

  static void defaultHandlerDone(GObject*, GAsyncResult* result, gpointer data) {
    GError* error = nullptr;
    gboolean launched = g_app_info_launch_default_for_uri_finish(result, &error);
    static_cast<LaunchWait*>(data)->finish(launched, error);
  }

  static void applicationDone(GObject* application, GAsyncResult* result, gpointer data) {
    GError* error = nullptr;
    gboolean launched = g_app_info_launch_uris_finish(G_APP_INFO(application), result, &error);
    static_cast<LaunchWait*>(data)->finish(launched, error);
  }

 private:
  void finish(gboolean launched, GError* error) {
    if (launched) {
      outcome_ = LaunchOutcome::launched;
    } else {
      outcome_ = g_error_matches(error, G_IO_ERROR, G_IO_ERROR_NOT_SUPPORTED) ? LaunchOutcome::noHandler
                                                                              : LaunchOutcome::failed;
    }
    g_clear_error(&error);
    g_main_loop_quit(loop_);
  }

  GMainContext* context_;
  GMainLoop* loop_;
  LaunchOutcome outcome_ = LaunchOutcome::failed;
};

GDesktopAppInfo* firstSearchHit(const std::string& name) {
  gchar*** groups = g_desktop_app_info_search(name.c_str());
  GDesktopAppInfo* found = nullptr;
  if (groups[0] != nullptr && groups[0][0] != nullptr) found = g_desktop_app_info_new(groups[0][0]);
  for (gchar*** group = groups; *group != nullptr; ++group) g_strfreev(*group);
  g_free(groups);
  return found;
}

GDesktopAppInfo* findApplication(const std::string& application) {
  if (GDesktopAppInfo* byId = g_desktop_app_info_new(application.c_str())) return byId;
  if (GDesktopAppInfo* byIdWithSuffix = g_desktop_app_info_new((application + ".desktop").c_str())) {
    return byIdWithSuffix;
  }
  return firstSearchHit(application);
}

bool openInApplication(const std::string& url, const std::string& application) {
  GDesktopAppInfo* info = findApplication(application);
  if (info == nullptr) return false;
  GList* uris = g_list_append(nullptr, const_cast<char*>(url.c_str()));
  LaunchWait launch;
  g_app_info_launch_uris_async(G_APP_INFO(info), uris, nullptr, nullptr, LaunchWait::applicationDone, &launch);
  LaunchOutcome outcome = launch.wait();
  g_list_free(uris);
  g_object_unref(info);
  return outcome == LaunchOutcome::launched;
}

bool openWithDefaultHandler(const std::string& url) {
  LaunchWait launch;
  g_app_info_launch_default_for_uri_async(url.c_str(), nullptr, nullptr, LaunchWait::defaultHandlerDone, &launch);
  switch (launch.wait()) {
    case LaunchOutcome::launched:
      return true;
    case LaunchOutcome::noHandler:
      return runAndWait({"xdg-open", url}) == 0;
    case LaunchOutcome::failed:
      return false;
  }
  return false;
}

}  // namespace

bool openLink(const std::string& url, const std::optional<std::string>& application) {
  return application ? openInApplication(url, *application) : openWithDefaultHandler(url);
}

}  // namespace sparefold::platform
