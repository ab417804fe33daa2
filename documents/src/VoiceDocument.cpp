/*
 * Reads and writes the voice document: a list of goals with an optional week and week key.
 * VoiceDocument::parse goes through the codecs below, which decode the document and, within it,
 * each goal.
 */
#include "sparefold/documents/VoiceDocument.h"

#include "sparefold/json/ObjectReader.h"
#include "sparefold/json/Parser.h"
#include "sparefold/json/Writer.h"

namespace sparefold::documents {

// Reduces every decoding error to "no document", so the reason is lost here. A caller that needs
// it has to use json::decode directly.
std::optional<VoiceDocument> VoiceDocument::parse(std::string_view bytes) {
  auto document = json::decode<VoiceDocument>(bytes);
  if (!document) return std::nullopt;
  return std::move(*document);
}

}  // namespace sparefold::documents

namespace sparefold::json {

using documents::VoiceDocument;

std::expected<VoiceDocument::Goal, DecodeError> Codec<VoiceDocument::Goal>::decode(const Value& value) {
  return ObjectReader::read(value, [](ObjectReader& object) {
    // A goal without darkText or fraction gets false and 0, and encode passes on those values as
    // if they had been given. The range of fraction isn't checked here.
    return VoiceDocument::Goal{
        .id = object.required<std::string>("id"),
        .name = object.required<std::string>("name"),
        .line = object.required<std::string>("line"),
        .photoRef = object.optional<std::string>("photoRef"),
        .darkText = object.optional<bool>("darkText").value_or(false),
        .fraction = object.optional<double>("fraction").value_or(0),
    };
  });
}

void Codec<VoiceDocument::Goal>::encode(Writer& writer, const VoiceDocument::Goal& goal) {
  writer.object()
      .field("id", goal.id)
      .field("name", goal.name)
      .field("line", goal.line)
      .field("photoRef", goal.photoRef)
      .field("darkText", goal.darkText)
      .field("fraction", goal.fraction);
}

std::expected<VoiceDocument, DecodeError> Codec<VoiceDocument>::decode(const Value& value) {
  return ObjectReader::read(value, [](ObjectReader& object) {
    // The goals are required, so a document without that key is refused, while an absent week or
    // week key is simply left unset.
    return VoiceDocument{
        .week = object.optional<std::string>("week"),
        .goals = object.required<std::vector<VoiceDocument::Goal>>("goals"),
        .weekKey = object.optional<WeekKey>("weekKey"),
    };
  });
}

void Codec<VoiceDocument>::encode(Writer& writer, const VoiceDocument& document) {
  writer.object().field("week", document.week).field("goals", document.goals).field("weekKey", document.weekKey);
}

}  // namespace sparefold::json
