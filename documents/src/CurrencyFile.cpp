/*
 * Reads and writes the small JSON object that holds the currency code. The folder lookup reads the
 * file under the size limit and hands its bytes to the parser; an unreadable file, undecodable
 * bytes and a missing key all end in the same empty result.
 */
#include "sparefold/documents/CurrencyFile.h"

#include <functional>
#include <map>

#include "sparefold/json/Parser.h"
#include "sparefold/json/Writer.h"
#include "sparefold/platform/RegularFile.h"

namespace sparefold::documents {
namespace {

using CodeDocument = std::map<std::string, std::string, std::less<>>;

constexpr std::string_view codeKey = "code";
// {"code":"JPY"} and a little room for keys kept by hand; anything much larger is not this file.
constexpr std::size_t maxFileBytes = std::size_t{64} << 10;

}  // namespace

std::optional<CurrencyFile> CurrencyFile::parse(std::string_view bytes) {
  auto document = json::decode<CodeDocument>(bytes);
  if (!document) return std::nullopt;
  auto code = document->find(codeKey);
  if (code == document->end()) return std::nullopt;
  // The code is passed on as written, so an empty or unknown one is returned too.
  return CurrencyFile{.code = code->second};
}

std::optional<std::string> CurrencyFile::codeIn(const std::filesystem::path& folder) {
  std::optional<std::string> bytes = platform::readRegularFile(folder / fileName, maxFileBytes);
  if (!bytes) return std::nullopt;
  std::optional<CurrencyFile> file = parse(*bytes);
  if (!file) return std::nullopt;
  return std::move(file->code);
}

// Writes the code key alone; other keys from a file read earlier are not carried over.
std::expected<std::string, EncodeError> CurrencyFile::encode() const {
  return json::encode(CodeDocument{{std::string(codeKey), code}});
}

}  // namespace sparefold::documents
