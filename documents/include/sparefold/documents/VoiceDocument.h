#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "sparefold/calendar/WeekKey.h"
#include "sparefold/json/Codec.h"

namespace sparefold::documents {

// "voice.json", what voice and shortcut answers speak: a finished sentence about this week's Diffs
// and, for each active goal in ledger order, a sentence about its progress with its photo and its
// progress as a fraction of 1, and the week the week's sentence is about. sparefold composes the
// sentences; the voice answers speak them unchanged.
struct VoiceDocument {
  static constexpr std::string_view fileName = "voice.json";

  struct Goal {
    std::string id{};
    std::string name{};
    std::string line{};  // spoken unchanged
    std::optional<std::string> photoRef{};
    bool darkText = false;
    double fraction = 0;  // 0…1; a document without one reads as nothing done

    friend bool operator==(const Goal&, const Goal&) = default;
  };

  std::optional<std::string> week{};  // spoken unchanged; sparefold always writes one, a reader may find none
  std::vector<Goal> goals{};
  // The week the "week" sentence is about ("weekKey"), so a reader can tell a sentence left from a week
  // gone by; documents written before the key was kept have none.
  std::optional<WeekKey> weekKey{};

  // The document from its bytes, or nothing when anything in it cannot be used: one bad goal makes
  // the whole document unusable, so an answer never rests on half a document.
  [[nodiscard]] static std::optional<VoiceDocument> parse(std::string_view bytes);

  friend bool operator==(const VoiceDocument&, const VoiceDocument&) = default;
};

}  // namespace sparefold::documents

namespace sparefold::json {
template <>
struct Codec<documents::VoiceDocument::Goal> {
  [[nodiscard]] static std::expected<documents::VoiceDocument::Goal, DecodeError> decode(const Value& value);
  static void encode(Writer& writer, const documents::VoiceDocument::Goal& goal);
};
template <>
struct Codec<documents::VoiceDocument> {
  [[nodiscard]] static std::expected<documents::VoiceDocument, DecodeError> decode(const Value& value);
  static void encode(Writer& writer, const documents::VoiceDocument& document);
};
}  // namespace sparefold::json
