#include "sparefold/json/Value.h"

#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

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
  if (!(number >= -twoToThe63 && number < twoToThe63) || std::trunc(number) != number) return std::nullopt;
  return static_cast<std::int64_t>(number);
}

DecodeError notAnInteger(std::string_view shown) {
  return DecodeError{.description = "Number " + std::string(shown) + " is not a signed 64-bit integer",
                     .codingPath = {}};
}

}  // namespace

DecodeError Value::typeMismatch(std::string_view expected) const {
  return DecodeError{
      .description = "Expected " + std::string(expected) + " but found " + std::string(typeName(element_.type())),
      .codingPath = {}};
}

std::expected<std::int64_t, DecodeError> Value::integer() const {
  using simdjson::dom::element_type;
  switch (element_.type()) {
    case element_type::INT64: return element_.get_int64().value_unsafe();
    case element_type::UINT64: return std::unexpected(notAnInteger(std::to_string(element_.get_uint64().value_unsafe())));
    case element_type::DOUBLE: {
      double number = element_.get_double().value_unsafe();
      if (auto exact = exactInteger(number)) return *exact;
      std::array<char, 32> shown{};
      auto written = std::to_chars(shown.data(), shown.data() + shown.size(), number);
      return std::unexpected(notAnInteger(std::string_view(shown.data(), written.ptr)));
    }
    default: return std::unexpected(typeMismatch("an integer"));
  }
}

std::expected<double, DecodeError> Value::number() const {
  using simdjson::dom::element_type;
  switch (element_.type()) {
    case element_type::INT64: return static_cast<double>(element_.get_int64().value_unsafe());
    case element_type::UINT64: return static_cast<double>(element_.get_uint64().value_unsafe());
    case element_type::DOUBLE: return element_.get_double().value_unsafe();
    default: return std::unexpected(typeMismatch("a number"));
  }
}

std::expected<std::string_view, DecodeError> Value::string() const {
  std::string_view text;
  if (element_.get_string().get(text) != simdjson::SUCCESS) return std::unexpected(typeMismatch("a string"));
  return text;
}

std::expected<bool, DecodeError> Value::boolean() const {
  bool flag = false;
  if (element_.get_bool().get(flag) != simdjson::SUCCESS) return std::unexpected(typeMismatch("a boolean"));
  return flag;
}

ObjectReader::ObjectReader(const Value& value) {
  if (value.element_.get_object().get(object_) != simdjson::SUCCESS) {
    fail(value.typeMismatch("an object"));
    return;
  }
  next_ = object_.begin();
  end_ = object_.end();
}

std::optional<Value> ObjectReader::lookUp(std::string_view key) {
  if (error_) return std::nullopt;
  for (simdjson::dom::object::iterator field = next_; field != end_; ++field) {
    if (!field.key_equals(key)) continue;
    if (field == next_) ++next_;
    const simdjson::dom::element element = field.value();
    if (element.is_null()) return std::nullopt;
    return Value(element);
  }
  return std::nullopt;
}

void ObjectReader::fail(DecodeError error) {
  if (!error_) error_ = std::move(error);
}

std::string elementKey(std::size_t index) {
  std::string key = "[";
  key += std::to_string(index);
  key += ']';
  return key;
}

std::expected<Value, DecodeError> parse(simdjson::dom::parser& parser, std::string_view text) {
  simdjson::dom::element root;
  if (auto code = parser.parse(text.data(), text.size()).get(root); code != simdjson::SUCCESS) {
    return std::unexpected(
        DecodeError{.description = std::string("The data is not valid JSON: ") + simdjson::error_message(code),
                    .codingPath = {}});
  }
  return Value(root);
}

std::expected<std::string, DecodeError> Codec<std::string>::decode(const Value& value) {
  auto text = value.string();
  if (!text) return std::unexpected(std::move(text.error()));
  return std::string(*text);
}

std::expected<std::int64_t, DecodeError> Codec<std::int64_t>::decode(const Value& value) { return value.integer(); }

std::expected<double, DecodeError> Codec<double>::decode(const Value& value) { return value.number(); }

std::expected<bool, DecodeError> Codec<bool>::decode(const Value& value) { return value.boolean(); }

}  // namespace sparefold::json
