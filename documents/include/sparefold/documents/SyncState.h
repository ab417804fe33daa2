#pragma once

#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "sparefold/calendar/Instant.h"
#include "sparefold/documents/SyncFile.h"
#include "sparefold/json/DecodeError.h"
#include "sparefold/json/EncodeError.h"

namespace sparefold::documents {

// This device's sync state as "sync.json" holds it: the synced ledger as last stamped, in its sync
// file's form, and, once the device has joined a shared folder, the folder and what it last found
// there. The folder's keys are written only while there is something in them, so a device that never
// joined one keeps exactly the sync file it exports.
struct SyncState {
  static constexpr std::string_view fileName = SyncFile::fileName;

  // Another device's file in the shared folder, as last merged.
  struct Peer {
    std::string file;  // its name in the folder
    std::string writer;
    std::optional<Instant> lastChangeAt = std::nullopt;  // its newest stamp; none in a file without records
    std::int64_t records = 0;
    std::string fingerprint;  // the file as it was when merged: a different one is merged again

    friend bool operator==(const Peer&, const Peer&) = default;
  };

  // A file in the folder that was not merged, and why, in one line. It is tried again once it changes.
  struct Skipped {
    std::string file;
    std::string reason;
    std::string fingerprint;

    friend bool operator==(const Skipped&, const Skipped&) = default;
  };

  SyncFile synced;
  std::optional<std::string> folder = std::nullopt;  // the shared folder's absolute path
  std::optional<Instant> lastMergeAt = std::nullopt;
  std::vector<Peer> peers = {};
  std::vector<Skipped> skipped = {};

  // The whole state, or why `text` is not one: the sync file as SyncFile reads it, and the folder's keys.
  [[nodiscard]] static std::expected<SyncState, DecodeError> read(std::string_view text);
  // The state's text, its ledger kept in `currency`.
  [[nodiscard]] static std::expected<std::string, EncodeError> write(const SyncState& state, std::string_view currency);

  friend bool operator==(const SyncState&, const SyncState&) = default;
};

}  // namespace sparefold::documents
