#pragma once

#include <expected>
#include <string>
#include <string_view>

namespace sparefold::host {

// The app lock's passcode, kept only as a salted Argon2id hash (libsodium's crypto_pwhash_str, with its
// interactive limits) and written as Base64 text; the passcode itself is never stored or shown.
struct PasscodeHash {
  // The Base64 text of a new hash of `passcode` (a fresh random salt each time); an error when the
  // hash cannot be made (out of memory).
  static std::expected<std::string, std::string> make(std::string_view passcode);
  // Whether `passcode` is the one `hashBase64` was made from; false for text that is no such hash.
  static bool verify(std::string_view hashBase64, std::string_view passcode);
};

}  // namespace sparefold::host
