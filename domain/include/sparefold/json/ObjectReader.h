#pragma once

#include <expected>
#include <functional>
#include <optional>
#include <string_view>
#include <type_traits>
#include <utility>

#include "sparefold/json/Codec.h"
#include "sparefold/json/DecodeError.h"
#include "sparefold/json/Value.h"

namespace sparefold::json {

// What reading a record gives: the record or a DecodeError, whether the reader returns the record
// itself or already a std::expected of it.
template <class Record>
struct Decoded {
  using type = std::expected<Record, DecodeError>;
};

template <class Record>
struct Decoded<std::expected<Record, DecodeError>> {
  using type = std::expected<Record, DecodeError>;
};

// Reads the keys of one object in a record's own order, so that a record's reader is a plain list of
// its keys:
//
//   return ObjectReader::read(value, [](ObjectReader& object) {
//     return Money{object.required<std::int64_t>("cents")};
//   });
//
// The first read that fails ends the reader at once and `read` returns that failure, placed under its
// key. So no later key is read and no record is built from a field that could not be read: a field
// whose type has no valid default needs no stand-in. A reader that checks more once its keys are read
// returns a std::expected of the record instead.
//
// A missing key and a null both read as absent; keys that are not asked for are ignored; a key that
// appears twice reads as its first appearance. A reader asks for each key once.
class ObjectReader {
 public:
  template <class Read>
  using Result = typename Decoded<std::invoke_result_t<Read&, ObjectReader&>>::type;

  template <class Read>
  [[nodiscard]] static Result<Read> read(const Value& value, Read&& reader) {
    ObjectReader object(value);
    if (!object.isObject_) return std::unexpected(value.typeMismatch("an object"));
    try {
      return std::invoke(reader, object);
    } catch (Failure& failure) {
      return std::unexpected(std::move(failure.error));
    }
  }

  template <class T>
  [[nodiscard]] T required(std::string_view key) {
    auto found = lookUp(key);
    if (!found) fail(missingKey(key));
    return std::move(*take<T>(key, *found));
  }

  template <class T>
  [[nodiscard]] std::optional<T> optional(std::string_view key) {
    auto found = lookUp(key);
    if (!found) return std::nullopt;
    return std::optional<T>(std::move(*take<T>(key, *found)));
  }

 private:
  // How a failed read leaves the reader; `read` catches it, so it never leaves the json layer.
  struct Failure {
    DecodeError error;
  };

  // The field that the next key asked for is expected in: its key and its value (nothing when null).
  struct NextField {
    std::string_view key;
    std::optional<Value> value;
  };

  // A reader of the fields of `value`; one with no fields when `value` is not an object. Built in place
  // rather than returned in a std::expected: readers are made for every record and every amount.
  explicit ObjectReader(const Value& value);

  // The value under `key`, or nothing when the key is missing or null. Inline, so that the comparison
  // with the key of the next field is made with the length of the key asked for known.
  [[nodiscard]] std::optional<Value> lookUp(std::string_view key) {
    if (!nextField_ || nextField_->key != key) return search(key);
    std::optional<Value> found = nextField_->value;
    stepPastNext();
    return found;
  }

  // The value under `key` in the fields from next_ on, searched one by one.
  [[nodiscard]] std::optional<Value> search(std::string_view key) const;
  // The field at next_ into nextField_, nothing at the end.
  void readNext();
  void stepPastNext();
  [[nodiscard]] static DecodeError missingKey(std::string_view key);
  [[noreturn]] static void fail(DecodeError error);

  // `found` read as a T, still in its std::expected: each caller moves the value once, to where it goes.
  template <class T>
  std::expected<T, DecodeError> take(std::string_view key, const Value& found) {
    auto decoded = Codec<T>::decode(found);
    if (!decoded) fail(decoded.error().inside(key));
    return decoded;
  }

  // The field after the last one found in document order. Records are read in the order they are
  // written, so the key asked for is almost always this one and a single comparison finds it. Every
  // field before it was found under a key asked for earlier, so a search that starts here still finds
  // the first appearance of a new key; keys written in another order are only found more slowly.
  TapeRef next_;
  TapeRef end_;
  std::optional<NextField> nextField_;
  bool isObject_ = false;
};

}  // namespace sparefold::json
