#include "sparefold/prompts/FeedbackPromptState.h"

#include <cmath>
#include <cstdint>
#include <optional>
#include <string>

#include "sparefold/json/ObjectReader.h"
#include "sparefold/json/Writer.h"

namespace sparefold {
namespace {

constexpr double referenceDateSince1970 = 978307200;  // 2001-01-01T00:00:00Z in seconds since 1970
// 2^63: the first whole number of seconds a stored time cannot hold.
constexpr double storedSecondsLimit = 9223372036854775808.0;

// A time in the stored form: whole seconds since 1970, rounded down.
struct WholeUnixSeconds {
  Instant instant;
};

// Whole seconds since 1970 for `instant`, or nothing when 64-bit whole seconds cannot hold it.
std::optional<std::int64_t> storedSeconds(Instant instant) {
  const double seconds = std::floor(instant.secondsSinceReferenceDate + referenceDateSince1970);
  if (!(seconds >= -storedSecondsLimit && seconds < storedSecondsLimit)) return std::nullopt;
  return static_cast<std::int64_t>(seconds);
}

std::string_view keyName(FeedbackPromptState::Key key) { return caseName(key); }

std::optional<Instant> instantOf(const std::optional<WholeUnixSeconds>& stored) {
  if (!stored) return std::nullopt;
  return stored->instant;
}

std::optional<WholeUnixSeconds> storedForm(const std::optional<Instant>& instant) {
  if (!instant) return std::nullopt;
  return WholeUnixSeconds{*instant};
}

}  // namespace

namespace json {

template <>
struct Codec<WholeUnixSeconds> {
  static std::expected<WholeUnixSeconds, DecodeError> decode(const Value& value) {
    auto seconds = value.integer();
    if (!seconds) return std::unexpected(std::move(seconds.error()));
    const Instant instant{static_cast<double>(*seconds) - referenceDateSince1970};
    // The largest 64-bit counts round up to 2^63 seconds as an instant, which the stored form cannot
    // write back: refused here, so that every state read can be saved again.
    if (!storedSeconds(instant)) {
      return std::unexpected(DecodeError{
          .description = "A feedback prompt time out of range: " + std::to_string(*seconds), .codingPath = ""});
    }
    return WholeUnixSeconds{instant};
  }

  // A time that whole 64-bit seconds cannot hold (only an absurd instant) fails the text rather than
  // being stored as some other time.
  static void encode(Writer& writer, WholeUnixSeconds time) {
    std::optional<std::int64_t> seconds = storedSeconds(time.instant);
    if (!seconds) {
      writer.refuse("A feedback prompt time out of range: " + std::to_string(time.instant.secondsSinceReferenceDate));
      return;
    }
    writer.integer(*seconds);
  }
};

std::expected<FeedbackPromptState, DecodeError> Codec<FeedbackPromptState>::decode(const Value& value) {
  using Key = FeedbackPromptState::Key;
  return ObjectReader::read(value, [](ObjectReader& object) {
    auto time = [&](Key key) { return instantOf(object.optional<WholeUnixSeconds>(keyName(key))); };
    auto count = [&](Key key) { return object.optional<std::int64_t>(keyName(key)).value_or(0); };
    auto flag = [&](Key key) { return object.optional<bool>(keyName(key)).value_or(false); };
    return FeedbackPromptState{.installedAt = time(Key::installedAt).value_or(Instant{-referenceDateSince1970}),
                               .askCount = count(Key::askCount),
                               .lastAskAt = time(Key::lastAskAt),
                               .priorAskAt = time(Key::priorAskAt),
                               .noThanksCount = count(Key::noThanksCount),
                               .lastNoThanksAt = time(Key::lastNoThanksAt),
                               .lastSentAt = time(Key::lastSentAt),
                               .pushSentEver = flag(Key::pushSentEver),
                               .eligibleSince = time(Key::eligibleSince),
                               .retryPending = flag(Key::retryPending)};
  });
}

void Codec<FeedbackPromptState>::encode(Writer& writer, const FeedbackPromptState& state) {
  using Key = FeedbackPromptState::Key;
  writer.object()
      .field(keyName(Key::installedAt), WholeUnixSeconds{state.installedAt})
      .field(keyName(Key::askCount), state.askCount)
      .field(keyName(Key::lastAskAt), storedForm(state.lastAskAt))
      .field(keyName(Key::priorAskAt), storedForm(state.priorAskAt))
      .field(keyName(Key::noThanksCount), state.noThanksCount)
      .field(keyName(Key::lastNoThanksAt), storedForm(state.lastNoThanksAt))
      .field(keyName(Key::lastSentAt), storedForm(state.lastSentAt))
      .field(keyName(Key::pushSentEver), state.pushSentEver)
      .field(keyName(Key::eligibleSince), storedForm(state.eligibleSince))
      .field(keyName(Key::retryPending), state.retryPending);
}

}  // namespace json
}  // namespace sparefold
