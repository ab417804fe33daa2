#pragma once

#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "sparefold/json/Codec.h"
#include "sparefold/json/EncodeError.h"

namespace sparefold::json {

class ObjectWriter;
class Value;

// Compact JSON text: keys in the order the caller writes them, exact 64-bit integers, doubles in
// their shortest round-trip form (a whole number keeps ".0", so instants stay visibly real numbers),
// strings escaped as RFC 8259 asks. A value JSON cannot carry (NaN, infinity, invalid UTF-8, a case
// outside its enumeration) makes the whole text fail rather than be written wrong.
class Writer {
 public:
  void null();
  void boolean(bool flag);
  void integer(std::int64_t number);
  void number(double number);
  void string(std::string_view text);
  // Stands for a value that has no JSON form: null takes its place and the whole text fails with
  // `description` (the first such value is the one reported).
  void refuse(std::string description);
  // A parsed value written back as it was read: the same types, keys in their order, integers exact.
  void copy(const Value& parsed);

  template <class T>
  void value(const T& encodable) {
    Codec<T>::encode(*this, encodable);
  }

  [[nodiscard]] ObjectWriter object();
  void beginArray();
  void endArray();

  // The text written so far, or the first value that could not be written.
  [[nodiscard]] std::expected<std::string, EncodeError> finish() &&;

 private:
  friend class ObjectWriter;

  void beginValue();
  void key(std::string_view name);
  // `text`, known to be valid UTF-8, quoted and escaped.
  void quoted(std::string_view text);

  std::string text_;
  bool needsComma_ = false;
  std::optional<EncodeError> error_;
};

// Writes one object between its construction and its destruction. Absent optional fields are left
// out, never written as null.
class ObjectWriter {
 public:
  explicit ObjectWriter(Writer& writer);
  ObjectWriter(const ObjectWriter&) = delete;
  ObjectWriter& operator=(const ObjectWriter&) = delete;
  ~ObjectWriter();

  template <class T>
  ObjectWriter& field(std::string_view name, const T& fieldValue) {
    writer_.key(name);
    writer_.value(fieldValue);
    return *this;
  }

  template <class T>
  ObjectWriter& field(std::string_view name, const std::optional<T>& fieldValue) {
    if (fieldValue) field(name, *fieldValue);
    return *this;
  }

 private:
  Writer& writer_;
};

template <class T>
[[nodiscard]] std::expected<std::string, EncodeError> encode(const T& encodable) {
  Writer writer;
  writer.value(encodable);
  return std::move(writer).finish();
}

template <class T>
void Codec<std::vector<T>>::encode(Writer& writer, const std::vector<T>& elements) {
  writer.beginArray();
  for (const T& element : elements) writer.value(element);
  writer.endArray();
}

template <class T>
void Codec<std::map<std::string, T, std::less<>>>::encode(Writer& writer,
                                                          const std::map<std::string, T, std::less<>>& entries) {
  ObjectWriter object = writer.object();
  for (const auto& [key, entry] : entries) object.field(key, entry);
}

}  // namespace sparefold::json
