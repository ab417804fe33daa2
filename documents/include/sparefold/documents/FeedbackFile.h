#pragma once

#include <expected>
#include <string>
#include <string_view>

#include "sparefold/json/DecodeError.h"
#include "sparefold/json/EncodeError.h"
#include "sparefold/prompts/FeedbackPromptState.h"

namespace sparefold::documents {

// "feedback.json" in sparefold's data folder: the feedback prompt's memory of asks and answers, in the
// state's stored form.
struct FeedbackFile {
  static constexpr std::string_view fileName = "feedback.json";

  // The stored state, or why `bytes` are not the stored form.
  [[nodiscard]] static std::expected<FeedbackPromptState, DecodeError> parse(std::string_view bytes);
  [[nodiscard]] static std::expected<std::string, EncodeError> encode(const FeedbackPromptState& state);
};

}  // namespace sparefold::documents
