/*
 * Builds JSON text by appending to one string, with no tree in between. A single flag, shared by
 * values, keys, arrays and objects, says whether the next value needs a comma before it. Codecs
 * and parsed values end up in the same few appending methods. A value that JSON cannot hold
 * becomes null and leaves an error behind, so writing carries on and only the finishing call
 * reports it.
 */
#include "sparefold/json/Writer.h"

#include <array>
#include <charconv>
#include <cmath>

#include "json/Dom.h"

namespace sparefold::json {
namespace {

// The escape for one byte that JSON does not allow raw in a string, or empty when it may stand as is.
std::string_view escapeFor(char byte, std::array<char, 6>& buffer) {
  switch (byte) {
    case '"': return "\\\"";
    case '\\': return "\\\\";
    case '\b': return "\\b";
    case '\f': return "\\f";
    case '\n': return "\\n";
    case '\r': return "\\r";
    case '\t': return "\\t";
    default: break;
  }
  // Bytes of multi-byte UTF-8 are negative where char is signed, and without the cast they would
  // pass for control characters.
  auto code = static_cast<unsigned char>(byte);
  if (code >= 0x20) return {};
  static constexpr std::string_view hexDigits = "0123456789abcdef";
  buffer = {'\\', 'u', '0', '0', hexDigits[code >> 4], hexDigits[code & 0xF]};
  return {buffer.data(), buffer.size()};
}

}  // namespace

// In [1,2] the bracket clears the flag, 1 goes out bare and sets it, and 2 then gets its comma.
void Writer::beginValue() {
  if (needsComma_) text_ += ',';
  needsComma_ = true;
}

// The name takes the comma that parts it from the previous field; clearing the flag keeps one from
// landing between colon and value.
void Writer::key(std::string_view name) {
  string(name);
  text_ += ':';
  needsComma_ = false;
}

// Only the first error is kept; later ones still write their null.
void Writer::refuse(std::string description) {
  null();
  if (!error_) error_ = EncodeError{.description = std::move(description)};
}

void Writer::null() {
  beginValue();
  text_ += "null";
}

void Writer::boolean(bool flag) {
  beginValue();
  text_ += flag ? "true" : "false";
}

void Writer::integer(std::int64_t number) {
  beginValue();
  std::array<char, 24> digits{};
  auto written = std::to_chars(digits.data(), digits.data() + digits.size(), number);
  text_.append(digits.data(), written.ptr);
}

void Writer::number(double number) {
  if (!std::isfinite(number)) {
    refuse("JSON cannot hold the number " + std::to_string(number));
    return;
  }
  beginValue();
  // Instants and amounts read best in plain decimals (763000000.0, not 7.63e+08): fixed notation from
  // 1e-6 up to 1e21, as JavaScript prints numbers, and the exponent form only beyond.
  double magnitude = std::fabs(number);
  // Zero is named because it fails the lower bound and would otherwise print as 0e+00.
  bool plain = magnitude == 0 || (magnitude >= 1e-6 && magnitude < 1e21);
  std::array<char, 48> digits{};
  auto written = std::to_chars(digits.data(), digits.data() + digits.size(), number,
                               plain ? std::chars_format::fixed : std::chars_format::scientific);
  std::string_view shortest(digits.data(), written.ptr);
  text_ += shortest;
  // 3.0 prints as "3" and becomes "3.0", so it reads back as a double; "1e+21" already shows that
  // it is one.
  if (shortest.find_first_of(".e") == std::string_view::npos) text_ += ".0";
}

void Writer::string(std::string_view text) {
  if (!simdjson::validate_utf8(text.data(), text.size())) {
    refuse("Text is not valid UTF-8");
    return;
  }
  quoted(text);
}

void Writer::quoted(std::string_view text) {
  beginValue();
  text_ += '"';
  std::array<char, 6> buffer{};
  // Start of the run not yet copied. For a"b, the quote at index 1 flushes a, writes its escape
  // and moves this to 2; b follows after the loop.
  std::size_t plainFrom = 0;
  for (std::size_t index = 0; index < text.size(); ++index) {
    std::string_view escape = escapeFor(text[index], buffer);
    if (escape.empty()) continue;
    text_.append(text.substr(plainFrom, index - plainFrom));
    text_ += escape;
    plainFrom = index + 1;
  }
  text_.append(text.substr(plainFrom));
  text_ += '"';
}

// The parser has checked the document's UTF-8 already, so its strings and keys are not checked again.
void Writer::copy(const Value& parsed) {
  using simdjson::dom::element_type;
  const dom::Element element = dom::elementOf(parsed);
  switch (element.type()) {
    case element_type::ARRAY: {
      const simdjson::dom::array array = element.get_array().value_unsafe();
      beginArray();
      for (dom::Element child : array) copy(Value(dom::placeOf(child)));
      endArray();
      return;
    }
    case element_type::OBJECT: {
      const simdjson::dom::object fields = element.get_object().value_unsafe();
      // Its destructor writes the closing brace on return, after the last field.
      ObjectWriter object(*this);
      for (simdjson::dom::key_value_pair field : fields) {
        quoted(field.key);
        text_ += ':';
        needsComma_ = false;
        copy(Value(dom::placeOf(field.value)));
      }
      return;
    }
    case element_type::INT64: integer(element.get_int64().value_unsafe()); return;
    // simdjson reports this type only for integers above the signed 64-bit maximum, which
    // integer() cannot take.
    case element_type::UINT64: {
      beginValue();
      std::array<char, 24> digits{};
      auto written = std::to_chars(digits.data(), digits.data() + digits.size(), element.get_uint64().value_unsafe());
      text_.append(digits.data(), written.ptr);
      return;
    }
    case element_type::DOUBLE: number(element.get_double().value_unsafe()); return;
    case element_type::STRING: quoted(element.get_string().value_unsafe()); return;
    case element_type::BOOL: boolean(element.get_bool().value_unsafe()); return;
    case element_type::NULL_VALUE: null(); return;
  }
}

// The object is built directly in the caller, so one opening brace is matched by one closing
// brace.
ObjectWriter Writer::object() { return ObjectWriter(*this); }

void Writer::beginArray() {
  beginValue();
  text_ += '[';
  needsComma_ = false;
}

void Writer::endArray() {
  text_ += ']';
  needsComma_ = true;
}

// Call it after every ObjectWriter is gone, since their destructors still append to the text.
std::expected<std::string, EncodeError> Writer::finish() && {
  if (error_) return std::unexpected(std::move(*error_));
  return std::move(text_);
}

ObjectWriter::ObjectWriter(Writer& writer) : writer_(writer) {
  writer_.beginValue();
  writer_.text_ += '{';
  writer_.needsComma_ = false;
}

// Setting the flag gives the next sibling its comma, even after an empty object.
ObjectWriter::~ObjectWriter() {
  writer_.text_ += '}';
  writer_.needsComma_ = true;
}

void Codec<std::string>::encode(Writer& writer, const std::string& text) { writer.string(text); }

void Codec<std::int64_t>::encode(Writer& writer, std::int64_t number) { writer.integer(number); }

void Codec<double>::encode(Writer& writer, double number) { writer.number(number); }

void Codec<bool>::encode(Writer& writer, bool flag) { writer.boolean(flag); }

void Codec<Value>::encode(Writer& writer, const Value& value) { writer.copy(value); }

}  // namespace sparefold::json
