#include "sparefold/totals/CategoryTotal.h"

#include "sparefold/json/Value.h"
#include "sparefold/json/Writer.h"

namespace sparefold::json {

std::expected<CategoryTotal, DecodeError> Codec<CategoryTotal>::decode(const Value& value) {
  ObjectReader object(value);
  CategoryTotal total{.categoryKey = object.optional<std::string>("categoryKey"),
                      .diffCents = object.required<Money>("diffCents")};
  return object.result(std::move(total));
}

void Codec<CategoryTotal>::encode(Writer& writer, const CategoryTotal& total) {
  writer.object().field("categoryKey", total.categoryKey).field("diffCents", total.diffCents);
}

}  // namespace sparefold::json
