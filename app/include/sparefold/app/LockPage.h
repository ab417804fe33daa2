#pragma once

#include <adwaita.h>

#include <chrono>
#include <functional>

#include "sparefold/app/WindowLock.h"
#include "sparefold/platform/Handles.h"

namespace sparefold::app {

// The page the window shows while the app lock is on: the passcode asked for and checked away from the
// window's thread (the Argon2id hash takes a noticeable while by design, and the window keeps drawing
// meanwhile). A wrong passcode is refused with one line, and the next one is taken only after the
// lock's wait. The typed passcode is kept no longer than its check.
class LockPage {
 public:
  // `opened` runs once the right passcode was given (`lock` then knows it).
  LockPage(WindowLock& lock, std::function<void()> opened);
  LockPage(const LockPage&) = delete;
  LockPage& operator=(const LockPage&) = delete;
  ~LockPage();

  // Puts the page in `content` (kept as it is when it is there already) with the passcode's entry focused.
  void showIn(AdwBin* content);

  // The lock file cannot be read: nothing of the ledger is shown and no passcode is taken.
  [[nodiscard]] static GtkWidget* unreadable();

 private:
  struct Check;

  void unlock();
  void checked(const Check& check, bool opens);
  void takeTries(bool taken);
  static void checkInThread(GTask* task, gpointer source, gpointer check, GCancellable* cancellable);
  static void checkDone(GObject* source, GAsyncResult* result, gpointer self);
  static void unlockAsked(GtkWidget* widget, gpointer self);
  static gboolean waited(gpointer self);

  WindowLock& lock_;
  std::function<void()> opened_;
  platform::GObjectHandle<GtkWidget> page_;  // held between the times the window shows it
  GtkWidget* passcode_;
  GtkWidget* unlockButton_;
  GtkLabel* refusal_;
  platform::GObjectHandle<GCancellable> cancellable_;  // cancelled when the page goes: a late check is dropped
  guint wait_ = 0;  // the source that takes tries again after a refusal; 0 when none is waiting
};

}  // namespace sparefold::app
