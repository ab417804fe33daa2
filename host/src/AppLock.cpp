/*
 * Reads the lock file kept in the ledger's folder and decides from it whether a passcode must be
 * given. Admission reads the file, looks at its status, and only then prompts and checks the
 * answer against the stored hash. A missing file counts as no lock, while one that cannot be read
 * or parsed is an error, so a damaged file does not open the ledger.
 */
#include "sparefold/host/AppLock.h"

#include <algorithm>
#include <system_error>

#include "sparefold/host/AppLockChange.h"
#include "sparefold/host/PasscodeHash.h"
#include "sparefold/platform/RegularFile.h"
#include "sparefold/translation/Text.h"

namespace sparefold::host {
namespace {

// Characters as the user types them: UTF-8 sequences, not bytes, so "ééé" is three.
std::size_t characterCount(std::string_view text) {
  // UTF-8 continuation bytes have the form 10xxxxxx and are skipped: "é" is C3 A9 and counts once.
  return static_cast<std::size_t>(
      std::ranges::count_if(text, [](char c) { return (static_cast<unsigned char>(c) & 0xC0U) != 0x80U; }));
}

}  // namespace

std::expected<documents::LockFile, CommandError> AppLock::read(const LedgerStore& store) {
  std::filesystem::path path = store.folder() / documents::LockFile::fileName;
  std::error_code error;
  // If the existence check itself fails, the code goes on to the read, so a file that could not be
  // looked up is not taken as absent.
  if (!std::filesystem::exists(path, error) && !error) return documents::LockFile{};
  std::optional<std::string> bytes = platform::readRegularFile(path);
  std::optional<documents::LockFile> lock = bytes ? documents::LockFile::parse(*bytes) : std::nullopt;
  if (!lock)
    return std::unexpected(
        CommandError::input(documents::LockFile::fileName, translation::tr("cannot be read; nothing was written")));
  return *lock;
}

bool AppLock::hidesAmounts(const LedgerStore& store) {
  auto lock = read(store);
  // An unreadable lock hides the amounts too, just as if it were on.
  return !lock || lock->status().locks();
}

std::expected<std::string, CommandError> AppLock::askPasscode(const HostSession& session, std::string_view prompt) {
  std::optional<std::string> passcode = session.readPasscode(prompt);
  if (!passcode) return std::unexpected(CommandError::input("passcode", translation::tr("none was given")));
  return *passcode;
}

bool AppLock::opens(const documents::LockFile& lock, std::string_view passcode) {
  // Without a stored hash no passcode matches, not even an empty one.
  return lock.hashBase64 && PasscodeHash::verify(*lock.hashBase64, passcode);
}

std::expected<void, CommandError> AppLock::checkPasscode(const HostSession& session, const documents::LockFile& lock) {
  auto passcode = askPasscode(session, translation::tr("Passcode: "));
  if (!passcode) return std::unexpected(passcode.error());
  if (!opens(lock, *passcode))
    return std::unexpected(CommandError::input("passcode", translation::tr(AppLockChange::notThePasscode)));
  return {};
}

std::expected<void, CommandError> AppLock::admit(const HostSession& session) {
  auto lock = read(session.store);
  if (!lock) return std::unexpected(lock.error());
  // With the lock off the user is let in without a prompt.
  if (!lock->status().locks()) return {};
  return checkPasscode(session, *lock);
}

std::expected<void, CommandError> AppLock::acceptsNew(std::string_view passcode) {
  if (characterCount(passcode) >= minimumPasscodeLength) return {};
  // TRANSLATORS: {} is the least number of characters a passcode has.
  return std::unexpected(CommandError::input(
      "passcode", translation::trnf("must have at least {} character", "must have at least {} characters",
                                    minimumPasscodeLength, {std::to_string(minimumPasscodeLength)})));
}

}  // namespace sparefold::host
