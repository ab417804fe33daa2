#pragma once

// The json layer's view of simdjson's DOM. A simdjson element, array iterator and object iterator are
// each one reference into the parsed document's tape, the very data TapeRef holds; the json sources
// convert between them here, so that only they include simdjson and its 1.3 MB header.

#include <simdjson.h>

#include <bit>
#include <concepts>
#include <type_traits>

#include "sparefold/json/Value.h"

namespace sparefold::json::dom {

using Element = simdjson::dom::element;
using ElementIterator = simdjson::dom::array::iterator;
using FieldIterator = simdjson::dom::object::iterator;

template <class Reference>
concept TapeReference = std::same_as<Reference, Element> || std::same_as<Reference, ElementIterator> ||
                        std::same_as<Reference, FieldIterator>;

template <TapeReference Reference>
constexpr bool holdsJustATapeRef = sizeof(Reference) == sizeof(TapeRef) && std::is_trivially_copyable_v<Reference>;

static_assert(holdsJustATapeRef<Element> && holdsJustATapeRef<ElementIterator> && holdsJustATapeRef<FieldIterator>,
              "this simdjson's DOM references are no longer one document pointer and one tape slot");

template <TapeReference Reference>
Reference as(TapeRef place) {
  return std::bit_cast<Reference>(place);
}

template <TapeReference Reference>
TapeRef placeOf(Reference reference) {
  return std::bit_cast<TapeRef>(reference);
}

inline Element elementOf(const Value& value) { return as<Element>(value.place()); }

}  // namespace sparefold::json::dom
