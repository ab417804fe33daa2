/*
 * Walks a JSON object with a cursor, next_, whose field is held ready in nextField_, and searches
 * onwards from it for other keys. A null field reads as if it were absent.
 */
#include "sparefold/json/ObjectReader.h"

#include <string>

#include "json/Dom.h"

namespace sparefold::json {

ObjectReader::ObjectReader(const Value& value) {
  simdjson::dom::object object;
  isObject_ = dom::elementOf(value).get_object().get(object) == simdjson::SUCCESS;
  // For a value that is no object the cursor is never placed, so isObject_ must be checked first.
  if (!isObject_) return;
  next_ = dom::placeOf(object.begin());
  end_ = dom::placeOf(object.end());
  readNext();
}

namespace {

std::optional<Value> unlessNull(dom::Element element) {
  if (element.is_null()) return std::nullopt;
  return Value(dom::placeOf(element));
}

}  // namespace

// Fields before the cursor are not seen. Of duplicate keys the first from there on decides, even
// if it is null.
std::optional<Value> ObjectReader::search(std::string_view key) const {
  const auto end = dom::as<dom::FieldIterator>(end_);
  for (auto field = dom::as<dom::FieldIterator>(next_); field != end; ++field) {
    if (field.key_equals(key)) return unlessNull(field.value());
  }
  return std::nullopt;
}

void ObjectReader::readNext() {
  const auto field = dom::as<dom::FieldIterator>(next_);
  if (field == dom::as<dom::FieldIterator>(end_)) {
    nextField_.reset();
    return;
  }
  nextField_ = NextField{.key = field.key(), .value = unlessNull(field.value())};
}

// Needs a field at the cursor; the cursor must not move beyond end_.
void ObjectReader::stepPastNext() {
  next_ = dom::placeOf(++dom::as<dom::FieldIterator>(next_));
  readNext();
}

DecodeError ObjectReader::missingKey(std::string_view key) {
  return DecodeError{.description = "Missing key \"" + std::string(key) + "\"", .codingPath = {}};
}

void ObjectReader::fail(DecodeError error) { throw Failure{std::move(error)}; }

}  // namespace sparefold::json
