#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "sparefold/platform/DrawHandles.h"

namespace sparefold::intents {

// What the voice answers are made of: the small voice document, the app-lock file and the goal photos
// that the desktop application keeps in its folder. Everything is read afresh on every call; nothing is
// written and nothing is kept between requests.
class DesktopVoice {
 public:
  // "voice.json": ready-made sentences and the goals in the order they are offered.
  struct Snapshot {
    struct Goal {
      std::string id{};
      std::string name{};
      std::string line{};  // spoken unchanged
      std::optional<std::string> photoRef{};
      bool darkText = false;
      double fraction = 0;

      friend bool operator==(const Goal&, const Goal&) = default;
    };

    std::optional<std::string> week{};  // spoken unchanged; absent when the document has none
    std::vector<Goal> goals{};

    // The document from its bytes, or nothing when anything in it cannot be used: one bad goal makes
    // the whole document unusable, so an answer never rests on half a document.
    [[nodiscard]] static std::optional<Snapshot> parse(std::string_view bytes);

    friend bool operator==(const Snapshot&, const Snapshot&) = default;
  };

  // "lock.json", as far as this side needs it: whether the lock is turned on and whether a passcode
  // hash is stored. The hash itself is never kept, so it cannot be decoded, compared, shown or logged.
  struct LockFile {
    std::optional<bool> lockEnabled;
    bool holdsHash = false;

    // Nothing when the bytes are not a JSON object with those keys of those types.
    [[nodiscard]] static std::optional<LockFile> parse(std::string_view bytes);

    // The lock is on only when it is enabled and a passcode is set (an empty hash counts).
    [[nodiscard]] bool locks() const { return lockEnabled.value_or(false) && holdsHash; }

    friend bool operator==(const LockFile&, const LockFile&) = default;
  };

  static constexpr std::string_view voiceFileName = "voice.json";
  static constexpr std::string_view lockFileName = "lock.json";
  static constexpr std::string_view photosFolderName = "GoalPhotos";
  // A voice card's photo is never larger than this on its longer side, in pixels.
  static constexpr int photoMaxPixel = 600;

  // The desktop application's folder in the user's real home, as the widgets find it.
  DesktopVoice();
  // Another folder ("--data-dir").
  explicit DesktopVoice(std::filesystem::path folder) : folder_(std::move(folder)) {}

  // ".local/share/Sparefold" in the real home folder, even in a sandbox that points HOME elsewhere.
  [[nodiscard]] static std::filesystem::path defaultFolder();

  [[nodiscard]] const std::filesystem::path& folder() const { return folder_; }

  // The voice document, or nothing when it is missing, unreadable or unusable.
  [[nodiscard]] std::optional<Snapshot> loadSnapshot() const;

  // Whether no goal or week data may be spoken, shown or offered. A lock file that exists but cannot be
  // understood keeps the lock on; only a missing one leaves it off.
  [[nodiscard]] bool appLockIsOn() const;

  // A goal's photo from "GoalPhotos", its longer side at most 600 pixels, or nothing.
  [[nodiscard]] std::optional<platform::CairoSurfaceHandle> photo(const std::optional<std::string>& ref) const;

  // Asks the desktop to open "sparefold://" + `path` in the desktop application, without waiting for
  // what it shows; a link that does not parse is not opened.
  void open(std::string_view path) const;

 private:
  std::filesystem::path folder_;
};

}  // namespace sparefold::intents
