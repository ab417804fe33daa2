#include "sparefold/documents/LockFile.h"

#include "sparefold/json/Parser.h"
#include "sparefold/json/Value.h"
#include "sparefold/json/Writer.h"

namespace sparefold::documents {

std::optional<LockFile> LockFile::parse(std::string_view bytes) {
  json::Parser parser;
  auto document = parser.parse(bytes);
  if (!document) return std::nullopt;
  auto fields = document->fields();
  if (!fields) return std::nullopt;
  LockFile lock;
  for (json::Field field : *fields) {
    if (field.key == "lockEnabled") {
      auto flag = field.value.boolean();
      if (!flag) return std::nullopt;
      lock.lockEnabled = *flag;
    } else if (field.key == "hashBase64") {
      auto text = field.value.string();
      if (!text) return std::nullopt;
      lock.hashBase64 = std::string(*text);
    }
  }
  return lock;
}

std::string LockFile::encode() const {
  json::Writer writer;
  writer.object().field("lockEnabled", lockEnabled).field("hashBase64", hashBase64);
  return std::move(writer).finish().value_or("{}");
}

}  // namespace sparefold::documents
