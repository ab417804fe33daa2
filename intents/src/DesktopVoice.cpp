#include "sparefold/intents/DesktopVoice.h"

#include <absl/time/clock.h>
#include <gio/gio.h>

#include <string>

#include "sparefold/calendar/PeriodKeys.h"
#include "sparefold/documents/LockFile.h"
#include "sparefold/documents/SharedContainer.h"
#include "sparefold/documents/WidgetLedger.h"
#include "sparefold/platform/HomeFolder.h"
#include "sparefold/platform/LinkOpening.h"
#include "sparefold/platform/RegularFile.h"

namespace sparefold::intents {
namespace {

// The voice document and the lock file are small; anything much larger is not one of them.
constexpr std::size_t maxVoiceFileBytes = std::size_t{4} << 20;

}  // namespace

DesktopVoice::DesktopVoice() : DesktopVoice(defaultFolder()) {}

DesktopVoice::DesktopVoice(std::filesystem::path folder)
    : DesktopVoice(std::move(folder), Instant::fromTime(absl::Now())) {}

std::filesystem::path DesktopVoice::defaultFolder() {
  // The empty last component makes the path end in a separator.
  return platform::realHomeDirectory() / ".local" / "share" / "Sparefold" / "";
}

std::optional<DesktopVoice::Snapshot> DesktopVoice::loadSnapshot() const {
  auto bytes = platform::readRegularFile(folder_ / documents::VoiceDocument::fileName, maxVoiceFileBytes);
  if (!bytes) return std::nullopt;
  std::optional<Snapshot> snapshot = documents::VoiceDocument::parse(*bytes);
  if (snapshot && snapshot->weekKey &&
      *snapshot->weekKey != PeriodKeys::weekKey(now_, documents::WidgetLedger::systemCalendar())) {
    snapshot->week.reset();
  }
  return snapshot;
}

bool DesktopVoice::appLockIsOn() const {
  std::filesystem::path lockPath = folder_ / documents::LockFile::fileName;
  // Only a lock file that is certainly not there leaves the lock off. An entry that is there but
  // cannot be read (a dangling link, a folder, no permission) is a lock file that cannot be understood.
  std::error_code error;
  auto entry = std::filesystem::symlink_status(lockPath, error);
  if (entry.type() == std::filesystem::file_type::not_found) return false;
  auto bytes = platform::readRegularFile(lockPath, maxVoiceFileBytes);
  if (!bytes) return true;
  const std::optional<LockFile> status = documents::LockFile::readStatus(*bytes);
  return !status || status->locks();
}

void DesktopVoice::open(std::string_view path) const {
  std::string link = "sparefold://" + std::string(path);
  if (!g_uri_is_valid(link.c_str(), G_URI_FLAGS_NONE, nullptr)) return;
  platform::openLink(link, std::nullopt);
}

}  // namespace sparefold::intents
