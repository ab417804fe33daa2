#pragma once

#include <cstdint>
#include <expected>
#include <variant>

#include "sparefold/json/Codec.h"
#include "sparefold/money/Money.h"

namespace sparefold {

// A total a milestone is measured in: money kept (in minor units) or a number of Diffs logged.
struct MilestoneAchievement {
  struct Kept {
    Money amount;
    friend bool operator==(const Kept&, const Kept&) = default;
  };
  struct Decisions {
    std::int64_t count = 0;
    friend bool operator==(const Decisions&, const Decisions&) = default;
  };

  std::variant<Kept, Decisions> value;

  static constexpr MilestoneAchievement kept(Money amount) { return {Kept{amount}}; }
  static constexpr MilestoneAchievement decisions(std::int64_t count) { return {Decisions{count}}; }

  friend bool operator==(const MilestoneAchievement&, const MilestoneAchievement&) = default;
};

// An object with one key naming the case and the payload under "_0": {"kept": {"_0": {"cents": 10000}}}
// or {"decisions": {"_0": 10}}. Keys that name no case are ignored like any unknown key; none or
// both of the two case keys is a type mismatch.
namespace json {
template <>
struct Codec<MilestoneAchievement> {
  [[nodiscard]] static std::expected<MilestoneAchievement, DecodeError> decode(const Value& value);
  static void encode(Writer& writer, const MilestoneAchievement& achievement);
};
}  // namespace json

}  // namespace sparefold
