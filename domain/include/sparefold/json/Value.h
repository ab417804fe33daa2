#pragma once

#include <cstddef>
#include <cstdint>
#include <expected>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "sparefold/json/Codec.h"
#include "sparefold/json/DecodeError.h"

namespace sparefold::json {

// Where a value lies in a parsed document: the document and the value's slot on its tape, as the
// parser refers to it. Plain data that only the json layer's sources interpret, so that no header of
// the domain needs the parser's own (large) header.
struct TapeRef {
  const void* document = nullptr;
  std::size_t slot = 0;

  friend bool operator==(const TapeRef&, const TapeRef&) = default;
};

class Elements;

// One value of a parsed document. It borrows the document: it lives no longer than the parse.
class Value {
 public:
  // Values are made by the json layer only, from a Parser, an array's Elements or an ObjectReader.
  explicit Value(TapeRef place) : place_(place) {}

  // Integers are read exactly: a fraction or a number outside the signed 64-bit range is an error,
  // never rounded. A number written with a point but no fraction (12.0) is the integer it names.
  [[nodiscard]] std::expected<std::int64_t, DecodeError> integer() const;
  // Any JSON number, as a double (instants are doubles).
  [[nodiscard]] std::expected<double, DecodeError> number() const;
  [[nodiscard]] std::expected<std::string_view, DecodeError> string() const;
  [[nodiscard]] std::expected<bool, DecodeError> boolean() const;
  // The elements of an array; stepping from one to the next is left to the json sources.
  [[nodiscard]] std::expected<Elements, DecodeError> elements() const;

  template <class T>
  [[nodiscard]] std::expected<T, DecodeError> decode() const {
    return Codec<T>::decode(*this);
  }

  [[nodiscard]] DecodeError typeMismatch(std::string_view expected) const;

  // Where the value lies, for the json layer's own sources.
  [[nodiscard]] TapeRef place() const { return place_; }

 private:
  TapeRef place_;
};

// The elements of an array value in document order; they borrow the document like the array.
class Elements {
 public:
  class Iterator {
   public:
    explicit Iterator(TapeRef place) : place_(place) {}
    Value operator*() const { return Value(place_); }
    // Steps over the current element, however deeply it nests.
    Iterator& operator++();
    friend bool operator==(const Iterator&, const Iterator&) = default;

   private:
    TapeRef place_;
  };

  Elements(Iterator first, Iterator end, std::size_t count) : first_(first), end_(end), count_(count) {}

  [[nodiscard]] Iterator begin() const { return first_; }
  [[nodiscard]] Iterator end() const { return end_; }
  [[nodiscard]] std::size_t size() const { return count_; }

 private:
  Iterator first_;
  Iterator end_;
  std::size_t count_;
};

// "[3]": how a coding path names the element at `index` of an array. Built out of line: GCC 12 at -O3
// reports a false -Wrestrict overlap for `"[" + std::to_string(index) + "]"` inlined here.
std::string elementKey(std::size_t index);

template <class T>
std::expected<std::vector<T>, DecodeError> Codec<std::vector<T>>::decode(const Value& value) {
  auto elements = value.elements();
  if (!elements) return std::unexpected(std::move(elements.error()));
  std::vector<T> decoded;
  decoded.reserve(elements->size());
  for (Value element : *elements) {
    auto one = Codec<T>::decode(element);
    if (!one) return std::unexpected(one.error().inside(elementKey(decoded.size())));
    decoded.push_back(std::move(*one));
  }
  return decoded;
}

}  // namespace sparefold::json
