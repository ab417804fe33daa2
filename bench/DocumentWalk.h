#pragma once

#include <simdjson.h>

#include <bit>
#include <cstdint>

namespace sparefold {

// The floor our readers are measured against: every value of a document simdjson has parsed, folded
// into one number so that none can be skipped (string and key lengths, integers, the bits of doubles,
// booleans), and nothing built.
inline std::uint64_t walk(simdjson::dom::element element) {
  using simdjson::dom::element_type;
  std::uint64_t sum = 0;
  switch (element.type()) {
    case element_type::ARRAY: {
      const simdjson::dom::array array = element.get_array().value_unsafe();
      for (simdjson::dom::element child : array) sum += walk(child);
      return sum;
    }
    case element_type::OBJECT: {
      const simdjson::dom::object object = element.get_object().value_unsafe();
      for (simdjson::dom::key_value_pair field : object) sum += field.key.size() + walk(field.value);
      return sum;
    }
    case element_type::INT64: return static_cast<std::uint64_t>(element.get_int64().value_unsafe());
    case element_type::UINT64: return element.get_uint64().value_unsafe();
    case element_type::DOUBLE: return std::bit_cast<std::uint64_t>(element.get_double().value_unsafe());
    case element_type::STRING: return element.get_string().value_unsafe().size();
    case element_type::BOOL: return element.get_bool().value_unsafe() ? 1 : 0;
    case element_type::NULL_VALUE: return 0;
  }
  return sum;
}

}  // namespace sparefold
