/*
 * Finds and reads the voice document, the lock file and goal photos in one folder, and opens the
 * application's links. A load runs from a size-limited file read through the JSON parser to a
 * plain value, and a failure at either step becomes an empty optional. The two files fail in
 * opposite directions: without a readable voice document there is nothing to say, while an
 * unreadable lock file counts as locked. Nothing is cached, so loadSnapshot and appLockIsOn look
 * at the disk on each call and callers combine the two answers themselves.
 */
#include "sparefold/intents/DesktopVoice.h"

#include <gio/gio.h>

#include <string>

#include "sparefold/json/ObjectReader.h"
#include "sparefold/json/Parser.h"
#include "sparefold/platform/HomeFolder.h"
#include "sparefold/platform/LinkOpening.h"
#include "sparefold/platform/PhotoThumbnail.h"
#include "sparefold/platform/RegularFile.h"

namespace sparefold {

template <>
struct json::Codec<intents::DesktopVoice::Snapshot::Goal> {
  using VoiceGoal = intents::DesktopVoice::Snapshot::Goal;

  // Without the optional fields a goal has no photo, white text and an empty bar. The fraction is
  // taken as written, so 1.3 passes through here and is limited only when the card's bar is drawn.
  static std::expected<VoiceGoal, DecodeError> decode(const Value& value) {
    return ObjectReader::read(value, [](ObjectReader& object) {
      return VoiceGoal{
          .id = object.required<std::string>("id"),
          .name = object.required<std::string>("name"),
          .line = object.required<std::string>("line"),
          .photoRef = object.optional<std::string>("photoRef"),
          .darkText = object.optional<bool>("darkText").value_or(false),
          .fraction = object.optional<double>("fraction").value_or(0),
      };
    });
  }
};

}  // namespace sparefold

namespace sparefold::intents {

using VoiceGoal = DesktopVoice::Snapshot::Goal;

namespace {

// The voice document and the lock file are small; anything much larger is not one of them.
constexpr std::size_t maxVoiceFileBytes = std::size_t{4} << 20;

}  // namespace

std::optional<DesktopVoice::Snapshot> DesktopVoice::Snapshot::parse(std::string_view bytes) {
  json::Parser parser;
  auto root = parser.parse(bytes);
  if (!root) return std::nullopt;
  auto snapshot = json::ObjectReader::read(*root, [](json::ObjectReader& object) {
    return Snapshot{
        .week = object.optional<std::string>("week"),
        .goals = object.required<std::vector<Goal>>("goals"),
    };
  });
  if (!snapshot) return std::nullopt;
  return std::move(*snapshot);
}

std::optional<DesktopVoice::LockFile> DesktopVoice::LockFile::parse(std::string_view bytes) {
  json::Parser parser;
  auto root = parser.parse(bytes);
  if (!root) return std::nullopt;
  auto lockFile = json::ObjectReader::read(*root, [](json::ObjectReader& object) -> std::optional<LockFile> {
    auto enabled = object.optional<bool>("lockEnabled");
    // Only whether the hash is a string matters; its text is not even copied.
    auto hash = object.optional<json::Value>("hashBase64");
    // A hash of another type makes the whole file count as not understood, which appLockIsOn
    // answers with locked.
    if (hash && hash->kind() != json::Value::Kind::string) return std::nullopt;
    return LockFile{.lockEnabled = enabled, .holdsHash = hash.has_value()};
  });
  if (!lockFile) return std::nullopt;
  return *lockFile;
}

DesktopVoice::DesktopVoice() : folder_(defaultFolder()) {}

std::filesystem::path DesktopVoice::defaultFolder() {
  // The empty last component makes the path end in a separator.
  return platform::realHomeDirectory() / ".local" / "share" / "Sparefold" / "";
}

std::optional<DesktopVoice::Snapshot> DesktopVoice::loadSnapshot() const {
  auto bytes = platform::readRegularFile(folder_ / voiceFileName, maxVoiceFileBytes);
  if (!bytes) return std::nullopt;
  return Snapshot::parse(*bytes);
}

bool DesktopVoice::appLockIsOn() const {
  std::filesystem::path lockPath = folder_ / lockFileName;
  // Only a lock file that is certainly not there leaves the lock off. An entry that is there but
  // cannot be read (a dangling link, a folder, no permission) is a lock file that cannot be understood.
  std::error_code error;
  // symlink_status does not follow links, so a dangling link is seen as an entry and not as
  // missing. `error` only keeps the call from throwing: a failed look yields a type other than
  // not_found and goes on to the read below.
  auto entry = std::filesystem::symlink_status(lockPath, error);
  if (entry.type() == std::filesystem::file_type::not_found) return false;
  auto bytes = platform::readRegularFile(lockPath, maxVoiceFileBytes);
  if (!bytes) return true;
  auto lockFile = LockFile::parse(*bytes);
  return !lockFile || lockFile->locks();
}

std::optional<platform::CairoSurfaceHandle> DesktopVoice::photo(const std::optional<std::string>& ref) const {
  if (!ref || ref->empty()) return std::nullopt;
  auto file = platform::PhotoThumbnail::file(folder_ / photosFolderName, *ref);
  if (!file) return std::nullopt;
  return platform::PhotoThumbnail::load(*file, photoMaxPixel);
}

void DesktopVoice::open(std::string_view path) const {
  std::string link = "sparefold://" + std::string(path);
  if (!g_uri_is_valid(link.c_str(), G_URI_FLAGS_NONE, nullptr)) return;
  platform::openLink(link, std::nullopt);
}

}  // namespace sparefold::intents
