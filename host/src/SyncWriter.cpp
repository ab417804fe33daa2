/*
 * Derives a stable id for this user on this machine from the machine id file and the numeric user
 * id. The id is a keyed hash, so the machine id itself does not appear in it, and two users of one
 * machine get different ids. id reads the file and starts libsodium before it calls of, which does
 * the hashing.
 */
#include "sparefold/host/SyncWriter.h"

#include <sodium.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <string_view>

#include "sparefold/platform/RegularFile.h"
#include "sparefold/translation/Text.h"

namespace sparefold::host {
namespace {

// Changing this key changes the id of every machine and user.
constexpr std::string_view hashKey = "sparefold sync writer";  // what sets these ids apart from others

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.remove_suffix(1);
  return text;
}

}  // namespace

std::string SyncWriter::of(std::string_view machineId, unsigned userId) {
  // Trimming makes "abc\n" and "abc" the same machine; for user 1000 both hash "abc\n1000".
  std::string input = std::string(trimmed(machineId)) + "\n" + std::to_string(userId);
  std::array<unsigned char, 16> hash{};
  crypto_generichash(hash.data(), hash.size(), reinterpret_cast<const unsigned char*>(input.data()), input.size(),
                     reinterpret_cast<const unsigned char*>(hashKey.data()), hashKey.size());
  // 16 bytes become 32 hex digits, plus one place for the terminating zero that sodium_bin2hex
  // writes.
  std::array<char, hash.size() * 2 + 1> hex{};
  sodium_bin2hex(hex.data(), hex.size(), hash.data(), hash.size());
  return "linux-" + std::string(hex.data());
}

std::expected<std::string, std::string> SyncWriter::id() {
  const char* chosen = std::getenv(std::string(machineIdFileVariable).c_str());
  std::string path = chosen ? chosen : std::string(machineIdFile);
  std::optional<std::string> machineId = platform::readRegularFile(path, 4096);
  if (!machineId || trimmed(*machineId).empty())
    return std::unexpected(translation::trf("{} cannot be read: no machine id", {path}));
  // sodium_init returns 1 when the library is already running, so only a negative result is a
  // failure.
  if (sodium_init() < 0) return std::unexpected(translation::tr("the hashing library cannot start"));
  return of(*machineId, static_cast<unsigned>(getuid()));
}

}  // namespace sparefold::host
