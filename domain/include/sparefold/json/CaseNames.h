#pragma once

#include <array>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <expected>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "sparefold/json/Codec.h"
#include "sparefold/json/DecodeError.h"
#include "sparefold/json/Value.h"
#include "sparefold/json/Writer.h"

namespace sparefold {

// One case of an enumeration and the name it is stored and shown by ("skipped", "userEstimate", …).
template <class E>
struct CaseName {
  E value;
  std::string_view name;
};

// The one table of an enumeration whose cases have names: the type's name as errors show it and every
// case, in the enumeration's order, with its name. Specialised once beside each such enumeration (or
// class of constant cases), it gives the list of all cases (`allCases`), each case's name (`caseName`)
// and the JSON form (a case name string):
//
//   template <>
//   struct CaseNames<PlanKind> {
//     static constexpr std::string_view typeName = "PlanKind";
//     static constexpr std::array<CaseName<PlanKind>, 2> cases{{
//         {PlanKind::spend, "spend"},
//         {PlanKind::thinking, "thinking"},
//     }};
//   };
template <class E>
struct CaseNames;

template <class E>
concept NamedCases = requires {
  { CaseNames<E>::typeName } -> std::convertible_to<std::string_view>;
  { CaseNames<E>::cases[std::size_t{0}] } -> std::convertible_to<const CaseName<E>&>;
};

namespace casenames {

template <class E, std::size_t... Index>
constexpr std::array<E, sizeof...(Index)> values(std::index_sequence<Index...>) {
  return {CaseNames<E>::cases[Index].value...};
}

template <class E>
constexpr const CaseName<E>* find(E value) {
  for (const CaseName<E>& each : CaseNames<E>::cases) {
    if (each.value == value) return &each;
  }
  return nullptr;
}

// The number behind a case: the enumeration's own, or that of the enumeration a class of cases wraps.
template <class E>
constexpr std::int64_t number(E value) {
  if constexpr (std::is_enum_v<E>) {
    return static_cast<std::int64_t>(std::to_underlying(value));
  } else {
    return number(value.value());
  }
}

[[nodiscard]] DecodeError unknownName(std::string_view typeName, std::string_view name);
[[nodiscard]] std::string unknownNumber(std::string_view typeName, std::int64_t number);

}  // namespace casenames

// Every case, in the enumeration's order.
template <NamedCases E>
inline constexpr std::array allCases = casenames::values<E>(std::make_index_sequence<CaseNames<E>::cases.size()>{});

// The name of `value`. A value outside the cases (only a cast makes one) has none: the view is empty.
template <NamedCases E>
[[nodiscard]] constexpr std::string_view caseName(E value) {
  const CaseName<E>* found = casenames::find(value);
  return found ? found->name : std::string_view{};
}

namespace json {

// A case is stored as its name. Reading an unknown name is an error naming the type and the text,
// never a default case; writing a value outside the cases fails the text.
template <NamedCases E>
struct Codec<E> {
  [[nodiscard]] static std::expected<E, DecodeError> decode(const Value& value) {
    auto name = value.string();
    if (!name) return std::unexpected(std::move(name.error()));
    for (const CaseName<E>& each : CaseNames<E>::cases) {
      if (each.name == *name) return each.value;
    }
    return std::unexpected(casenames::unknownName(CaseNames<E>::typeName, *name));
  }

  static void encode(Writer& writer, E value) {
    if (const CaseName<E>* found = casenames::find(value)) {
      writer.string(found->name);
      return;
    }
    writer.refuse(casenames::unknownNumber(CaseNames<E>::typeName, casenames::number(value)));
  }
};

}  // namespace json
}  // namespace sparefold
