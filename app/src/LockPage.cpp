#include "sparefold/app/LockPage.h"

#include <string.h>  // NOLINT(modernize-deprecated-headers): explicit_bzero() is glibc's, declared in <string.h> only

#include <string>
#include <utility>

#include "sparefold/documents/LockFile.h"
#include "sparefold/host/AppLock.h"
#include "sparefold/translation/Text.h"

namespace sparefold::app {
namespace {

void named(GtkWidget* widget, const char* name) {
  gtk_accessible_update_property(GTK_ACCESSIBLE(widget), GTK_ACCESSIBLE_PROPERTY_LABEL, name, -1);
}

GtkWidget* lockedPage(const char* description) {
  GtkWidget* page = adw_status_page_new();
  adw_status_page_set_icon_name(ADW_STATUS_PAGE(page), "system-lock-screen-symbolic");
  adw_status_page_set_title(ADW_STATUS_PAGE(page), translation::tr("Sparefold is locked"));
  adw_status_page_set_description(ADW_STATUS_PAGE(page), description);
  named(page, translation::tr("Sparefold is locked"));
  return page;
}

}  // namespace

// One passcode on its way to the check, and the lock it is checked against. The passcode is wiped
// as soon as it was checked.
struct LockPage::Check {
  documents::LockFile lock;
  std::string passcode;

  // Copied once from the entry's own text, so no other copy is left behind.
  Check(documents::LockFile checkedLock, const char* typed) : lock(std::move(checkedLock)), passcode(typed) {}
  Check(const Check&) = delete;
  Check& operator=(const Check&) = delete;
  ~Check() { forget(); }

  void forget() {
    explicit_bzero(passcode.data(), passcode.size());
    passcode.clear();
  }
};

LockPage::LockPage(WindowLock& lock, std::function<void()> opened)
    : lock_(lock),
      opened_(std::move(opened)),
      page_(GTK_WIDGET(g_object_ref_sink(lockedPage(translation::tr("Enter your passcode to see your ledger."))))),
      passcode_(gtk_password_entry_new()),
      unlockButton_(gtk_button_new_with_label(translation::tr("Unlock"))),
      refusal_(GTK_LABEL(gtk_label_new(""))),
      cancellable_(g_cancellable_new()) {
  named(passcode_, translation::tr("Passcode"));
  g_object_set(passcode_, "placeholder-text", translation::tr("Passcode"), nullptr);
  gtk_widget_add_css_class(unlockButton_, "suggested-action");
  gtk_widget_add_css_class(unlockButton_, "pill");
  gtk_widget_set_halign(unlockButton_, GTK_ALIGN_CENTER);
  gtk_label_set_wrap(refusal_, true);
  g_signal_connect(passcode_, "activate", G_CALLBACK(unlockAsked), this);
  g_signal_connect(unlockButton_, "clicked", G_CALLBACK(unlockAsked), this);

  GtkWidget* form = gtk_box_new(GTK_ORIENTATION_VERTICAL, 18);
  gtk_box_append(GTK_BOX(form), passcode_);
  gtk_box_append(GTK_BOX(form), unlockButton_);
  gtk_box_append(GTK_BOX(form), GTK_WIDGET(refusal_));
  GtkWidget* clamp = adw_clamp_new();
  adw_clamp_set_maximum_size(ADW_CLAMP(clamp), 320);
  adw_clamp_set_child(ADW_CLAMP(clamp), form);
  adw_status_page_set_child(ADW_STATUS_PAGE(page_.get()), clamp);
}

LockPage::~LockPage() {
  g_cancellable_cancel(cancellable_.get());
  if (wait_ != 0) g_source_remove(wait_);
  g_signal_handlers_disconnect_by_data(passcode_, this);
  g_signal_handlers_disconnect_by_data(unlockButton_, this);
}

void LockPage::showIn(AdwBin* content) {
  if (adw_bin_get_child(content) != page_.get()) {
    // An earlier refusal belongs to the lock as it was; a wait still running keeps its line.
    if (wait_ == 0) gtk_label_set_text(refusal_, "");
    adw_bin_set_child(content, page_.get());
  }
  gtk_widget_grab_focus(passcode_);
}

GtkWidget* LockPage::unreadable() {
  return lockedPage(
      translation::tr("The app lock's file cannot be read, so your amounts stay hidden. Nothing was changed."));
}

void LockPage::unlock() {
  const char* typed = gtk_editable_get_text(GTK_EDITABLE(passcode_));
  if (!gtk_widget_get_sensitive(passcode_) || typed[0] == '\0') return;
  std::optional<documents::LockFile> lock = lock_.asking();
  if (!lock) {
    // The lock went off, or changed, since the page was shown: the window reads it again.
    gtk_editable_set_text(GTK_EDITABLE(passcode_), "");
    opened_();
    return;
  }
  auto* check = new Check(std::move(*lock), typed);
  gtk_editable_set_text(GTK_EDITABLE(passcode_), "");
  gtk_label_set_text(refusal_, "");
  takeTries(false);
  GTask* task = g_task_new(nullptr, cancellable_.get(), checkDone, this);
  g_task_set_task_data(task, check, [](gpointer data) { delete static_cast<Check*>(data); });
  g_task_run_in_thread(task, checkInThread);
  g_object_unref(task);
}

void LockPage::checked(const Check& check, bool opens) {
  if (opens) {
    lock_.opened(check.lock);
    takeTries(true);
    opened_();
    return;
  }
  // No count and no hint: the line is the same for every wrong passcode.
  gtk_label_set_text(refusal_, translation::tr("That passcode didn't unlock Sparefold"));
  const std::chrono::milliseconds wait = lock_.refused();
  wait_ = g_timeout_add(static_cast<guint>(wait.count()), waited, this);
}

void LockPage::takeTries(bool taken) {
  gtk_widget_set_sensitive(passcode_, taken);
  gtk_widget_set_sensitive(unlockButton_, taken);
  if (taken) gtk_widget_grab_focus(passcode_);
}

void LockPage::checkInThread(GTask* task, gpointer, gpointer data, GCancellable*) {
  auto* check = static_cast<Check*>(data);
  const bool opens = host::AppLock::opens(check->lock, check->passcode);
  check->forget();
  g_task_return_boolean(task, opens);
}

void LockPage::checkDone(GObject*, GAsyncResult* result, gpointer self) {
  GTask* task = G_TASK(result);
  // A page that has gone cancelled its checks: `self` is no more.
  if (g_cancellable_is_cancelled(g_task_get_cancellable(task))) return;
  const bool opens = g_task_propagate_boolean(task, nullptr);
  static_cast<LockPage*>(self)->checked(*static_cast<const Check*>(g_task_get_task_data(task)), opens);
}

void LockPage::unlockAsked(GtkWidget*, gpointer self) { static_cast<LockPage*>(self)->unlock(); }

gboolean LockPage::waited(gpointer self) {
  auto* page = static_cast<LockPage*>(self);
  page->wait_ = 0;
  page->takeTries(true);
  return G_SOURCE_REMOVE;
}

}  // namespace sparefold::app
