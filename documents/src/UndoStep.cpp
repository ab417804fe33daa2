/*
 * Turns an undo step into JSON and back: an object with the text "undoes" and two maps of files,
 * "before" and "written". Parsing is all or nothing, so a missing, repeated or mistyped key among
 * these three gives no step at all, while other keys are ignored. For writing, small wrapper types
 * with their own codecs give an absent file an explicit null.
 */
#include "sparefold/documents/UndoStep.h"

#include "sparefold/json/Parser.h"
#include "sparefold/json/Value.h"
#include "sparefold/json/Writer.h"

namespace sparefold::documents {
namespace {

constexpr std::string_view undoesKey = "undoes";
constexpr std::string_view beforeKey = "before";
constexpr std::string_view writtenKey = "written";

// Reads an object of file names and texts, and gives nothing if a value is neither text nor null.
std::optional<UndoStep::Files> filesOf(const json::Value& value) {
  auto fields = value.fields();
  if (!fields) return std::nullopt;
  UndoStep::Files files;
  for (json::Field field : *fields) {
    std::optional<std::string> bytes;
    // A null becomes an entry without bytes, which marks a file that is absent. That differs from
    // a name that isn't in the map at all.
    if (field.value.kind() != json::Value::Kind::null) {
      auto text = field.value.string();
      if (!text) return std::nullopt;
      bytes = std::string(*text);
    }
    // emplace doesn't replace an existing entry, so a name that comes twice is noticed here and
    // the whole map refused.
    if (!files.emplace(std::string(field.key), std::move(bytes)).second) return std::nullopt;
  }
  return files;
}

// Holds only a reference, so the optional it wraps must outlive it.
struct FileText {
  const std::optional<std::string>& bytes;
};

// The files of a step as the writer takes them: an object of texts, null for a file that is absent.
struct FilesText {
  const UndoStep::Files& files;
};

}  // namespace
}  // namespace sparefold::documents

namespace sparefold::json {
// These specialisations must stand before UndoStep::encode, whose use of them would otherwise
// instantiate the general template first.
template <>
struct Codec<documents::FileText> {
  static void encode(Writer& writer, const documents::FileText& text) {
    if (text.bytes) {
      writer.string(*text.bytes);
    } else {
      writer.null();
    }
  }
};

template <>
struct Codec<documents::FilesText> {
  static void encode(Writer& writer, const documents::FilesText& text) {
    ObjectWriter object = writer.object();
    for (const auto& [name, bytes] : text.files) object.field(name, documents::FileText{bytes});
  }
};
}  // namespace sparefold::json

namespace sparefold::documents {

std::optional<UndoStep> UndoStep::parse(std::string_view bytes) {
  json::Parser parser;
  auto document = parser.parse(bytes);
  if (!document) return std::nullopt;
  auto fields = document->fields();
  if (!fields) return std::nullopt;
  std::optional<std::string> undoes;
  std::optional<Files> before;
  std::optional<Files> written;
  for (json::Field field : *fields) {
    if (field.key == undoesKey) {
      auto text = field.value.string();
      // A value already in `undoes` means that the key has come a second time.
      if (!text || undoes) return std::nullopt;
      undoes = std::string(*text);
    } else if (field.key == beforeKey || field.key == writtenKey) {
      std::optional<Files>& files = field.key == beforeKey ? before : written;
      if (files) return std::nullopt;
      files = filesOf(field.value);
      if (!files) return std::nullopt;
    }
  }
  if (!undoes || !before || !written) return std::nullopt;
  return UndoStep{.undoes = std::move(*undoes), .before = std::move(*before), .written = std::move(*written)};
}

std::expected<std::string, EncodeError> UndoStep::encode() const {
  json::Writer writer;
  {
    // The inner scope destroys the object writer before finish() is called on the writer it uses.
    json::ObjectWriter object = writer.object();
    object.field(undoesKey, undoes).field(beforeKey, FilesText{before}).field(writtenKey, FilesText{written});
  }
  return std::move(writer).finish();
}

}  // namespace sparefold::documents
