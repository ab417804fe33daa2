/*
 * Keeps the state of syncing as a sync file with extra keys: the ledger comes first, followed by
 * the folder, the time of the last merge, the peers and the skipped files. Reading parses the text
 * once and goes over the same root twice, first as a SyncFile and then for the extra keys. Writing
 * makes two separate JSON objects and joins their texts into one.
 */
#include "sparefold/documents/SyncState.h"

#include "sparefold/json/ObjectReader.h"
#include "sparefold/json/Parser.h"
#include "sparefold/json/Writer.h"

namespace sparefold::json {

// A peer may lack lastChangeAt, but its other fields are required. The field names are spelled out
// in both directions, so a renamed one has to change in decode and encode alike.
template <>
struct Codec<documents::SyncState::Peer> {
  static std::expected<documents::SyncState::Peer, DecodeError> decode(const Value& value) {
    return ObjectReader::read(value, [](ObjectReader& object) {
      return documents::SyncState::Peer{.file = object.required<std::string>("file"),
                                        .writer = object.required<std::string>("writer"),
                                        .lastChangeAt = object.optional<Instant>("lastChangeAt"),
                                        .records = object.required<std::int64_t>("records"),
                                        .fingerprint = object.required<std::string>("fingerprint")};
    });
  }
  static void encode(Writer& writer, const documents::SyncState::Peer& peer) {
    writer.object()
        .field("file", peer.file)
        .field("writer", peer.writer)
        .field("lastChangeAt", peer.lastChangeAt)
        .field("records", peer.records)
        .field("fingerprint", peer.fingerprint);
  }
};

template <>
struct Codec<documents::SyncState::Skipped> {
  static std::expected<documents::SyncState::Skipped, DecodeError> decode(const Value& value) {
    return ObjectReader::read(value, [](ObjectReader& object) {
      return documents::SyncState::Skipped{.file = object.required<std::string>("file"),
                                           .reason = object.required<std::string>("reason"),
                                           .fingerprint = object.required<std::string>("fingerprint")};
    });
  }
  static void encode(Writer& writer, const documents::SyncState::Skipped& skipped) {
    writer.object()
        .field("file", skipped.file)
        .field("reason", skipped.reason)
        .field("fingerprint", skipped.fingerprint);
  }
};

}  // namespace sparefold::json

namespace sparefold::documents {
namespace {

constexpr std::string_view folderKey = "folder";
constexpr std::string_view lastMergeAtKey = "lastMergeAt";
constexpr std::string_view peersKey = "peers";
constexpr std::string_view skippedKey = "skipped";

// Hands an empty list to the writer as an absent value. SyncState::read turns absence back into an
// empty list, so nothing is lost on the way.
template <class T>
std::optional<std::vector<T>> unlessEmpty(const std::vector<T>& list) {
  if (list.empty()) return std::nullopt;
  return list;
}

}  // namespace

// The ledger part is decoded first, so a newer form or a misfiled envelope is reported before the
// extra keys are looked at.
std::expected<SyncState, DecodeError> SyncState::read(std::string_view text) {
  json::Parser parser;
  auto root = parser.parse(text);
  if (!root) return std::unexpected(root.error());
  auto synced = SyncFile::decode(*root);
  if (!synced) return std::unexpected(synced.error());
  return json::ObjectReader::read(*root, [&](json::ObjectReader& object) {
    // This moves out of `synced`, so the lambda must not run more than once.
    return SyncState{.synced = std::move(*synced),
                     .folder = object.optional<std::string>(folderKey),
                     .lastMergeAt = object.optional<Instant>(lastMergeAtKey),
                     .peers = object.optional<std::vector<Peer>>(peersKey).value_or(std::vector<Peer>{}),
                     .skipped = object.optional<std::vector<Skipped>>(skippedKey).value_or(std::vector<Skipped>{})};
  });
}

std::expected<std::string, EncodeError> SyncState::write(const SyncState& state, std::string_view currency) {
  auto text = SyncFile::write(state.synced.ledger, currency);
  if (!text) return text;
  json::Writer writer;
  writer.object()
      .field(folderKey, state.folder)
      .field(lastMergeAtKey, state.lastMergeAt)
      .field(peersKey, unlessEmpty(state.peers))
      .field(skippedKey, unlessEmpty(state.skipped));
  auto folderKeys = std::move(writer).finish();
  if (!folderKeys) return folderKeys;
  // Both are objects: the folder's keys go in after the ledger's.
  if (folderKeys->size() > 2) {
    // The two texts are joined by dropping the ledger's closing brace, adding a comma, and
    // appending the second text from index 1, past its opening brace: {"a":1} and {"folder":"x"}
    // become {"a":1,"folder":"x"}. The comma always has a key before it, because SyncFile::write
    // puts the currency and the form into the object. A second text of two characters is just "{}"
    // and adds nothing.
    text->pop_back();
    *text += ",";
    text->append(*folderKeys, 1);
  }
  return text;
}

}  // namespace sparefold::documents
