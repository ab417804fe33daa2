// The lock file from any bytes: read or refused alike by sparefold's reader and by the companions'
// status-only one, the lock only on when enabled with a hash, and a file that reads writes back to one
// reading the same.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz/FuzzCheck.h"
#include "sparefold/documents/LockFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using sparefold::documents::LockFile;
  using sparefold::fuzz::check;
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  auto status = LockFile::readStatus(bytes);
  auto lockFile = LockFile::parse(bytes);
  check(status.has_value() == lockFile.has_value(), "both readers read the same files");
  if (!lockFile) return 0;
  check(lockFile->status() == *status, "both readers see the same lock");
  if (status->locks()) check(status->lockEnabled && status->holdsHash, "locks only when set");
  check(LockFile::parse(lockFile->encode()) == lockFile, "what is written reads back");
  return 0;
}
