/*
 * Gives typed access to parsed JSON by rebuilding a simdjson element from the tape place a Value
 * holds. Readers return the value or a DecodeError with an empty path, which callers extend as the
 * error travels outwards. Values, iterators and string views refer to the parser's document, so
 * they must not be used after it is destroyed or parses another text. The codecs at the end
 * forward to these readers.
 */
#include "sparefold/json/Value.h"

#include <array>
#include <charconv>
#include <cmath>
#include <optional>
#include <string>

#include "json/Dom.h"

namespace sparefold::json {
namespace {

std::string_view typeName(simdjson::dom::element_type type) {
  using simdjson::dom::element_type;
  switch (type) {
    case element_type::ARRAY: return "an array";
    case element_type::OBJECT: return "an object";
    case element_type::INT64:
    case element_type::UINT64:
    case element_type::DOUBLE: return "a number";
    case element_type::STRING: return "a string";
    case element_type::BOOL: return "a boolean";
    case element_type::NULL_VALUE: return "null";
  }
  return "an unknown value";
}

// Doubles that name a whole number in [-2^63, 2^63): the only ones an integer may be read from.
std::optional<std::int64_t> exactInteger(double number) {
  constexpr double twoToThe63 = 9223372036854775808.0;
  // The range is tested before the cast because converting a double that does not fit is undefined
  // behaviour. The test is negated so that NaN fails it too. 3.0 gives 3, while 3.5 and 2^63 give
  // nothing.
  if (!(number >= -twoToThe63 && number < twoToThe63) || std::trunc(number) != number) return std::nullopt;
  return static_cast<std::int64_t>(number);
}

std::string shortest(double number) {
  // The shortest form that reads back as the same double takes at most 24 characters, so the
  // conversion cannot run out of room and its error code is not consulted.
  std::array<char, 32> shown{};
  auto written = std::to_chars(shown.data(), shown.data() + shown.size(), number);
  return {shown.data(), written.ptr};
}

DecodeError notAnInteger(std::string_view shown) {
  return DecodeError{.description = "Number " + std::string(shown) + " is not a signed 64-bit integer",
                     .codingPath = {}};
}

DecodeError outOfIntegerRange(std::string_view shown) {
  return DecodeError{.description = "Number " + std::string(shown) + " is outside the signed 64-bit range",
                     .codingPath = {}};
}

}  // namespace

Value::Kind Value::kind() const {
  using simdjson::dom::element_type;
  switch (dom::elementOf(*this).type()) {
    case element_type::ARRAY: return Kind::array;
    case element_type::OBJECT: return Kind::object;
    // JSON has a single number type; which of the three simdjson chose matters to integer() and
    // number() alone.
    case element_type::INT64:
    case element_type::UINT64:
    case element_type::DOUBLE: return Kind::number;
    case element_type::STRING: return Kind::string;
    case element_type::BOOL: return Kind::boolean;
    case element_type::NULL_VALUE: return Kind::null;
  }
  return Kind::null;
}

DecodeError Value::typeMismatch(std::string_view expected) const {
  return DecodeError{.description = "Expected " + std::string(expected) + " but found " +
                                    std::string(typeName(dom::elementOf(*this).type())),
                     .codingPath = {}};
}

std::expected<std::int64_t, DecodeError> Value::integer() const {
  using simdjson::dom::element_type;
  const dom::Element element = dom::elementOf(*this);
  switch (element.type()) {
    case element_type::INT64: return element.get_int64().value_unsafe();
    // simdjson uses this type just for integers above the signed maximum, so none of them can fit:
    // 9223372036854775808 is the smallest to arrive here.
    case element_type::UINT64:
      return std::unexpected(outOfIntegerRange(std::to_string(element.get_uint64().value_unsafe())));
    case element_type::DOUBLE: {
      double number = element.get_double().value_unsafe();
      // A decimal or exponent literal is accepted when its value is whole, so 5.0 reads as 5 and
      // 1e3 as 1000.
      if (auto exact = exactInteger(number)) return *exact;
      // Separates the two reasons for refusal: 2.5 has a fraction and is no integer, while 1e300
      // is whole but too large.
      if (std::trunc(number) != number) return std::unexpected(notAnInteger(shortest(number)));
      return std::unexpected(outOfIntegerRange(shortest(number)));
    }
    default: return std::unexpected(typeMismatch("an integer"));
  }
}

// Integers beyond 2^53 may be rounded on the way: 9007199254740993 reads as 9007199254740992.
std::expected<double, DecodeError> Value::number() const {
  using simdjson::dom::element_type;
  const dom::Element element = dom::elementOf(*this);
  switch (element.type()) {
    case element_type::INT64: return static_cast<double>(element.get_int64().value_unsafe());
    case element_type::UINT64: return static_cast<double>(element.get_uint64().value_unsafe());
    case element_type::DOUBLE: return element.get_double().value_unsafe();
    default: return std::unexpected(typeMismatch("a number"));
  }
}

// The view points into the parser's own string storage, with escapes already resolved; copy it to
// keep it past the document.
std::expected<std::string_view, DecodeError> Value::string() const {
  std::string_view text;
  if (dom::elementOf(*this).get_string().get(text) != simdjson::SUCCESS) {
    return std::unexpected(typeMismatch("a string"));
  }
  return text;
}

std::expected<bool, DecodeError> Value::boolean() const {
  bool flag = false;
  if (dom::elementOf(*this).get_bool().get(flag) != simdjson::SUCCESS) {
    return std::unexpected(typeMismatch("a boolean"));
  }
  return flag;
}

std::expected<Elements, DecodeError> Value::elements() const {
  simdjson::dom::array array;
  if (dom::elementOf(*this).get_array().get(array) != simdjson::SUCCESS) {
    return std::unexpected(typeMismatch("an array"));
  }
  return Elements(Elements::Iterator(dom::placeOf(array.begin())), Elements::Iterator(dom::placeOf(array.end())),
                  array.size());
}

std::expected<Fields, DecodeError> Value::fields() const {
  simdjson::dom::object object;
  if (dom::elementOf(*this).get_object().get(object) != simdjson::SUCCESS) {
    return std::unexpected(typeMismatch("an object"));
  }
  return Fields(Fields::Iterator(dom::placeOf(object.begin())), Fields::Iterator(dom::placeOf(object.end())));
}

// The Field is built anew at each dereference, as the iterator stores just a place. A null value
// is passed on as a Value here, whereas ObjectReader treats it as absent.
Field Fields::Iterator::operator*() const {
  const auto field = dom::as<dom::FieldIterator>(place_);
  return Field{.key = field.key(), .value = Value(dom::placeOf(field.value()))};
}

Fields::Iterator& Fields::Iterator::operator++() {
  // The step is left to simdjson, which knows how many tape slots a nested array or object takes
  // up.
  place_ = dom::placeOf(++dom::as<dom::FieldIterator>(place_));
  return *this;
}

Elements::Iterator& Elements::Iterator::operator++() {
  place_ = dom::placeOf(++dom::as<dom::ElementIterator>(place_));
  return *this;
}

// The opening bracket is what DecodeError::inside looks for to join an index to its array's key
// without a dot.
std::string elementKey(std::size_t index) {
  std::string key = "[";
  key += std::to_string(index);
  key += ']';
  return key;
}

std::expected<std::string, DecodeError> Codec<std::string>::decode(const Value& value) {
  auto text = value.string();
  if (!text) return std::unexpected(std::move(text.error()));
  // Copies the text, so the result may outlive the document.
  return std::string(*text);
}

std::expected<std::int64_t, DecodeError> Codec<std::int64_t>::decode(const Value& value) { return value.integer(); }

std::expected<double, DecodeError> Codec<double>::decode(const Value& value) { return value.number(); }

std::expected<bool, DecodeError> Codec<bool>::decode(const Value& value) { return value.boolean(); }

}  // namespace sparefold::json
