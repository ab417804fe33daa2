#include "sparefold/json/ObjectReader.h"

#include <string>

#include "json/Dom.h"

namespace sparefold::json {

std::expected<ObjectReader, DecodeError> ObjectReader::open(const Value& value) {
  simdjson::dom::object object;
  if (dom::elementOf(value).get_object().get(object) != simdjson::SUCCESS) {
    return std::unexpected(value.typeMismatch("an object"));
  }
  return ObjectReader(dom::placeOf(object.begin()), dom::placeOf(object.end()));
}

std::optional<Value> ObjectReader::lookUp(std::string_view key) {
  const auto next = dom::as<dom::FieldIterator>(next_);
  const auto end = dom::as<dom::FieldIterator>(end_);
  for (dom::FieldIterator field = next; field != end; ++field) {
    if (!field.key_equals(key)) continue;
    const dom::Element element = field.value();
    if (field == next) next_ = dom::placeOf(++field);
    if (element.is_null()) return std::nullopt;
    return Value(dom::placeOf(element));
  }
  return std::nullopt;
}

DecodeError ObjectReader::missingKey(std::string_view key) {
  return DecodeError{.description = "Missing key \"" + std::string(key) + "\"", .codingPath = {}};
}

void ObjectReader::fail(DecodeError error) { throw Failure{std::move(error)}; }

}  // namespace sparefold::json
