/*
 * Turns a passcode into a storable hash and checks a typed passcode against it. make lets
 * libsodium build its self-describing hash string and wraps that in Base64; verify undoes the
 * Base64 and hands the string back to libsodium, which reads the salt and cost limits from it.
 * Both first go through sodiumReady.
 */
#include "sparefold/host/PasscodeHash.h"

#include <sodium.h>

#include <vector>

#include "sparefold/translation/Text.h"

namespace sparefold::host {
namespace {

bool sodiumReady() {
  // The static initialiser runs once, even with several threads; sodium_init returns 1 when
  // already initialised, so only a negative result is a failure.
  static const bool ready = sodium_init() >= 0;
  return ready;
}

}  // namespace

std::expected<std::string, std::string> PasscodeHash::make(std::string_view passcode) {
  if (!sodiumReady()) return std::unexpected(translation::tr("the password hashing library cannot start"));
  std::vector<char> hashed(crypto_pwhash_STRBYTES);
  if (crypto_pwhash_str(hashed.data(), passcode.data(), passcode.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                        crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0) {
    return std::unexpected(translation::tr("the passcode cannot be hashed (out of memory)"));
  }
  // Stops at the first NUL, so the zero padding that fills the rest of the buffer is not encoded.
  std::string_view text(hashed.data());
  std::vector<char> encoded(sodium_base64_encoded_len(text.size(), sodium_base64_VARIANT_ORIGINAL));
  sodium_bin2base64(encoded.data(), encoded.size(), reinterpret_cast<const unsigned char*>(text.data()), text.size(),
                    sodium_base64_VARIANT_ORIGINAL);
  return std::string(encoded.data());
}

bool PasscodeHash::verify(std::string_view hashBase64, std::string_view passcode) {
  if (!sodiumReady()) return false;
  // Decoded bytes never outnumber the Base64 characters, and the extra byte keeps the buffer
  // non-empty for empty input.
  std::vector<unsigned char> decoded(hashBase64.size() + 1);
  std::size_t length = 0;
  if (sodium_base642bin(decoded.data(), decoded.size() - 1, hashBase64.data(), hashBase64.size(), nullptr, &length,
                        nullptr, sodium_base64_VARIANT_ORIGINAL) != 0) {
    return false;
  }
  // The decoded bytes carry no terminator; c_str() supplies the one libsodium needs.
  std::string hashed(reinterpret_cast<const char*>(decoded.data()), length);
  return crypto_pwhash_str_verify(hashed.c_str(), passcode.data(), passcode.size()) == 0;
}

}  // namespace sparefold::host
