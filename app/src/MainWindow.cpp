#include "sparefold/app/MainWindow.h"

#include <absl/time/clock.h>

#include "sparefold/app/LinkLanding.h"
#include "sparefold/app/LogADiffDialog.h"
#include "sparefold/app/ThisWeekModel.h"
#include "sparefold/app/ThisWeekPage.h"
#include "sparefold/calendar/Instant.h"
#include "sparefold/documents/LockFile.h"
#include "sparefold/documents/StateDocument.h"
#include "sparefold/documents/WidgetLedger.h"

namespace sparefold::app {
namespace {

// The files whose change changes what the window shows: the ledger, and the lock that hides it.
bool namesShownDocument(GFile* file) {
  if (file == nullptr) return false;
  platform::GTextHandle name(g_file_get_basename(file));
  if (!name) return false;
  const std::string_view named(name.get());
  return named == documents::StateDocument::fileName || named == documents::LockFile::fileName;
}

GtkWidget* headerBar() {
  GtkWidget* bar = adw_header_bar_new();
  adw_header_bar_set_title_widget(ADW_HEADER_BAR(bar), adw_window_title_new("This Week", nullptr));
  GtkWidget* logButton = gtk_button_new_with_label("Log a Diff");
  gtk_actionable_set_action_name(GTK_ACTIONABLE(logButton), "win.log-a-diff");
  gtk_widget_set_tooltip_text(logButton, "Log a Diff (Ctrl+N)");
  adw_header_bar_pack_start(ADW_HEADER_BAR(bar), logButton);
  return bar;
}

}  // namespace

// Light and dark follow the desktop: libadwaita's style manager does so unless told otherwise.
MainWindow::MainWindow(AdwApplication* application, std::filesystem::path folder, std::filesystem::path preferencesFile)
    : folder_(std::move(folder)),
      preferencesFile_(std::move(preferencesFile)),
      calendar_(documents::WidgetLedger::systemCalendar()),
      window_(GTK_WINDOW(adw_application_window_new(GTK_APPLICATION(application)))),
      toasts_(ADW_TOAST_OVERLAY(adw_toast_overlay_new())),
      content_(ADW_BIN(adw_bin_new())),
      logADiffAction_(g_simple_action_new("log-a-diff", nullptr)),
      lock_(folder_),
      lockPage_(lock_, [this] { reload(); }) {
  gtk_window_set_title(window_, "Sparefold");
  gtk_window_set_default_size(window_, 480, 720);
  GtkWidget* layout = gtk_box_new(GTK_ORIENTATION_VERTICAL, 0);
  gtk_box_append(GTK_BOX(layout), headerBar());
  gtk_widget_set_vexpand(GTK_WIDGET(content_), true);
  gtk_box_append(GTK_BOX(layout), GTK_WIDGET(content_));
  adw_toast_overlay_set_child(toasts_, layout);
  adw_application_window_set_content(ADW_APPLICATION_WINDOW(window_), GTK_WIDGET(toasts_));

  g_object_add_weak_pointer(G_OBJECT(window_), reinterpret_cast<gpointer*>(&window_));
  g_signal_connect(logADiffAction_, "activate", G_CALLBACK(logADiffActivated), this);
  g_action_map_add_action(G_ACTION_MAP(window_), G_ACTION(logADiffAction_));
  g_object_unref(logADiffAction_);
  static constexpr const char* logAccels[] = {"<Control>n", nullptr};
  gtk_application_set_accels_for_action(GTK_APPLICATION(application), "win.log-a-diff", logAccels);

  // Without a monitor (no inotify left) the window still shows the ledger as it was when opened.
  platform::GObjectHandle<GFile> directory(g_file_new_for_path(folder_.c_str()));
  monitor_.reset(g_file_monitor_directory(directory.get(), G_FILE_MONITOR_WATCH_MOVES, nullptr, nullptr));
  if (monitor_) g_signal_connect(monitor_.get(), "changed", G_CALLBACK(folderChanged), this);
  reload();
}

MainWindow::~MainWindow() {
  if (monitor_) g_signal_handlers_disconnect_by_data(monitor_.get(), this);
  if (window_ != nullptr) g_object_remove_weak_pointer(G_OBJECT(window_), reinterpret_cast<gpointer*>(&window_));
}

void MainWindow::present() { gtk_window_present(window_); }

void MainWindow::open(std::string_view link) {
  LinkLanding landing = LinkLanding::of(link, planIds_);
  if (landing.notice) notify(*landing.notice);
  present();
  if (landing.route && landing.route->value() == LinkLanding::Route::Case::addDecision) logADiff();
}

void MainWindow::logADiff() {
  if (lock_.follow() != WindowLock::Shows::ledger) {
    notify("Sparefold is locked: a Diff is logged once it is unlocked");
    return;
  }
  LogADiffDialog::open(
      window_,
      [this] {
        return LogADiffForm::Ledger{.folder = folder_,
                                    .preferencesFile = preferencesFile_,
                                    .now = Instant::fromTime(absl::Now()),
                                    .calendar = calendar_,
                                    .unlockedWith = lock_.unlockedWith()};
      },
      activeGoals_, [this] { reload(); });
}

void MainWindow::logADiffActivated(GSimpleAction*, GVariant*, gpointer self) {
  static_cast<MainWindow*>(self)->logADiff();
}

void MainWindow::folderChanged(GFileMonitor*, GFile* file, GFile* otherFile, GFileMonitorEvent, gpointer self) {
  // A document written atomically arrives by a rename into place; one written in place, by changes.
  if (namesShownDocument(file) || namesShownDocument(otherFile)) static_cast<MainWindow*>(self)->reload();
}

void MainWindow::reload() {
  const WindowLock::Shows shows = lock_.follow();
  g_simple_action_set_enabled(logADiffAction_, shows == WindowLock::Shows::ledger);
  if (shows != WindowLock::Shows::ledger) {
    planIds_.clear();
    activeGoals_.clear();
    if (shows == WindowLock::Shows::passcodeAsked) {
      lockPage_.showIn(content_);
    } else {
      adw_bin_set_child(content_, LockPage::unreadable());
    }
    return;
  }
  auto model = ThisWeekModel::read(folder_, Instant::fromTime(absl::Now()), calendar_);
  if (!model) {
    adw_bin_set_child(content_, ThisWeekPage::unreadable(model.error()));
    return;
  }
  planIds_ = std::move(model->planIds);
  activeGoals_ = std::move(model->activeGoals);
  adw_bin_set_child(content_, ThisWeekPage::of(*model));
}

void MainWindow::notify(const std::string& text) { adw_toast_overlay_add_toast(toasts_, adw_toast_new(text.c_str())); }

}  // namespace sparefold::app
