/*
 * Converts the feedback prompt state to and from JSON text, leaving the shape to the JSON layer
 * and returning its errors unchanged.
 */
#include "sparefold/documents/FeedbackFile.h"

#include "sparefold/json/Parser.h"
#include "sparefold/json/Writer.h"

namespace sparefold::documents {

std::expected<FeedbackPromptState, DecodeError> FeedbackFile::parse(std::string_view bytes) {
  return json::decode<FeedbackPromptState>(bytes);
}

std::expected<std::string, EncodeError> FeedbackFile::encode(const FeedbackPromptState& state) {
  return json::encode(state);
}

}  // namespace sparefold::documents
