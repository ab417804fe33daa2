#pragma once

#include <simdjson.h>

#include <cstddef>
#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "sparefold/json/Codec.h"
#include "sparefold/json/DecodeError.h"

namespace sparefold::json {

// One value of a parsed document. It borrows the document: it lives no longer than the parse.
class Value {
 public:
  explicit Value(simdjson::dom::element element) : element_(element) {}

  [[nodiscard]] bool isNull() const { return element_.is_null(); }
  [[nodiscard]] bool isObject() const { return element_.is_object(); }

  // Integers are read exactly: a fraction or a number outside the signed 64-bit range is an error,
  // never rounded. A number written with a point but no fraction (12.0) is the integer it names.
  [[nodiscard]] std::expected<std::int64_t, DecodeError> integer() const;
  // Any JSON number, as a double (instants are doubles).
  [[nodiscard]] std::expected<double, DecodeError> number() const;
  [[nodiscard]] std::expected<std::string_view, DecodeError> string() const;
  [[nodiscard]] std::expected<bool, DecodeError> boolean() const;

  template <class T>
  [[nodiscard]] std::expected<T, DecodeError> decode() const {
    return Codec<T>::decode(*this);
  }

  [[nodiscard]] DecodeError typeMismatch(std::string_view expected) const;

 private:
  friend class ObjectReader;
  template <class T>
  friend struct Codec;

  simdjson::dom::element element_;
};

// Reads the keys of one object in a record's own order and remembers the first failure, so that a
// record's reader is a plain list of its keys:
//
//   ObjectReader object(value);
//   Money money{object.required<std::int64_t>("cents")};
//   return object.result(std::move(money));
//
// After a failure every further read returns a value-initialised placeholder that `result` discards.
// A missing key and a null both read as absent; keys that are not asked for are ignored; a key that
// appears twice reads as its first appearance. A reader asks for each key once.
class ObjectReader {
 public:
  explicit ObjectReader(const Value& value);

  template <class T>
  [[nodiscard]] T required(std::string_view key) {
    auto found = lookUp(key);
    if (!found) {
      fail(DecodeError{.description = "Missing key \"" + std::string(key) + "\"", .codingPath = {}});
      return T{};
    }
    return take<T>(key, *found);
  }

  template <class T>
  [[nodiscard]] std::optional<T> optional(std::string_view key) {
    auto found = lookUp(key);
    if (!found) return std::nullopt;
    return take<T>(key, *found);
  }

  // The record built from the reads, or the first failure among them.
  template <class T>
  [[nodiscard]] std::expected<T, DecodeError> result(T&& record) const {
    if (error_) return std::unexpected(*error_);
    return std::forward<T>(record);
  }

  [[nodiscard]] bool failed() const { return error_.has_value(); }

 private:
  // The value under `key`, or nothing when the key is missing, null, or an earlier read failed.
  [[nodiscard]] std::optional<Value> lookUp(std::string_view key);
  void fail(DecodeError error);

  template <class T>
  T take(std::string_view key, const Value& found) {
    auto decoded = Codec<T>::decode(found);
    if (!decoded) {
      fail(decoded.error().inside(key));
      return T{};
    }
    return std::move(*decoded);
  }

  simdjson::dom::object object_;
  // The field after the last one found in document order. Records are read in the order they are
  // written, so the key asked for is almost always this one and a single comparison finds it. Every
  // field before it was found under a key asked for earlier, so a search that starts here still finds
  // the first appearance of a new key; keys written in another order are only found more slowly.
  simdjson::dom::object::iterator next_;
  simdjson::dom::object::iterator end_;
  std::optional<DecodeError> error_;
};

// "[3]": how a coding path names the element at `index` of an array. Built out of line: GCC 12 at -O3
// reports a false -Wrestrict overlap for `"[" + std::to_string(index) + "]"` inlined here.
std::string elementKey(std::size_t index);

// The root of `text` parsed with `parser`, which owns the document the result borrows.
std::expected<Value, DecodeError> parse(simdjson::dom::parser& parser, std::string_view text);

// Parses `text` and reads its root as a T. A text that is not JSON is an error like any other.
template <class T>
std::expected<T, DecodeError> decode(std::string_view text) {
  simdjson::dom::parser parser;
  auto root = parse(parser, text);
  if (!root) return std::unexpected(std::move(root.error()));
  return root->decode<T>();
}

template <class T>
std::expected<std::vector<T>, DecodeError> Codec<std::vector<T>>::decode(const Value& value) {
  simdjson::dom::array array;
  if (value.element_.get_array().get(array) != simdjson::SUCCESS) {
    return std::unexpected(value.typeMismatch("an array"));
  }
  std::vector<T> elements;
  elements.reserve(array.size());
  for (simdjson::dom::element element : array) {
    auto decoded = Codec<T>::decode(Value(element));
    if (!decoded) {
      return std::unexpected(decoded.error().inside(elementKey(elements.size())));
    }
    elements.push_back(std::move(*decoded));
  }
  return elements;
}

}  // namespace sparefold::json
