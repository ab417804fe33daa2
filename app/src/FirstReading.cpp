#include "sparefold/app/FirstReading.h"

#include <absl/time/clock.h>
#include <sys/stat.h>

#include <utility>

#include "sparefold/calendar/Instant.h"
#include "sparefold/documents/CurrencyFile.h"
#include "sparefold/documents/StateDocument.h"
#include "sparefold/documents/UndoStep.h"
#include "sparefold/documents/WidgetLedger.h"

namespace sparefold::app {

FirstReading::FileIdentity FirstReading::FileIdentity::of(const std::filesystem::path& path) {
  struct stat status {};
  // Through links, as the store reads and writes the files they lead to.
  if (stat(path.c_str(), &status) != 0) return {};
  return {.exists = true,
          .device = status.st_dev,
          .inode = status.st_ino,
          .size = status.st_size,
          .modified = status.st_mtim};
}

// The files the pages are made of: the ledger, its currency and the step Undo would take back.
FirstReading::Identities FirstReading::identities(const std::filesystem::path& folder) {
  return {FileIdentity::of(folder / documents::StateDocument::fileName),
          FileIdentity::of(folder / documents::CurrencyFile::fileName),
          FileIdentity::of(folder / documents::UndoStep::fileName)};
}

FirstReading FirstReading::begin(std::filesystem::path folder) {
  FirstReading reading;
  reading.folder_ = std::move(folder);
  // Taken before reading: a file replaced while it is read then shows as changed.
  reading.read_ = identities(reading.folder_);
  reading.pages_ = std::async(std::launch::async, [folder = reading.folder_] {
    return LedgerPages::read(folder, Instant::fromTime(absl::Now()), documents::WidgetLedger::systemCalendar());
  });
  return reading;
}

std::optional<std::expected<LedgerPages, std::string>> FirstReading::take() {
  auto pages = pages_.get();
  if (identities(folder_) != read_) return std::nullopt;
  return pages;
}

}  // namespace sparefold::app
