#pragma once

#include <array>
#include <cstdint>
#include <expected>
#include <optional>
#include <string_view>

#include "sparefold/calendar/Instant.h"
#include "sparefold/json/CaseNames.h"
#include "sparefold/json/Codec.h"

namespace sparefold {

// What the application remembers of its feedback asks and the user's answers, one per installation.
// A new installation's state has only `installedAt`; `FeedbackPrompt::applying` makes every change.
struct FeedbackPromptState {
  // The keys of the stored form, named by their `CaseNames` table.
  enum class Key {
    installedAt,
    askCount,
    lastAskAt,
    priorAskAt,
    noThanksCount,
    lastNoThanksAt,
    lastSentAt,
    pushSentEver,
    eligibleSince,
    retryPending
  };

  Instant installedAt;
  std::int64_t askCount = 0;  // pop-ups shown and pushes tapped
  std::optional<Instant> lastAskAt = std::nullopt;
  // The ask before the latest, so that a send that fails can give the latest ask back.
  std::optional<Instant> priorAskAt = std::nullopt;
  std::int64_t noThanksCount = 0;
  std::optional<Instant> lastNoThanksAt = std::nullopt;
  std::optional<Instant> lastSentAt = std::nullopt;
  bool pushSentEver = false;                            // a push was scheduled since the latest ask
  std::optional<Instant> eligibleSince = std::nullopt;  // when the first-ask thresholds were first met
  bool retryPending = false;  // the latest send failed: ask again at the next chance, cool-downs aside

  friend bool operator==(const FeedbackPromptState&, const FeedbackPromptState&) = default;
};

template <>
struct CaseNames<FeedbackPromptState::Key> {
  static constexpr std::string_view typeName = "FeedbackPromptState.Key";
  static constexpr std::array<CaseName<FeedbackPromptState::Key>, 10> cases{{
      {FeedbackPromptState::Key::installedAt, "installedAt"},
      {FeedbackPromptState::Key::askCount, "askCount"},
      {FeedbackPromptState::Key::lastAskAt, "lastAskAt"},
      {FeedbackPromptState::Key::priorAskAt, "priorAskAt"},
      {FeedbackPromptState::Key::noThanksCount, "noThanksCount"},
      {FeedbackPromptState::Key::lastNoThanksAt, "lastNoThanksAt"},
      {FeedbackPromptState::Key::lastSentAt, "lastSentAt"},
      {FeedbackPromptState::Key::pushSentEver, "pushSentEver"},
      {FeedbackPromptState::Key::eligibleSince, "eligibleSince"},
      {FeedbackPromptState::Key::retryPending, "retryPending"},
  }};
};

namespace json {
// Times are stored as whole seconds since 1970-01-01 00:00 UTC, rounded down, and every key may be
// missing: a missing installation time reads as 1970 itself, counts as 0, flags as false.
template <>
struct Codec<FeedbackPromptState> {
  [[nodiscard]] static std::expected<FeedbackPromptState, DecodeError> decode(const Value& value);
  static void encode(Writer& writer, const FeedbackPromptState& state);
};
}  // namespace json

}  // namespace sparefold
