#include "sparefold/app/MainWindow.h"

#include <absl/time/clock.h>

#include <iostream>

#include "sparefold/app/FeedbackPage.h"
#include "sparefold/app/GoalsPage.h"
#include "sparefold/app/LastChange.h"
#include "sparefold/app/LedgerPages.h"
#include "sparefold/app/LinkLanding.h"
#include "sparefold/app/LogADiffDialog.h"
#include "sparefold/app/PreferencesWindow.h"
#include "sparefold/app/ThisWeekModel.h"
#include "sparefold/app/ThisWeekPage.h"
#include "sparefold/calendar/Instant.h"
#include "sparefold/documents/LockFile.h"
#include "sparefold/documents/StateDocument.h"
#include "sparefold/documents/UndoStep.h"
#include "sparefold/documents/WidgetLedger.h"
#include "sparefold/host/FeedbackPromptFile.h"
#include "sparefold/host/LedgerStore.h"

namespace sparefold::app {
namespace {

constexpr const char* weekPlace = "week";
constexpr const char* goalsPlace = "goals";

// The files whose change changes what the window shows: the ledger, the lock that hides it, and the
// step Undo takes back (it is renamed into place after the ledger it undoes).
bool namesShownDocument(GFile* file) {
  if (file == nullptr) return false;
  platform::GTextHandle name(g_file_get_basename(file));
  if (!name) return false;
  const std::string_view named(name.get());
  return named == documents::StateDocument::fileName || named == documents::LockFile::fileName ||
         named == documents::UndoStep::fileName;
}

GtkWidget* headerBar(AdwViewSwitcherTitle* switcher) {
  GtkWidget* bar = adw_header_bar_new();
  adw_header_bar_set_title_widget(ADW_HEADER_BAR(bar), GTK_WIDGET(switcher));
  GtkWidget* logButton = gtk_button_new_with_label("Log a Diff");
  gtk_actionable_set_action_name(GTK_ACTIONABLE(logButton), "win.log-a-diff");
  gtk_widget_set_tooltip_text(logButton, "Log a Diff (Ctrl+N)");
  adw_header_bar_pack_start(ADW_HEADER_BAR(bar), logButton);
  platform::GObjectHandle<GMenu> menu(g_menu_new());
  g_menu_append(menu.get(), "_Preferences", "win.preferences");
  GtkWidget* menuButton = gtk_menu_button_new();
  gtk_menu_button_set_icon_name(GTK_MENU_BUTTON(menuButton), "open-menu-symbolic");
  gtk_menu_button_set_menu_model(GTK_MENU_BUTTON(menuButton), G_MENU_MODEL(menu.get()));
  gtk_widget_set_tooltip_text(menuButton, "Main Menu");
  gtk_accessible_update_property(GTK_ACCESSIBLE(menuButton), GTK_ACCESSIBLE_PROPERTY_LABEL, "Main Menu", -1);
  adw_header_bar_pack_end(ADW_HEADER_BAR(bar), menuButton);
  return bar;
}

void addPlace(AdwViewStack* places, AdwBin* page, const char* name, const char* title, const char* icon) {
  AdwViewStackPage* place = adw_view_stack_add_titled(places, GTK_WIDGET(page), name, title);
  adw_view_stack_page_set_icon_name(place, icon);
}

void addAction(GtkWindow* window, GSimpleAction* action, GCallback activated, gpointer self) {
  g_signal_connect(action, "activate", activated, self);
  g_action_map_add_action(G_ACTION_MAP(window), G_ACTION(action));
  g_object_unref(action);
}

void focusOnMap(GtkWidget* row, gpointer) {
  g_signal_handlers_disconnect_by_func(row, reinterpret_cast<gpointer>(focusOnMap), nullptr);
  gtk_widget_grab_focus(row);
}

// A row not yet on screen takes the focus once it is, so the scrolled page can bring it into view.
void focusWhenMapped(GtkWidget* row) {
  if (gtk_widget_get_mapped(row)) {
    gtk_widget_grab_focus(row);
    return;
  }
  g_signal_connect(row, "map", G_CALLBACK(focusOnMap), nullptr);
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
      places_(ADW_VIEW_STACK(g_object_ref_sink(adw_view_stack_new()))),
      weekPage_(ADW_BIN(adw_bin_new())),
      goalsPage_(ADW_BIN(adw_bin_new())),
      switcher_(ADW_VIEW_SWITCHER_TITLE(adw_view_switcher_title_new())),
      switcherBar_(ADW_VIEW_SWITCHER_BAR(adw_view_switcher_bar_new())),
      logADiffAction_(g_simple_action_new("log-a-diff", nullptr)),
      undoAction_(g_simple_action_new("undo", nullptr)),
      preferencesAction_(g_simple_action_new("preferences", nullptr)),
      lock_(folder_),
      lockPage_(lock_, [this] { reload(); }) {
  gtk_window_set_title(window_, "Sparefold");
  gtk_window_set_default_size(window_, 480, 720);
  // Room for more places later: each is a page of the stack with its title and icon in the switcher.
  addPlace(places_.get(), weekPage_, weekPlace, "This Week", "x-office-calendar-symbolic");
  addPlace(places_.get(), goalsPage_, goalsPlace, "Goals", "starred-symbolic");
  adw_view_switcher_title_set_stack(switcher_, places_.get());
  adw_view_switcher_title_set_title(switcher_, "Sparefold");
  // A narrow window moves the switcher from the header bar to the bottom.
  adw_view_switcher_bar_set_stack(switcherBar_, places_.get());
  g_signal_connect(switcher_, "notify::title-visible", G_CALLBACK(switcherMoved), this);
  GtkWidget* layout = gtk_box_new(GTK_ORIENTATION_VERTICAL, 0);
  gtk_box_append(GTK_BOX(layout), headerBar(switcher_));
  gtk_widget_set_vexpand(GTK_WIDGET(content_), true);
  gtk_box_append(GTK_BOX(layout), GTK_WIDGET(content_));
  gtk_box_append(GTK_BOX(layout), GTK_WIDGET(switcherBar_));
  adw_toast_overlay_set_child(toasts_, layout);
  adw_application_window_set_content(ADW_APPLICATION_WINDOW(window_), GTK_WIDGET(toasts_));

  g_object_add_weak_pointer(G_OBJECT(window_), reinterpret_cast<gpointer*>(&window_));
  addAction(window_, logADiffAction_, G_CALLBACK(logADiffActivated), this);
  addAction(window_, undoAction_, G_CALLBACK(undoActivated), this);
  addAction(window_, preferencesAction_, G_CALLBACK(preferencesActivated), this);
  static constexpr const char* logAccels[] = {"<Control>n", nullptr};
  gtk_application_set_accels_for_action(GTK_APPLICATION(application), "win.log-a-diff", logAccels);
  static constexpr const char* preferencesAccels[] = {"<Control>comma", nullptr};
  gtk_application_set_accels_for_action(GTK_APPLICATION(application), "win.preferences", preferencesAccels);

  // Without a monitor (no inotify left) the window still shows the ledger as it was when opened.
  platform::GObjectHandle<GFile> directory(g_file_new_for_path(folder_.c_str()));
  monitor_.reset(g_file_monitor_directory(directory.get(), G_FILE_MONITOR_WATCH_MOVES, nullptr, nullptr));
  if (monitor_) g_signal_connect(monitor_.get(), "changed", G_CALLBACK(folderChanged), this);
  reload();
}

MainWindow::~MainWindow() {
  if (monitor_) g_signal_handlers_disconnect_by_data(monitor_.get(), this);
  if (preferences_ != nullptr)
    g_object_remove_weak_pointer(G_OBJECT(preferences_), reinterpret_cast<gpointer*>(&preferences_));
  if (window_ == nullptr) return;
  g_signal_handlers_disconnect_by_data(switcher_, this);
  g_object_remove_weak_pointer(G_OBJECT(window_), reinterpret_cast<gpointer*>(&window_));
}

void MainWindow::present() { gtk_window_present(window_); }

void MainWindow::open(std::string_view link) {
  present();
  const LinkLanding landing = LinkLanding::of(link, planIds_);
  // While the lock hides the ledger, not even whether a plan exists is shown.
  if (lock_.follow() != WindowLock::Shows::ledger) {
    if (landing.page == LinkLanding::Page::logADiff || landing.page == LinkLanding::Page::feedback) {
      notify("Sparefold is locked: it opens there once the lock is off");
    }
    return;
  }
  if (landing.notice) notify(*landing.notice);
  switch (landing.page) {
    case LinkLanding::Page::logADiff: logADiff(); break;
    case LinkLanding::Page::feedback: sendFeedback(); break;
    case LinkLanding::Page::goals: adw_view_stack_set_visible_child_name(places_.get(), goalsPlace); break;
    case LinkLanding::Page::thisWeek:
      adw_view_stack_set_visible_child_name(places_.get(), weekPlace);
      if (landing.checkInPlan) focusCheckIn(*landing.checkInPlan);
      break;
  }
}

void MainWindow::focusCheckIn(const std::string& planId) {
  GtkWidget* page = adw_bin_get_child(weekPage_);
  GtkWidget* row = page != nullptr ? ThisWeekPage::checkInRow(page, planId) : nullptr;
  if (row == nullptr) {
    notify("That plan has no check-in waiting");
    return;
  }
  // The link names this row: show where the focus is, as after a key press.
  gtk_window_set_focus_visible(window_, true);
  focusWhenMapped(row);
}

void MainWindow::sendFeedback() {
  const host::LedgerStore store(folder_);
  auto noted = host::FeedbackPromptFile(store).recordLinkOpened(Instant::fromTime(absl::Now()));
  if (!noted) std::cerr << "sparefold-app: " << noted.error().message << '\n';
  FeedbackPage::open(window_);
}

LogADiffForm::Ledger MainWindow::ledgerNow() const {
  return {.folder = folder_,
          .preferencesFile = preferencesFile_,
          .now = Instant::fromTime(absl::Now()),
          .calendar = calendar_,
          .unlockedWith = lock_.unlockedWith()};
}

void MainWindow::logADiff() {
  if (lock_.follow() != WindowLock::Shows::ledger) {
    notify("Sparefold is locked: a Diff is logged once it is unlocked");
    return;
  }
  LogADiffDialog::open(
      window_, [this] { return ledgerNow(); }, activeGoals_,
      [this] {
        reload();
        AdwToast* toast = adw_toast_new("Diff logged");
        adw_toast_set_button_label(toast, "Undo");
        adw_toast_set_action_name(toast, "win.undo");
        adw_toast_overlay_add_toast(toasts_, toast);
      });
}

void MainWindow::preferencesActivated(GSimpleAction*, GVariant*, gpointer self) {
  auto* window = static_cast<MainWindow*>(self);
  if (window->preferences_ != nullptr) {
    gtk_window_present(window->preferences_);
    return;
  }
  window->preferences_ = PreferencesWindow::open(window->window_, [window] { return window->ledgerNow(); });
  g_object_add_weak_pointer(G_OBJECT(window->preferences_), reinterpret_cast<gpointer*>(&window->preferences_));
}

void MainWindow::logADiffActivated(GSimpleAction*, GVariant*, gpointer self) {
  static_cast<MainWindow*>(self)->logADiff();
}

// The page is not rebuilt here: the Undo button pressed is on it, and rebuilding it under the press
// takes the button away while it is still being activated. The ledger put back reaches the folder's
// monitor, which reloads the page once the press is over.
void MainWindow::undoLastChange() {
  auto undone = LastChange::undo(ledgerNow());
  notify(undone ? "Restored the ledger as it was before the last change" : undone.error());
}

void MainWindow::undoActivated(GSimpleAction*, GVariant*, gpointer self) {
  static_cast<MainWindow*>(self)->undoLastChange();
}

void MainWindow::folderChanged(GFileMonitor*, GFile* file, GFile* otherFile, GFileMonitorEvent, gpointer self) {
  // A document written atomically arrives by a rename into place; one written in place, by changes.
  if (namesShownDocument(file) || namesShownDocument(otherFile)) static_cast<MainWindow*>(self)->reload();
}

void MainWindow::reload() {
  const WindowLock::Shows shows = lock_.follow();
  g_simple_action_set_enabled(logADiffAction_, shows == WindowLock::Shows::ledger);
  g_simple_action_set_enabled(preferencesAction_, shows == WindowLock::Shows::ledger);
  // The Preferences follow the documents as the pages do, and go once the lock hides the ledger.
  if (preferences_ != nullptr) {
    if (shows == WindowLock::Shows::ledger) {
      PreferencesWindow::refreshIn(preferences_);
    } else {
      gtk_window_destroy(preferences_);
    }
  }
  g_simple_action_set_enabled(undoAction_, false);
  if (shows != WindowLock::Shows::ledger) {
    planIds_.clear();
    activeGoals_.clear();
    if (shows == WindowLock::Shows::passcodeAsked) {
      showLedger(false);
      lockPage_.showIn(content_);
    } else {
      showLedger(false, LockPage::unreadable());
    }
    return;
  }
  auto pages = LedgerPages::read(folder_, Instant::fromTime(absl::Now()), calendar_);
  if (!pages) {
    showLedger(false, ThisWeekPage::unreadable(pages.error()));
    return;
  }
  planIds_ = std::move(pages->week.planIds);
  activeGoals_ = std::move(pages->week.activeGoals);
  g_simple_action_set_enabled(undoAction_, pages->undoable);
  adw_bin_set_child(weekPage_, ThisWeekPage::of(pages->week));
  adw_bin_set_child(goalsPage_, GoalsPage::of(pages->goals));
  showLedger(true);
}

void MainWindow::showLedger(bool shown, GtkWidget* page) {
  adw_view_switcher_title_set_view_switcher_enabled(switcher_, shown);
  if (shown) {
    adw_bin_set_child(content_, GTK_WIDGET(places_.get()));
  } else if (page != nullptr) {
    adw_bin_set_child(content_, page);
  }
  switcherMoved(nullptr, nullptr, this);
}

// The bottom bar holds the switcher when the header bar has no room for it, and never when the page
// shown stands in for the places.
void MainWindow::switcherMoved(GObject*, GParamSpec*, gpointer self) {
  auto* window = static_cast<MainWindow*>(self);
  adw_view_switcher_bar_set_reveal(window->switcherBar_,
                                   adw_view_switcher_title_get_view_switcher_enabled(window->switcher_) &&
                                       adw_view_switcher_title_get_title_visible(window->switcher_));
}

void MainWindow::notify(const std::string& text) { adw_toast_overlay_add_toast(toasts_, adw_toast_new(text.c_str())); }

}  // namespace sparefold::app
