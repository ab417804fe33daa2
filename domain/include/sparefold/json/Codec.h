#pragma once

#include <cstdint>
#include <expected>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "sparefold/json/DecodeError.h"

namespace sparefold::json {

class Value;
class Writer;

// The JSON form of a type: `static std::expected<T, DecodeError> decode(const Value&)` and
// `static void encode(Writer&, const T&)`. Each record declares its specialisation beside its type;
// the rules shared by every record (absent keys, types, integers, key order) live in Value and
// Writer, so a specialisation only lists its keys.
template <class T>
struct Codec;

template <>
struct Codec<std::string> {
  [[nodiscard]] static std::expected<std::string, DecodeError> decode(const Value& value);
  static void encode(Writer& writer, const std::string& text);
};

template <>
struct Codec<std::int64_t> {
  [[nodiscard]] static std::expected<std::int64_t, DecodeError> decode(const Value& value);
  static void encode(Writer& writer, std::int64_t number);
};

template <>
struct Codec<double> {
  [[nodiscard]] static std::expected<double, DecodeError> decode(const Value& value);
  static void encode(Writer& writer, double number);
};

template <>
struct Codec<bool> {
  [[nodiscard]] static std::expected<bool, DecodeError> decode(const Value& value);
  static void encode(Writer& writer, bool flag);
};

// Arrays of any codable element; defined with Value (decode) and Writer (encode).
template <class T>
struct Codec<std::vector<T>> {
  [[nodiscard]] static std::expected<std::vector<T>, DecodeError> decode(const Value& value);
  static void encode(Writer& writer, const std::vector<T>& elements);
};

// Objects used as maps from their keys to values of one codable type (keys sorted when written);
// defined with Value (decode) and Writer (encode).
template <class T>
struct Codec<std::map<std::string, T, std::less<>>> {
  [[nodiscard]] static std::expected<std::map<std::string, T, std::less<>>, DecodeError> decode(const Value& value);
  static void encode(Writer& writer, const std::map<std::string, T, std::less<>>& entries);
};

}  // namespace sparefold::json
