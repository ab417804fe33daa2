#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "sparefold/calendar/Instant.h"
#include "sparefold/documents/LockFile.h"
#include "sparefold/documents/VoiceDocument.h"

namespace sparefold::intents {

// What the voice answers are made of: the small voice document, the app-lock file and the goal photos
// that the desktop application keeps in its folder. Everything is read afresh on every call; nothing is
// written and nothing is kept between requests.
class DesktopVoice {
 public:
  // The voice document and what the answers know of the lock file, by the names the answers give
  // them; each is defined once, with the folder's other documents.
  using Snapshot = documents::VoiceDocument;
  using LockFile = documents::LockFile::Status;

  // The desktop application's folder in the user's real home, as the widgets find it, read now.
  DesktopVoice();
  // Another folder ("--data-dir"), read now.
  explicit DesktopVoice(std::filesystem::path folder);
  // Another folder, read as at `now` in the session's calendar.
  DesktopVoice(std::filesystem::path folder, Instant now) : folder_(std::move(folder)), now_(now) {}

  // ".local/share/Sparefold" in the real home folder, even in a sandbox that points HOME elsewhere.
  [[nodiscard]] static std::filesystem::path defaultFolder();

  [[nodiscard]] const std::filesystem::path& folder() const { return folder_; }

  // The voice document as it is now, or nothing when it is missing, unreadable or unusable. A week
  // sentence about another week than the current one (the week has turned since it was written) is
  // left out, as if there were none.
  [[nodiscard]] std::optional<Snapshot> loadSnapshot() const;

  // Whether no goal or week data may be spoken, shown or offered. A lock file that exists but cannot be
  // understood keeps the lock on; only a missing one leaves it off.
  [[nodiscard]] bool appLockIsOn() const;

  // Asks the desktop to open "sparefold://" + `path` in the desktop application, without waiting for
  // what it shows; a link that does not parse is not opened.
  void open(std::string_view path) const;

 private:
  std::filesystem::path folder_;
  Instant now_;
};

}  // namespace sparefold::intents
