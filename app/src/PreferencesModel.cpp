/*
 * Reads the preferences window's values and carries out its changes, with no widget of its own.
 * Each public function takes a ledger and runs its work through inSession(), which opens a host
 * session for that one call, so nothing is kept between calls. Failures come back as a FieldError:
 * fieldError() finds the field a message is shown beside and strips the message's prefix, and
 * notWritten() and newPasscodeError() build on it. The text size and countdown go through
 * writeKey() to the preferences file; the lock, reminders, currency and sync folder go to their
 * host classes.
 */
#include "sparefold/app/PreferencesModel.h"

#include <array>
#include <sstream>
#include <utility>

#include "sparefold/app/LedgerSession.h"
#include "sparefold/documents/preferences/PreferenceKeys.h"
#include "sparefold/documents/preferences/PreferencesSuite.h"
#include "sparefold/documents/preferences/ShowCountdownPreferenceStorage.h"
#include "sparefold/host/AppLockChange.h"
#include "sparefold/host/PreferencesFile.h"
#include "sparefold/host/ReminderSettings.h"
#include "sparefold/host/SyncFolderChoice.h"
#include "sparefold/json/CaseNames.h"
#include "sparefold/translation/Text.h"

namespace sparefold::app {
namespace {

using FieldError = PreferencesModel::FieldError;

// The domain's errors read "FIELD: what is wrong"; each names the field of the window it is shown
// beside: `field` for any the host names `hostField`, `otherwise` for the rest.
struct FieldName {
  std::string_view hostField;
  std::string_view field;
};

// An error that carries a field uses it and its own problem text. Otherwise the message is cut at
// its first ": ": with setReminders()'s table, "--at: not a time" gives the name "--at", which
// maps to timeField, and the problem "not a time". A name the table lacks goes to `otherwise`,
// still without its prefix.
template <std::size_t size>
FieldError fieldError(const host::CommandError& error, const std::array<FieldName, size>& names,
                      std::string_view otherwise) {
  const std::size_t colon = error.message.find(": ");
  // With neither a field nor a ": " there is nothing to cut, so the whole message is kept. This
  // return also keeps npos out of the `colon + 2` below.
  if (error.field.empty() && colon == std::string::npos)
    return {.field = std::string(otherwise), .problem = error.message};
  const std::string_view named =
      error.field.empty() ? std::string_view(error.message).substr(0, colon) : std::string_view(error.field);
  std::string problem = error.field.empty() ? error.message.substr(colon + 2) : error.problem;
  for (const FieldName& name : names) {
    if (name.hostField == named) return {.field = std::string(name.field), .problem = std::move(problem)};
  }
  return {.field = std::string(otherwise), .problem = std::move(problem)};
}

// With an empty table no name can match, so the message loses its prefix and lands beside `field`
// whatever the host named. It serves failed reads as well as failed writes.
FieldError notWritten(const host::CommandError& error, std::string_view field) {
  return fieldError(error, std::array<FieldName, 0>{}, field);
}

// A new passcode's refusal: typed twice differently is the second entry's, the lock's passcode not
// given is the current one's, any other the new one's.
FieldError newPasscodeError(const host::CommandError& error) {
  FieldError refused = notWritten(error, PreferencesModel::newPasscodeField);
  // The cases are told apart by their translated text, so the host's problem has to equal tr() of
  // the same constant to the letter; any difference leaves the refusal beside the new passcode.
  if (refused.problem == translation::tr(host::AppLockChange::differentEntries))
    refused.field = PreferencesModel::againField;
  if (refused.problem == translation::tr(host::AppLockChange::notThePasscode))
    refused.field = PreferencesModel::passcodeField;
  return refused;
}

// Runs `change` in the session a change of the window runs in; `field` is where a refusal to open it
// (the lock, the currency file) is shown.
template <class Change>
auto inSession(const PreferencesModel::Ledger& ledger, std::string_view field, Change change)
    -> decltype(change(std::declval<host::HostSession&>())) {
  std::ostringstream answer;  // the window has nothing to print
  // The session lives until this function returns, and `answer`, declared before it, is destroyed
  // after it. What `change` returns must therefore hold nothing that points into the session.
  auto session = LedgerSession::open(ledger, answer);
  if (!session) return std::unexpected(notWritten(session.error(), field));
  return change(*session);
}

std::expected<void, FieldError> writeKey(const PreferencesModel::Ledger& ledger, std::string_view field,
                                         documents::PreferencesSuite::Entry entry) {
  return inSession(ledger, field, [&](host::HostSession& session) -> std::expected<void, FieldError> {
    auto written = host::PreferencesFile::update(session.preferencesFile, std::span(&entry, 1), false);
    if (!written) return std::unexpected(notWritten(written.error(), field));
    return {};
  });
}

}  // namespace

std::expected<PreferencesModel::Shown, FieldError> PreferencesModel::read(const Ledger& ledger) {
  return inSession(ledger, "ledger", [&](host::HostSession& session) -> std::expected<Shown, FieldError> {
    // A preferences file that fails to load counts as a default-made suite, so the text size and
    // countdown get what their loaders give for one; a failure of the lock, reminder or sync
    // folder below ends the read instead.
    const documents::PreferencesSuite suite =
        documents::PreferencesSuite::load(session.preferencesFile).value_or(documents::PreferencesSuite{});
    auto lockOn = host::AppLockChange::isOn(session);
    if (!lockOn) return std::unexpected(notWritten(lockOn.error(), "ledger"));
    // Two layers: the outer result fails when the reminder can't be read, and the optional inside
    // is empty when none is stored. None stored shows as off, with defaultEveryNDays and
    // defaultTime filled in, so the controls still have a value.
    auto reminder = host::ReminderSettings::stored(session);
    if (!reminder) return std::unexpected(notWritten(reminder.error(), "ledger"));
    auto syncFolder = host::SyncFolderChoice::joined(session);
    if (!syncFolder) return std::unexpected(notWritten(syncFolder.error(), "ledger"));
    return Shown{
        .textSize = documents::loadTextSizePreference(suite),
        .showCountdown = documents::ShowCountdownPreferenceStorage::load(suite),
        .lockOn = *lockOn,
        .remindersOn = *reminder && (*reminder)->enabled(),
        .everyNDays = *reminder ? (*reminder)->everyNDays() : host::ReminderSettings::defaultEveryNDays,
        .reminderTime = host::ReminderSettings::timeText(*reminder ? (*reminder)->timeOfDay()
                                                                   : host::ReminderSettings::defaultTime),
        .notificationsScheduled = host::ReminderSettings::scheduled(session),
        .currency = session.money.currencyCode(),
        .syncFolder = *syncFolder,
    };
  });
}

std::expected<void, FieldError> PreferencesModel::setTextSize(const Ledger& ledger,
                                                              documents::TextSizePreference size) {
  return writeKey(ledger, textSizeField, {documents::PreferenceKeys::textSizePreference, std::string(caseName(size))});
}

std::expected<void, FieldError> PreferencesModel::setShowCountdown(const Ledger& ledger, bool shown) {
  return writeKey(ledger, countdownField, {documents::PreferenceKeys::showCountdownPreference, shown});
}

std::expected<void, FieldError> PreferencesModel::turnLockOn(const Ledger& ledger, std::string_view passcode,
                                                             std::string_view again) {
  return inSession(ledger, newPasscodeField, [&](host::HostSession& session) -> std::expected<void, FieldError> {
    auto on = host::AppLockChange::turnOn(session, passcode, again, true);
    if (!on) return std::unexpected(newPasscodeError(on.error()));
    return {};
  });
}

std::expected<void, FieldError> PreferencesModel::turnLockOff(const Ledger& ledger, std::string_view passcode) {
  return inSession(ledger, passcodeField, [&](host::HostSession& session) -> std::expected<void, FieldError> {
    auto off = host::AppLockChange::turnOff(session, passcode);
    if (!off) return std::unexpected(notWritten(off.error(), passcodeField));
    return {};
  });
}

std::expected<void, FieldError> PreferencesModel::changePasscode(const Ledger& ledger, std::string_view current,
                                                                 std::string_view passcode, std::string_view again) {
  // Refusals to open go to the current passcode's field, and newPasscodeError() spreads the rest:
  // entries that differ go to againField, a wrong current passcode to passcodeField, the others to
  // newPasscodeField.
  return inSession(ledger, passcodeField, [&](host::HostSession& session) -> std::expected<void, FieldError> {
    auto changed = host::AppLockChange::changePasscode(session, current, passcode, again);
    if (!changed) return std::unexpected(newPasscodeError(changed.error()));
    return {};
  });
}

std::expected<PreferencesModel::RemindersChanged, FieldError> PreferencesModel::setReminders(const Ledger& ledger,
                                                                                             bool enabled,
                                                                                             std::int64_t everyNDays,
                                                                                             std::string_view time) {
  static constexpr std::array<FieldName, 2> names{{{"--every", everyField}, {"--at", timeField}}};
  return inSession(ledger, everyField, [&](host::HostSession& session) -> std::expected<RemindersChanged, FieldError> {
    // The time is read before anything is changed, so a text that is no time leaves the stored
    // reminder as it was. Passing "--at" lets the refusal be matched in `names`.
    auto at = host::ReminderSettings::readTime("--at", time);
    if (!at) return std::unexpected(fieldError(at.error(), names, everyField));
    auto changed = host::ReminderSettings::change(session, enabled, everyNDays, *at);
    if (!changed) return std::unexpected(fieldError(changed.error(), names, everyField));
    // Timers that could not be set are no failure of the change: the result is still a success,
    // with the timers' refusal in notScheduled for the window to show beside the notifications
    // switch.
    RemindersChanged shown{.schedule = changed->schedule, .notScheduled = std::nullopt};
    if (!changed->timers) shown.notScheduled = notWritten(changed->timers.error(), notificationsField);
    return shown;
  });
}

std::expected<void, FieldError> PreferencesModel::scheduleNotifications(const Ledger& ledger, bool scheduled) {
  return inSession(ledger, notificationsField, [&](host::HostSession& session) -> std::expected<void, FieldError> {
    auto outcome = scheduled ? host::ReminderSettings::schedule(session) : host::ReminderSettings::scheduleOff(session);
    if (!outcome) return std::unexpected(notWritten(outcome.error(), notificationsField));
    return {};
  });
}

std::expected<host::CurrencyChange::Preview, FieldError> PreferencesModel::previewCurrency(const Ledger& ledger,
                                                                                           std::string_view code) {
  return inSession(ledger, currencyField,
                   [&](host::HostSession& session) -> std::expected<host::CurrencyChange::Preview, FieldError> {
                     auto preview = host::CurrencyChange::preview(session, code);
                     if (!preview) return std::unexpected(notWritten(preview.error(), currencyField));
                     // Moved out as a value, since the session ends with this call;
                     // changeCurrency() later opens a session of its own and hands the preview it
                     // is given to apply().
                     return std::move(*preview);
                   });
}

std::expected<void, FieldError> PreferencesModel::changeCurrency(const Ledger& ledger,
                                                                 const host::CurrencyChange::Preview& preview) {
  return inSession(ledger, currencyField, [&](host::HostSession& session) -> std::expected<void, FieldError> {
    auto changed = host::CurrencyChange::apply(session, preview);
    if (!changed) return std::unexpected(notWritten(changed.error(), currencyField));
    return {};
  });
}

std::expected<void, FieldError> PreferencesModel::chooseSyncFolder(const Ledger& ledger,
                                                                   std::optional<std::string_view> folder) {
  return inSession(ledger, syncFolderField, [&](host::HostSession& session) -> std::expected<void, FieldError> {
    // No folder and an empty one differ: nullopt passes through to choose() as no path, which is
    // how the window leaves the shared folder, while an empty text is refused before it can become
    // an empty path.
    if (folder && folder->empty()) {
      return std::unexpected(
          FieldError{.field = std::string(syncFolderField), .problem = translation::tr("no folder was given")});
    }
    std::optional<std::filesystem::path> path;
    if (folder) path = std::filesystem::path(*folder);
    auto chosen = host::SyncFolderChoice::choose(session, path);
    // The refusal names the folder as typed; beside its field, the reason alone says it.
    if (!chosen) return std::unexpected(notWritten(chosen.error(), syncFolderField));
    return {};
  });
}

}  // namespace sparefold::app
