#include "sparefold/documents/CurrencyFile.h"

#include <functional>
#include <map>

#include "sparefold/json/Parser.h"
#include "sparefold/json/Writer.h"

namespace sparefold::documents {
namespace {

using CodeDocument = std::map<std::string, std::string, std::less<>>;

constexpr std::string_view codeKey = "code";

}  // namespace

std::optional<CurrencyFile> CurrencyFile::parse(std::string_view bytes) {
  auto document = json::decode<CodeDocument>(bytes);
  if (!document) return std::nullopt;
  auto code = document->find(codeKey);
  if (code == document->end()) return std::nullopt;
  return CurrencyFile{.code = code->second};
}

std::expected<std::string, EncodeError> CurrencyFile::encode() const {
  return json::encode(CodeDocument{{std::string(codeKey), code}});
}

}  // namespace sparefold::documents
