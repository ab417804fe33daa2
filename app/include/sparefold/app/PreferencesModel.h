#pragma once

#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <string_view>

#include "sparefold/app/LogADiffForm.h"
#include "sparefold/documents/preferences/TextSizePreference.h"
#include "sparefold/host/CurrencyChange.h"
#include "sparefold/reminders/ReminderSchedule.h"

namespace sparefold::app {

// What the Preferences window shows and changes, without a display. Every change goes through the
// step `sparefold` takes for it (the suite's keys, the lock, the reminder and the notifications, the
// currency), and is refused with nothing written while the lock hides the ledger from the window.
struct PreferencesModel {
  using FieldError = LogADiffForm::FieldError;
  using Ledger = LogADiffForm::Ledger;

  // The settings as they stand.
  struct Shown {
    documents::TextSizePreference textSize = documents::TextSizePreference::standard;
    bool showCountdown = true;
    bool lockOn = false;
    bool remindersOn = false;
    std::int64_t everyNDays = 0;
    std::string reminderTime;  // "HH:MM"
    bool notificationsScheduled = false;
    std::string currency;                   // the ledger's currency code
    std::optional<std::string> syncFolder;  // the shared folder joined, if any
  };

  // The fields an error is shown beside.
  static constexpr std::string_view textSizeField = "textSize";
  static constexpr std::string_view countdownField = "countdown";
  static constexpr std::string_view passcodeField = "passcode";  // the lock's passcode as it is
  static constexpr std::string_view newPasscodeField = "newPasscode";
  static constexpr std::string_view againField = "again";  // the new passcode typed a second time
  static constexpr std::string_view everyField = "every";
  static constexpr std::string_view timeField = "time";
  static constexpr std::string_view notificationsField = "notifications";
  static constexpr std::string_view currencyField = "currency";
  static constexpr std::string_view syncFolderField = "syncFolder";

  [[nodiscard]] static std::expected<Shown, FieldError> read(const Ledger& ledger);

  // The widgets' text size and countdown, in the suite the companions read.
  [[nodiscard]] static std::expected<void, FieldError> setTextSize(const Ledger& ledger,
                                                                   documents::TextSizePreference size);
  [[nodiscard]] static std::expected<void, FieldError> setShowCountdown(const Ledger& ledger, bool shown);

  // The lock turned on locks the application at once: the window asks for the passcode and the
  // widgets hide amounts.
  [[nodiscard]] static std::expected<void, FieldError> turnLockOn(const Ledger& ledger, std::string_view passcode,
                                                                  std::string_view again);
  [[nodiscard]] static std::expected<void, FieldError> turnLockOff(const Ledger& ledger, std::string_view passcode);
  [[nodiscard]] static std::expected<void, FieldError> changePasscode(const Ledger& ledger, std::string_view current,
                                                                      std::string_view passcode,
                                                                      std::string_view again);

  // The reminder to log a Diff, every `everyNDays` days after the last one at `time` ("HH:MM"), then the
  // notifications scheduled again. The reminder is kept even when they cannot be (`notificationsField`).
  struct RemindersChanged {
    ReminderSchedule schedule;
    std::optional<FieldError> notScheduled;
  };
  [[nodiscard]] static std::expected<RemindersChanged, FieldError> setReminders(const Ledger& ledger, bool enabled,
                                                                                std::int64_t everyNDays,
                                                                                std::string_view time);
  // The notifications scheduled as the user's timers (following the ledger from then on), or all removed.
  [[nodiscard]] static std::expected<void, FieldError> scheduleNotifications(const Ledger& ledger, bool scheduled);

  // What keeping the ledger in `code` would drop or leave alone, for the user to confirm; refused
  // beside the currency when `code` is none or an amount is too large for its minor unit.
  [[nodiscard]] static std::expected<host::CurrencyChange::Preview, FieldError> previewCurrency(const Ledger& ledger,
                                                                                                std::string_view code);
  [[nodiscard]] static std::expected<void, FieldError> changeCurrency(const Ledger& ledger,
                                                                      const host::CurrencyChange::Preview& preview);

  // Joins the folder a sync engine keeps in step between the user's machines (typed or chosen as
  // `folder`), or leaves the one joined when none is given.
  [[nodiscard]] static std::expected<void, FieldError> chooseSyncFolder(const Ledger& ledger,
                                                                        std::optional<std::string_view> folder);
};

}  // namespace sparefold::app
