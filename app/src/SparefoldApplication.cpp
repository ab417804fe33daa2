#include "sparefold/app/SparefoldApplication.h"

#include <iostream>

#include "sparefold/documents/SharedContainer.h"
#include "sparefold/shell/ExitStatus.h"
#include "sparefold/shell/Program.h"

namespace sparefold::app {
namespace {

constexpr shell::Program program{"sparefold-app"};

constexpr GOptionEntry optionEntries[] = {
    {"data-dir", 0, G_OPTION_FLAG_NONE, G_OPTION_ARG_FILENAME, nullptr,
     "The data folder instead of ~/.local/share/Sparefold (for the first window of the session)", "DIR"},
    {"preferences", 0, G_OPTION_FLAG_NONE, G_OPTION_ARG_FILENAME, nullptr,
     "The preferences suite file the companions read, instead of the shared one (for the first window)", "FILE"},
    {"version", 0, G_OPTION_FLAG_NONE, G_OPTION_ARG_NONE, nullptr, "Print the version and exit", nullptr},
    {nullptr, 0, 0, G_OPTION_ARG_NONE, nullptr, nullptr, nullptr},
};

}  // namespace

SparefoldApplication::SparefoldApplication() : application_(adw_application_new(id, G_APPLICATION_HANDLES_OPEN)) {
  GApplication* application = G_APPLICATION(application_.get());
  g_application_add_main_option_entries(application, optionEntries);
  g_application_set_option_context_parameter_string(application, "[sparefold://LINK…]");
  g_application_set_option_context_summary(
      application,
      "Sparefold's window: This Week (the total, its categories, the newest Diffs with Undo of the\n"
      "last change, the check-ins) and Goals, Log a Diff (Ctrl+N) and the Preferences (Ctrl+comma: the\n"
      "widgets' text size and countdown, the app lock, the currency, the reminder, the notifications, sync).\n"
      "A link opens the window at its place: sparefold://week, goals, log (the Log a Diff dialog),\n"
      "feedback (thanks and the website), route/check-in?plan=ID… (that check-in focused) or\n"
      "route/add-decision?…; a second start raises the window already open. While the app lock is on\n"
      "(sparefold lock on), the window shows no amount until its passcode is given.");
  g_signal_connect(application, "handle-local-options", G_CALLBACK(handleLocalOptions), this);
  g_signal_connect(application, "activate", G_CALLBACK(activate), this);
  g_signal_connect(application, "open", G_CALLBACK(open), this);
}

int SparefoldApplication::run(int argc, char** argv) {
  return g_application_run(G_APPLICATION(application_.get()), argc, argv);
}

// Runs in the process that was started, before it knows whether it is the first instance: the options
// are kept for the window it may open, and --version answers without a display.
gint SparefoldApplication::handleLocalOptions(GApplication*, GVariantDict* options, gpointer self) {
  if (g_variant_dict_contains(options, "version")) {
    std::cout << program.versionLine();
    return shell::ExitStatus::done;
  }
  const char* folder = nullptr;
  if (g_variant_dict_lookup(options, "data-dir", "^&ay", &folder)) {
    static_cast<SparefoldApplication*>(self)->dataDirectory_ = std::filesystem::path(folder);
  }
  const char* suite = nullptr;
  if (g_variant_dict_lookup(options, "preferences", "^&ay", &suite)) {
    static_cast<SparefoldApplication*>(self)->preferencesFile_ = std::filesystem::path(suite);
  }
  return -1;
}

void SparefoldApplication::activate(GApplication*, gpointer self) {
  static_cast<SparefoldApplication*>(self)->window().present();
}

void SparefoldApplication::open(GApplication*, GFile** files, gint count, const gchar*, gpointer self) {
  MainWindow& window = static_cast<SparefoldApplication*>(self)->window();
  for (gint index = 0; index < count; ++index) {
    platform::GTextHandle link(g_file_get_uri(files[index]));
    window.open(link.get());
  }
}

MainWindow& SparefoldApplication::window() {
  if (!window_ || window_->closed()) {
    window_.reset();
    window_ = std::make_unique<MainWindow>(application_.get(),
                                           documents::SharedContainer::desktopAppDirectory(
                                               {.dataDirectory = dataDirectory_, .preferencesFile = preferencesFile_}),
                                           preferencesFile_.value_or(documents::SharedContainer::suiteFile()));
  }
  return *window_;
}

}  // namespace sparefold::app
