#include "sparefold/app/MainWindow.h"

#include <absl/time/clock.h>

#include <iostream>
#include <utility>

#include "sparefold/app/CheckInsPage.h"
#include "sparefold/app/DeletedDiff.h"
#include "sparefold/app/FeedbackPage.h"
#include "sparefold/app/GoalsPage.h"
#include "sparefold/app/LastChange.h"
#include "sparefold/app/LedgerPages.h"
#include "sparefold/app/LinkLanding.h"
#include "sparefold/app/LogADiffDialog.h"
#include "sparefold/app/PreferencesWindow.h"
#include "sparefold/app/RecurringPage.h"
#include "sparefold/app/ThisWeekModel.h"
#include "sparefold/app/ThisWeekPage.h"
#include "sparefold/calendar/Instant.h"
#include "sparefold/documents/LockFile.h"
#include "sparefold/documents/StateDocument.h"
#include "sparefold/documents/UndoStep.h"
#include "sparefold/documents/WidgetLedger.h"
#include "sparefold/host/FeedbackPromptFile.h"
#include "sparefold/host/LedgerStore.h"
#include "sparefold/translation/Text.h"

namespace sparefold::app {
namespace {

using translation::tr;
using translation::trc;

constexpr const char* weekPlace = "week";
constexpr const char* goalsPlace = "goals";
constexpr const char* checkInsPlace = "check-ins";
constexpr const char* recurringPlace = "recurring";
constexpr const char* historyPlace = "history";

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
  GtkWidget* logButton = gtk_button_new_with_label(tr("Log a Diff"));
  gtk_actionable_set_action_name(GTK_ACTIONABLE(logButton), "win.log-a-diff");
  gtk_widget_set_tooltip_text(logButton, tr("Log a Diff (Ctrl+N)"));
  adw_header_bar_pack_start(ADW_HEADER_BAR(bar), logButton);
  platform::GObjectHandle<GMenu> menu(g_menu_new());
  g_menu_append(menu.get(), tr("_Preferences"), "win.preferences");
  GtkWidget* menuButton = gtk_menu_button_new();
  gtk_menu_button_set_icon_name(GTK_MENU_BUTTON(menuButton), "open-menu-symbolic");
  gtk_menu_button_set_menu_model(GTK_MENU_BUTTON(menuButton), G_MENU_MODEL(menu.get()));
  gtk_widget_set_tooltip_text(menuButton, tr("Main Menu"));
  gtk_accessible_update_property(GTK_ACCESSIBLE(menuButton), GTK_ACCESSIBLE_PROPERTY_LABEL, tr("Main Menu"), -1);
  adw_header_bar_pack_end(ADW_HEADER_BAR(bar), menuButton);
  return bar;
}

void addPlace(AdwViewStack* places, GtkWidget* page, const char* name, const char* title, const char* icon) {
  AdwViewStackPage* place = adw_view_stack_add_titled(places, page, name, title);
  adw_view_stack_page_set_icon_name(place, icon);
}

// Alt+1, Alt+2 … open the places in the switcher's order from anywhere in the window, as the
// keyboard reaches the tabs of other GNOME applications.
void addPlaceKeys(GtkWindow* window, std::initializer_list<const char*> places) {
  GtkEventController* keys = gtk_shortcut_controller_new();
  gtk_shortcut_controller_set_scope(GTK_SHORTCUT_CONTROLLER(keys), GTK_SHORTCUT_SCOPE_GLOBAL);
  guint key = GDK_KEY_1;
  for (const char* place : places) {
    GtkShortcut* shortcut =
        gtk_shortcut_new(gtk_keyval_trigger_new(key++, GDK_ALT_MASK), gtk_named_action_new("win.show-place"));
    gtk_shortcut_set_arguments(shortcut, g_variant_new_string(place));
    gtk_shortcut_controller_add_shortcut(GTK_SHORTCUT_CONTROLLER(keys), shortcut);
  }
  gtk_widget_add_controller(GTK_WIDGET(window), keys);
}

void addAction(GtkWindow* window, GSimpleAction* action, GCallback activated, gpointer self) {
  g_signal_connect(action, "activate", activated, self);
  g_action_map_add_action(G_ACTION_MAP(window), G_ACTION(action));
  g_object_unref(action);
}

}  // namespace

