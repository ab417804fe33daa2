#pragma once

#include <cstddef>
#include <expected>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "sparefold/json/DecodeError.h"
#include "sparefold/json/Value.h"

namespace sparefold::json {

// Reads JSON texts into documents it owns. The values of a text borrow the parser: they live until
// its next parse or its end. A parser kept for many texts reuses its memory.
class Parser {
 public:
  Parser();
  Parser(const Parser&) = delete;
  Parser& operator=(const Parser&) = delete;
  ~Parser();

  // The root of `text`. A text that is not JSON is an error like any other. Whole numbers beyond 64
  // bits, which JSON allows but the underlying parser refuses, are read as their nearest double (just
  // below -2^63, the next double down): they are numbers where a double is expected and out of range
  // where an integer is.
  [[nodiscard]] std::expected<Value, DecodeError> parse(std::string_view text);
  // The same, reading `text` where it lies instead of first copying it (a whole document copied is as
  // much memory again) when its spare capacity holds the `readPastEnd` bytes that the parser reads past
  // a text's end; otherwise exactly like parse.
  [[nodiscard]] std::expected<Value, DecodeError> parseInPlace(const std::string& text);

  static constexpr std::size_t readPastEnd = 64;

 private:
  struct Document;

  // `padded`: the readPastEnd bytes after `text` belong to it, so the parser need not copy it.
  [[nodiscard]] std::expected<Value, DecodeError> parseText(std::string_view text, bool padded);

  std::unique_ptr<Document> document_;
};

// Parses `text` and reads its root as a T.
template <class T>
[[nodiscard]] std::expected<T, DecodeError> decode(std::string_view text) {
  Parser parser;
  auto root = parser.parse(text);
  if (!root) return std::unexpected(std::move(root.error()));
  return root->decode<T>();
}

}  // namespace sparefold::json
