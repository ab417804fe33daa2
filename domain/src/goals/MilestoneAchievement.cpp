/*
 * Stores an achievement, either an amount kept or a number of decisions, as a JSON object whose
 * one key names the case. CasePayload adds and removes the inner "_0" object, which leaves the
 * main codec to pick the case.
 */
#include "sparefold/goals/MilestoneAchievement.h"

#include "sparefold/json/ObjectReader.h"
#include "sparefold/json/Writer.h"

namespace sparefold {
namespace {

// The payload of a case, stored as {"_0": payload}.
template <class T>
struct CasePayload {
  T value;
};

}  // namespace

namespace json {

// Must stand ahead of its first use below, as a template cannot be specialized once that use has
// instantiated it.
template <class T>
struct Codec<CasePayload<T>> {
  [[nodiscard]] static std::expected<CasePayload<T>, DecodeError> decode(const Value& value) {
    return ObjectReader::read(value, [](ObjectReader& object) { return CasePayload<T>{object.required<T>("_0")}; });
  }
  static void encode(Writer& writer, const CasePayload<T>& payload) { writer.object().field("_0", payload.value); }
};

std::expected<MilestoneAchievement, DecodeError> Codec<MilestoneAchievement>::decode(const Value& value) {
  return ObjectReader::read(value, [](ObjectReader& object) -> std::expected<MilestoneAchievement, DecodeError> {
    auto kept = object.optional<CasePayload<Money>>("kept");
    auto decisions = object.optional<CasePayload<std::int64_t>>("decisions");
    // Equal means both keys or neither, and exactly one is needed: {"kept": {"_0": 500}} passes
    // this test.
    if (kept.has_value() == decisions.has_value()) {
      return std::unexpected(
          DecodeError{.description = "Invalid number of keys found, expected one.", .codingPath = {}});
    }
    if (kept) return MilestoneAchievement::kept(kept->value);
    return MilestoneAchievement::decisions(decisions->value);
  });
}

void Codec<MilestoneAchievement>::encode(Writer& writer, const MilestoneAchievement& achievement) {
  if (const auto* kept = std::get_if<MilestoneAchievement::Kept>(&achievement.value)) {
    writer.object().field("kept", CasePayload<Money>{kept->amount});
    return;
  }
  // `std::get` throws if the value holds another case, so a new case needs its own branch above.
  const auto& decisions = std::get<MilestoneAchievement::Decisions>(achievement.value);
  writer.object().field("decisions", CasePayload<std::int64_t>{decisions.count});
}

}  // namespace json
}  // namespace sparefold
