#include "sparefold/documents/LockFile.h"

#include "sparefold/json/ObjectReader.h"
#include "sparefold/json/Parser.h"
#include "sparefold/json/Value.h"
#include "sparefold/json/Writer.h"

namespace sparefold::documents {
namespace {

constexpr std::string_view lockEnabledKey = "lockEnabled";
constexpr std::string_view hashKey = "hashBase64";

// The file's keys, read once for both readers: `keep` is given the switch and the hash's value, known
// to be text when there is one, and makes what its reader keeps of them.
template <class Lock, class Keep>
std::optional<Lock> readKeys(std::string_view bytes, Keep keep) {
  json::Parser parser;
  auto root = parser.parse(bytes);
  if (!root) return std::nullopt;
  auto lock = json::ObjectReader::read(*root, [&](json::ObjectReader& object) -> std::optional<Lock> {
    bool enabled = object.optional<bool>(lockEnabledKey).value_or(false);
    auto hash = object.optional<json::Value>(hashKey);
    if (hash && hash->kind() != json::Value::Kind::string) return std::nullopt;
    return keep(enabled, hash);
  });
  if (!lock) return std::nullopt;
  return std::move(*lock);
}

}  // namespace

std::optional<LockFile> LockFile::parse(std::string_view bytes) {
  return readKeys<LockFile>(bytes, [](bool enabled, const std::optional<json::Value>& hash) {
    return LockFile{.lockEnabled = enabled,
                    .hashBase64 = hash ? std::optional<std::string>(*hash->string()) : std::nullopt};
  });
}

std::optional<LockFile::Status> LockFile::readStatus(std::string_view bytes) {
  return readKeys<Status>(bytes, [](bool enabled, const std::optional<json::Value>& hash) {
    return Status{.lockEnabled = enabled, .holdsHash = hash.has_value()};
  });
}

std::string LockFile::encode() const {
  json::Writer writer;
  writer.object().field(lockEnabledKey, lockEnabled).field(hashKey, hashBase64);
  return std::move(writer).finish().value_or("{}");
}

}  // namespace sparefold::documents
