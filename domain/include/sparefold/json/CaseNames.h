#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <expected>
#include <string>
#include <string_view>

#include "sparefold/json/DecodeError.h"
#include "sparefold/json/Value.h"
#include "sparefold/json/Writer.h"

namespace sparefold::json {

// One case of an enumeration that is stored as its case name ("skipped", "userEstimate", …).
template <class E>
struct CaseName {
  E value;
  std::string_view name;
};

template <class E, std::size_t N>
using CaseNames = std::array<CaseName<E>, N>;

template <class E, std::size_t N>
[[nodiscard]] std::string_view caseName(E value, const CaseNames<E, N>& cases) {
  auto found = std::ranges::find(cases, value, &CaseName<E>::value);
  return found == cases.end() ? std::string_view{} : found->name;
}

// An unknown name is an error naming the type and the text, never a default case.
template <class E, std::size_t N>
[[nodiscard]] std::expected<E, DecodeError> decodeCaseName(const Value& value, std::string_view typeName,
                                                           const CaseNames<E, N>& cases) {
  auto name = value.string();
  if (!name) return std::unexpected(std::move(name.error()));
  auto found = std::ranges::find(cases, *name, &CaseName<E>::name);
  if (found != cases.end()) return found->value;
  return std::unexpected(DecodeError{
      .description = "Unknown " + std::string(typeName) + " value: \"" + std::string(*name) + "\"",
      .codingPath = {}});
}

template <class E, std::size_t N>
void encodeCaseName(Writer& writer, E value, const CaseNames<E, N>& cases) {
  writer.string(caseName(value, cases));
}

}  // namespace sparefold::json
