/*
 * Finds the user's home and configuration folders. The user database comes first, and HOME stands
 * in only when the database gives nothing usable. An absolute XDG_CONFIG_HOME takes the place of
 * the .config folder under that home.
 */
#include "sparefold/platform/HomeFolder.h"

#include <pwd.h>
#include <unicode/ustring.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace sparefold::platform {
namespace {

// A dry run without a target buffer: ICU only counts the units needed, so an overflow status still
// means the bytes were well formed, while malformed ones give a different error.
bool isValidUtf8(std::string_view text) {
  UErrorCode status = U_ZERO_ERROR;
  std::int32_t length = 0;
  u_strFromUTF8(nullptr, 0, &length, text.data(), static_cast<std::int32_t>(text.size()), &status);
  return status == U_BUFFER_OVERFLOW_ERROR || U_SUCCESS(status);
}

std::optional<std::string_view> environment(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr) return std::nullopt;
  return value;
}

// The home of the process's user in the user database, or nothing when it has no entry.
std::optional<std::string> databaseHome() {
  long suggested = sysconf(_SC_GETPW_R_SIZE_MAX);
  std::vector<char> buffer(suggested > 0 ? static_cast<std::size_t>(suggested) : 16384);
  passwd entry{};
  passwd* found = nullptr;
  int error = 0;
  // ERANGE means the buffer was too small; it doubles until the entry fits or it has reached 1
  // MiB.
  while ((error = getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found)) == ERANGE &&
         buffer.size() < (std::size_t{1} << 20)) {
    buffer.resize(buffer.size() * 2);
  }
  if (error != 0 || found == nullptr || entry.pw_dir == nullptr) return std::nullopt;
  return std::string(entry.pw_dir);
}

}  // namespace

std::filesystem::path homeFrom(std::optional<std::string_view> databaseHome,
                               std::optional<std::string_view> environmentHome) {
  // The size bound comes before isValidUtf8, which narrows the length to 32 bits.
  if (databaseHome && !databaseHome->empty() && databaseHome->size() <= INT32_MAX && isValidUtf8(*databaseHome)) {
    return std::filesystem::path(*databaseHome);
  }
  return std::filesystem::path(environmentHome.value_or(std::string_view{}));
}

std::filesystem::path realHomeDirectory() { return homeFrom(databaseHome(), environment("HOME")); }

std::filesystem::path configDirectory() {
  std::optional<std::string_view> configured = environment("XDG_CONFIG_HOME");
  // An empty or relative value counts as unset.
  if (configured && std::filesystem::path(*configured).is_absolute()) return std::filesystem::path(*configured);
  return realHomeDirectory() / ".config";
}

}  // namespace sparefold::platform
