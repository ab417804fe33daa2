/*
 * Converts the total of one category to and from JSON.
 */
#include "sparefold/totals/CategoryTotal.h"

#include "sparefold/json/ObjectReader.h"
#include "sparefold/json/Writer.h"

namespace sparefold::json {

std::expected<CategoryTotal, DecodeError> Codec<CategoryTotal>::decode(const Value& value) {
  return ObjectReader::read(value, [](ObjectReader& object) {
    // The key may be absent, since the group of uncategorised decisions has a total but no key;
    // the amount is required even then.
    return CategoryTotal{.categoryKey = object.optional<std::string>("categoryKey"),
                         .diffCents = object.required<Money>("diffCents")};
  });
}

void Codec<CategoryTotal>::encode(Writer& writer, const CategoryTotal& total) {
  writer.object().field("categoryKey", total.categoryKey).field("diffCents", total.diffCents);
}

}  // namespace sparefold::json
