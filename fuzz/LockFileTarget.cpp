// The lock file from any bytes: read or refused, and the lock is only on when enabled with a hash.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz/FuzzCheck.h"
#include "sparefold/intents/DesktopVoice.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using sparefold::intents::DesktopVoice;
  using sparefold::fuzz::check;
  auto lockFile = DesktopVoice::LockFile::parse(std::string_view(reinterpret_cast<const char*>(data), size));
  if (lockFile && lockFile->locks()) check(lockFile->lockEnabled == true && lockFile->holdsHash, "locks only when set");
  return 0;
}
