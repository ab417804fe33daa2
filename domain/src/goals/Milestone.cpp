/*
 * Converts a milestone, a kind with its achievement, to and from JSON, and looks up the fixed
 * threshold of its kind.
 */
#include "sparefold/goals/Milestone.h"

#include "sparefold/json/ObjectReader.h"
#include "sparefold/json/Writer.h"

namespace sparefold {

MilestoneAchievement Milestone::fixedThresholdAchievement(std::int64_t minorUnitDigits,
                                                          std::optional<std::string_view> currencyCode) const {
  // The qualified name is needed to call the free function: inside the class the bare name finds
  // this method, which takes two arguments. The stored achievement plays no part.
  return sparefold::fixedThresholdAchievement(kind, minorUnitDigits, currencyCode);
}

namespace json {

std::expected<Milestone, DecodeError> Codec<Milestone>::decode(const Value& value) {
  return ObjectReader::read(value, [](ObjectReader& object) {
    return Milestone{.kind = object.required<MilestoneKind>("kind"),
                     .achievement = object.required<MilestoneAchievement>("achievement")};
  });
}

void Codec<Milestone>::encode(Writer& writer, const Milestone& milestone) {
  writer.object().field("kind", milestone.kind).field("achievement", milestone.achievement);
}

}  // namespace json
}  // namespace sparefold