// Light and dark follow the desktop: libadwaita's style manager does so unless told otherwise.
MainWindow::MainWindow(AdwApplication* application, std::filesystem::path folder, std::filesystem::path preferencesFile,
                       std::optional<FirstReading> firstReading)
    : folder_(std::move(folder)),
      preferencesFile_(std::move(preferencesFile)),
      calendar_(documents::WidgetLedger::systemCalendar()),
      window_(GTK_WINDOW(adw_application_window_new(GTK_APPLICATION(application)))),
      toasts_(ADW_TOAST_OVERLAY(adw_toast_overlay_new())),
      content_(ADW_BIN(adw_bin_new())),
      places_(ADW_VIEW_STACK(g_object_ref_sink(adw_view_stack_new()))),
      weekPage_(ADW_BIN(adw_bin_new())),
      goalsPage_(ADW_BIN(adw_bin_new())),
      historyPage_([this](const std::string& decisionId) { deleteDiff(decisionId); }),
      switcher_(ADW_VIEW_SWITCHER_TITLE(adw_view_switcher_title_new())),
      switcherBar_(ADW_VIEW_SWITCHER_BAR(adw_view_switcher_bar_new())),
      logADiffAction_(g_simple_action_new("log-a-diff", nullptr)),
      undoAction_(g_simple_action_new("undo", nullptr)),
      preferencesAction_(g_simple_action_new("preferences", nullptr)),
      lock_(folder_),
      lockPage_(lock_, [this] { reload(); }),
      firstReading_(std::move(firstReading)) {
  gtk_window_set_title(window_, "Sparefold");
  gtk_window_set_default_size(window_, 480, 720);
  // Room for more places later: each is a page of the stack with its title and icon in the switcher.
  addPlace(places_.get(), GTK_WIDGET(weekPage_), weekPlace, tr("This Week"), "x-office-calendar-symbolic");
  addPlace(places_.get(), GTK_WIDGET(goalsPage_), goalsPlace, tr("Goals"), "starred-symbolic");
  auto ledger = [this] { return ledgerNow(); };
  auto notice = [this](const std::string& text) { notify(text); };
  checkInsPage_ = std::make_unique<CheckInsPage>(window_, ledger, notice);
  addPlace(places_.get(), checkInsPage_->widget(), checkInsPlace, tr("Check-ins"), "alarm-symbolic");
  recurringPage_ = std::make_unique<RecurringPage>(window_, ledger, notice);
  // TRANSLATORS: the place's title in the switcher, where a narrow window gives each of the five places
  // about thirteen letters under its icon; the page itself is titled "Recurring Diffs" in full.
  addPlace(places_.get(), recurringPage_->widget(), recurringPlace, trc("a place in the switcher", "Recurring Diffs"),
           "view-refresh-symbolic");
  addPlace(places_.get(), historyPage_.widget(), historyPlace, tr("History"), "document-open-recent-symbolic");
  adw_view_switcher_title_set_stack(switcher_, places_.get());
  adw_view_switcher_title_set_title(switcher_, "Sparefold");
  // A narrow window moves the switcher from the header bar to the bottom.
  adw_view_switcher_bar_set_stack(switcherBar_, places_.get());
  g_signal_connect(switcher_, "notify::title-visible", G_CALLBACK(switcherMoved), this);
  g_signal_connect(places_.get(), "notify::visible-child", G_CALLBACK(placeShown), this);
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
  addAction(window_, g_simple_action_new("show-place", G_VARIANT_TYPE_STRING), G_CALLBACK(showPlaceActivated), this);
  addPlaceKeys(window_, {weekPlace, goalsPlace, checkInsPlace, recurringPlace, historyPlace});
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
  // The window holds the places while it is open, this the stack always: it outlives what it tells.
  g_signal_handlers_disconnect_by_data(places_.get(), this);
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
      notify(tr("Sparefold is locked: it opens there once the lock is off"));
    }
    return;
  }
  if (landing.notice) notify(*landing.notice);
  switch (landing.page) {
    case LinkLanding::Page::logADiff: logADiff(); break;
    case LinkLanding::Page::feedback: sendFeedback(); break;
    case LinkLanding::Page::goals: adw_view_stack_set_visible_child_name(places_.get(), goalsPlace); break;
    case LinkLanding::Page::thisWeek: adw_view_stack_set_visible_child_name(places_.get(), weekPlace); break;
    case LinkLanding::Page::checkIns:
      adw_view_stack_set_visible_child_name(places_.get(), checkInsPlace);
      if (!checkInsPage_->answer(*landing.checkInPlan)) notify(tr("That plan has no check-in waiting"));
      break;
  }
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
    notify(tr("Sparefold is locked: a Diff is logged once it is unlocked"));
    return;
  }
  LogADiffDialog::open(
      window_, [this] { return ledgerNow(); }, activeGoals_,
      [this] {
        reload();
        AdwToast* toast = adw_toast_new(tr("Diff logged"));
        adw_toast_set_button_label(toast, tr("Undo"));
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
// A refusal says why in the ledger's words, too long for a notice: it is shown whole, to be read.
void MainWindow::undoLastChange() {
  auto undone = LastChange::undo(ledgerNow());
  if (undone) {
    notify(tr("Undid the last change"));
    return;
  }
  GtkWidget* refusal = adw_message_dialog_new(window_, tr("Nothing was undone"), undone.error().c_str());
  adw_message_dialog_add_response(ADW_MESSAGE_DIALOG(refusal), "close", tr("Close"));
  gtk_window_present(GTK_WINDOW(refusal));
}

// As Undo, the page is left to the folder's monitor to rebuild, once the press is over.
void MainWindow::deleteDiff(const std::string& decisionId) {
  auto deleted = DeletedDiff::remove(ledgerNow(), decisionId);
  if (!deleted) {
    notify(deleted.error());
    return;
  }
  AdwToast* toast = adw_toast_new(deleted->c_str());
  adw_toast_set_button_label(toast, tr("Undo"));
  adw_toast_set_action_name(toast, "win.undo");
  adw_toast_overlay_add_toast(toasts_, toast);
}

// While another page stands in for the places (the lock page), the places stay out of reach.
void MainWindow::showPlaceActivated(GSimpleAction*, GVariant* place, gpointer self) {
  auto* window = static_cast<MainWindow*>(self);
  if (adw_bin_get_child(window->content_) != GTK_WIDGET(window->places_.get())) return;
  adw_view_stack_set_visible_child_name(window->places_.get(), g_variant_get_string(place, nullptr));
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
  auto pages = readPages();
  if (!pages) {
    showLedger(false, ThisWeekPage::unreadable(pages.error()));
    return;
  }
  planIds_ = std::move(pages->week.planIds);
  activeGoals_ = std::move(pages->week.activeGoals);
  g_simple_action_set_enabled(undoAction_, pages->undoable);
  read_ = std::move(*pages);
  stalePlaces_ = {weekPlace, goalsPlace, checkInsPlace, recurringPlace, historyPlace};
  fillShownPlace();
  showLedger(true);
}

// Only the place in view is built from a new reading; the others when they come into view. A large
// ledger then costs the window one page, not five, at every change and before its first frame.
void MainWindow::fillShownPlace() {
  if (!read_) return;
  const char* shown = adw_view_stack_get_visible_child_name(places_.get());
  if (shown == nullptr || stalePlaces_.erase(shown) == 0) return;
  const std::string_view place(shown);
  if (place == weekPlace) {
    adw_bin_set_child(weekPage_, ThisWeekPage::of(read_->week));
  } else if (place == goalsPlace) {
    adw_bin_set_child(goalsPage_, GoalsPage::of(
                                      read_->goals, [this] { return ledgerNow(); },
                                      [this](const std::string& text) { notify(text); }));
  } else if (place == checkInsPlace) {
    checkInsPage_->show(read_->checkIns);
  } else if (place == recurringPlace) {
    recurringPage_->show(read_->recurring);
  } else if (place == historyPlace) {
    historyPage_.show(std::move(read_->history));
  }
}

void MainWindow::placeShown(GObject*, GParamSpec*, gpointer self) { static_cast<MainWindow*>(self)->fillShownPlace(); }

std::expected<LedgerPages, std::string> MainWindow::readPages() {
  auto first = std::exchange(firstReading_, std::nullopt);
  auto pages = first ? first->take() : std::nullopt;
  if (pages) return std::move(*pages);
  return LedgerPages::read(folder_, Instant::fromTime(absl::Now()), calendar_);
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
