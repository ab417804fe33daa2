#pragma once

#include <cstddef>
#include <cstdint>
#include <expected>
#include <map>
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
class Fields;

// One value of a parsed document. It borrows the document: it lives no longer than the parse.
class Value {
 public:
  // The JSON type of a value, for readers that take documents whose types they cannot rely on.
  enum class Kind { null, boolean, number, string, array, object };

  // Values are made by the json layer only, from a Parser, an array's Elements, an object's Fields or
  // an ObjectReader.
  explicit Value(TapeRef place) : place_(place) {}

  [[nodiscard]] Kind kind() const;

  // Integers are read exactly: a fraction or a number outside the signed 64-bit range is an error,
  // never rounded. A number written with a point but no fraction (12.0) is the integer it names.
  [[nodiscard]] std::expected<std::int64_t, DecodeError> integer() const;
  // Any JSON number, as a double (instants are doubles).
  [[nodiscard]] std::expected<double, DecodeError> number() const;
  [[nodiscard]] std::expected<std::string_view, DecodeError> string() const;
  [[nodiscard]] std::expected<bool, DecodeError> boolean() const;
  // The elements of an array; stepping from one to the next is left to the json sources.
  [[nodiscard]] std::expected<Elements, DecodeError> elements() const;
  // The fields of an object in document order, null values and repeated keys included.
  [[nodiscard]] std::expected<Fields, DecodeError> fields() const;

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

// One field of an object: its key and its value, both borrowing the document.
struct Field {
  std::string_view key;
  Value value;
};

// The fields of an object value in document order; they borrow the document like the object.
class Fields {
 public:
  class Iterator {
   public:
    explicit Iterator(TapeRef place) : place_(place) {}
    Field operator*() const;
    Iterator& operator++();
    friend bool operator==(const Iterator&, const Iterator&) = default;

   private:
    TapeRef place_;
  };

  Fields(Iterator first, Iterator end) : first_(first), end_(end) {}

  [[nodiscard]] Iterator begin() const { return first_; }
  [[nodiscard]] Iterator end() const { return end_; }
  [[nodiscard]] bool empty() const { return first_ == end_; }

 private:
  Iterator first_;
  Iterator end_;
};

// A parsed value as it is, for readers that look at a field before choosing how to read it; written
// back, it is copied as it was read.
template <>
struct Codec<Value> {
  [[nodiscard]] static std::expected<Value, DecodeError> decode(const Value& value) { return value; }
  static void encode(Writer& writer, const Value& value);
};

// "[3]": how a coding path names the element at `index` of an array. Built out of line: GCC 12 at -O3
// reports a false -Wrestrict overlap for `"[" + std::to_string(index) + "]"` inlined here.
std::string elementKey(std::size_t index);

// Reads each element of an array as a T in document order and hands it to `take` as soon as it is
// read, so that a reader can use a long list without keeping it. The first element that cannot be read
// ends the walk with its error, placed under its index; those before it have been taken already.
template <class T, class Take>
std::expected<void, DecodeError> decodeEach(const Value& value, Take&& take) {
  auto elements = value.elements();
  if (!elements) return std::unexpected(std::move(elements.error()));
  std::size_t index = 0;
  for (Value element : *elements) {
    auto one = Codec<T>::decode(element);
    if (!one) return std::unexpected(one.error().inside(elementKey(index)));
    take(std::move(*one));
    ++index;
  }
  return {};
}

template <class T>
std::expected<std::vector<T>, DecodeError> Codec<std::vector<T>>::decode(const Value& value) {
  std::vector<T> decoded;
  if (auto elements = value.elements()) decoded.reserve(elements->size());
  auto each = decodeEach<T>(value, [&decoded](T&& one) { decoded.push_back(std::move(one)); });
  if (!each) return std::unexpected(std::move(each.error()));
  return decoded;
}

template <class T>
std::expected<std::map<std::string, T, std::less<>>, DecodeError> Codec<std::map<std::string, T, std::less<>>>::decode(
    const Value& value) {
  auto fields = value.fields();
  if (!fields) return std::unexpected(std::move(fields.error()));
  std::map<std::string, T, std::less<>> decoded;
  for (Field field : *fields) {
    if (decoded.contains(field.key)) continue;  // a repeated key reads as its first appearance
    auto one = Codec<T>::decode(field.value);
    if (!one) return std::unexpected(one.error().inside(field.key));
    decoded.emplace(field.key, std::move(*one));
  }
  return decoded;
}

}  // namespace sparefold::json
