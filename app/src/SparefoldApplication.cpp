#include "sparefold/app/SparefoldApplication.h"

#include <array>
#include <iostream>
#include <utility>

#include "sparefold/app/WindowLock.h"
#include "sparefold/documents/SharedContainer.h"
#include "sparefold/host/LedgerStore.h"
#include "sparefold/shell/ExitStatus.h"
#include "sparefold/shell/Program.h"
#include "sparefold/translation/Text.h"

namespace sparefold::app {
namespace {

constexpr shell::Program program{"sparefold-app"};

using translation::tr;

// The options with their help in the user's language (GApplication copies the table, not its texts,
// which the catalogue keeps).
std::array<GOptionEntry, 4> optionEntries() {
  return {{
      {"data-dir", 0, G_OPTION_FLAG_NONE, G_OPTION_ARG_FILENAME, nullptr,
       tr("The data folder instead of ~/.local/share/Sparefold (for the first window of the session)"),
       // TRANSLATORS: the value of --data-dir in --help, a folder.
       tr("DIR")},
      {"preferences", 0, G_OPTION_FLAG_NONE, G_OPTION_ARG_FILENAME, nullptr,
       tr("The preferences suite file the companions read, instead of the shared one (for the first window)"),
       // TRANSLATORS: the value of --preferences in --help, a file.
       tr("FILE")},
      {"version", 0, G_OPTION_FLAG_NONE, G_OPTION_ARG_NONE, nullptr, tr("Print the version and exit"), nullptr},
      {nullptr, 0, 0, G_OPTION_ARG_NONE, nullptr, nullptr, nullptr},
  }};
}

}  // namespace

SparefoldApplication::SparefoldApplication() : application_(adw_application_new(id, G_APPLICATION_HANDLES_OPEN)) {
  GApplication* application = G_APPLICATION(application_.get());
  g_application_add_main_option_entries(application, optionEntries().data());
  // TRANSLATORS: the usage line's arguments: links that start with sparefold://; only LINK may change.
  g_application_set_option_context_parameter_string(application, tr("[sparefold://LINK…]"));
  g_application_set_option_context_summary(
      application, tr("Sparefold's window: This Week (the total, its categories with their receipt tiles, the newest\n"
                      "Diffs with Undo of the last change, the check-ins), Goals (each goal's photo, progress, pace\n"
                      "and weekly ladder, a field to credit it, Archive, the milestones ahead, and Add a goal with a\n"
                      "photo from the file chooser, as sparefold goal add, allocate and archive do), Check-ins\n"
                      "(answer, snooze, plan a purchase), Recurring Diffs (add, end) and History (every week with its\n"
                      "Diffs, as sparefold history; its chart, the recap, a Diff deleted with Undo, the year in\n"
                      "review), Alt+1 to Alt+5 between them, and Log a Diff (Ctrl+N: the category from its tile, when\n"
                      "now or picked from a calendar) and the Preferences (Ctrl+comma: the widgets' text size and\n"
                      "countdown, the app lock, the currency, the reminder, the notifications, sync).\n"
                      "A link opens the window at its place: sparefold://week, goals,\n"
                      "log (the Log a Diff dialog), feedback (thanks and the website), route/check-in?plan=ID…\n"
                      "(Check-ins, that plan's answer in view) or route/add-decision?…;\n"
                      "a second start raises the window already open. While the app lock is on (sparefold lock on),\n"
                      "the window shows no amount until its passcode is given."));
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
  static_cast<SparefoldApplication*>(self)->beginFirstReading();
  return -1;
}

// Asked before the toolkit starts (registering the application starts it): whether another process
// holds the application's name already, so that a later start, which only hands its links over, reads
// nothing. Two starts at the same moment may both read; the one that is not first drops its reading.
bool SparefoldApplication::startsFirst() {
  platform::GObjectHandle<GDBusConnection> bus(g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr));
  if (!bus) return false;
  platform::GVariantHandle owned(g_dbus_connection_call_sync(
      bus.get(), "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "NameHasOwner",
      g_variant_new("(s)", id), G_VARIANT_TYPE("(b)"), G_DBUS_CALL_FLAGS_NONE, -1, nullptr, nullptr));
  gboolean taken = true;
  if (owned) g_variant_get(owned.get(), "(b)", &taken);
  return !taken;
}

// While the app lock hides the ledger, nothing of it is read before the passcode is given.
void SparefoldApplication::beginFirstReading() {
  if (!startsFirst()) return;
  const std::filesystem::path folder = dataFolder();
  if (WindowLock::shows(host::LedgerStore(folder), std::nullopt) != WindowLock::Shows::ledger) return;
  firstReading_ = FirstReading::begin(folder);
}

std::filesystem::path SparefoldApplication::dataFolder() const {
  return documents::SharedContainer::desktopAppDirectory(
      {.dataDirectory = dataDirectory_, .preferencesFile = preferencesFile_});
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
    window_ = std::make_unique<MainWindow>(application_.get(), dataFolder(),
                                           preferencesFile_.value_or(documents::SharedContainer::suiteFile()),
                                           std::exchange(firstReading_, std::nullopt));
  }
  return *window_;
}

}  // namespace sparefold::app
