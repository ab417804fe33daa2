#include "sparefold/json/Parser.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <optional>
#include <string>
#include <system_error>

#include "json/Dom.h"

namespace sparefold::json {

static_assert(Parser::readPastEnd >= simdjson::SIMDJSON_PADDING);

struct Parser::Document {
  simdjson::dom::parser parser;
};

namespace {

// The decimal that stands for a whole-number literal (digits after an optional minus) beyond 64 bits,
// where simdjson's DOM parser gives up on the whole text; nothing for any other literal. The decimal
// reads as the literal's nearest double, except just below -2^63: that double would be -2^63 itself,
// an integer in range, so the literal becomes the next double down instead.
std::optional<std::string> decimalFor(std::string_view literal) {
  bool negative = literal.starts_with('-');
  std::string_view digits = literal.substr(negative ? 1 : 0);
  if (digits.empty() || digits.find_first_not_of("0123456789") != std::string_view::npos) return std::nullopt;
  std::uint64_t magnitude = 0;
  auto error = std::from_chars(digits.data(), digits.data() + digits.size(), magnitude).ec;
  if (error == std::errc::result_out_of_range) return std::string(literal) + ".0";
  constexpr std::uint64_t twoToThe63 = std::uint64_t{1} << 63;
  if (error != std::errc{} || !negative || magnitude <= twoToThe63) return std::nullopt;
  constexpr std::uint64_t lastRoundingToTwoToThe63 = twoToThe63 + 1024;  // doubles here lie 2048 apart
  if (magnitude <= lastRoundingToTwoToThe63) return "-9223372036854777856.0";
  return std::string(literal) + ".0";
}

// Just after the string whose opening quote is at `quote` (the end of `text` when it never closes).
std::size_t afterString(std::string_view text, std::size_t quote) {
  std::size_t index = quote + 1;
  while ((index = text.find_first_of("\"\\", index)) != std::string_view::npos) {
    if (text[index] == '"') return index + 1;
    index += 2;  // a backslash and the character it escapes
  }
  return text.size();
}

// `text` with each whole-number literal beyond 64 bits written as a decimal ("18446744073709551616.0"),
// which the parser reads as a double; nothing when `text` holds none. Strings are left alone.
std::optional<std::string> withWideIntegersAsDecimals(std::string_view text) {
  std::string widened;
  std::size_t copied = 0;
  std::size_t index = 0;
  while ((index = text.find_first_of("\"-0123456789", index)) != std::string_view::npos) {
    if (text[index] == '"') {
      index = afterString(text, index);
      continue;
    }
    std::size_t end = std::min(text.find_first_not_of("-+.eE0123456789", index), text.size());
    if (auto decimal = decimalFor(text.substr(index, end - index))) {
      widened.append(text.substr(copied, index - copied));
      widened += *decimal;
      copied = end;
    }
    index = end;
  }
  if (copied == 0) return std::nullopt;
  widened.append(text.substr(copied));
  return widened;
}

}  // namespace

Parser::Parser() : document_(std::make_unique<Document>()) {}

Parser::~Parser() = default;

std::expected<Value, DecodeError> Parser::parse(std::string_view text) { return parseText(text, false); }

std::expected<Value, DecodeError> Parser::parseInPlace(const std::string& text) {
  return parseText(text, text.capacity() - text.size() >= readPastEnd);
}

// simdjson 3.0 fails a whole text on a single integer literal beyond 64 bits. Such a text is read once
// more with those literals as decimals, so that one odd number costs one field instead of the document.
std::expected<Value, DecodeError> Parser::parseText(std::string_view text, bool padded) {
  simdjson::dom::element root;
  simdjson::error_code code = document_->parser.parse(text.data(), text.size(), !padded).get(root);
  if (code == simdjson::NUMBER_ERROR) {
    if (auto widened = withWideIntegersAsDecimals(text)) code = document_->parser.parse(*widened).get(root);
  }
  if (code != simdjson::SUCCESS) {
    return std::unexpected(DecodeError{
        .description = std::string("The data is not valid JSON: ") + simdjson::error_message(code), .codingPath = {}});
  }
  return Value(dom::placeOf(root));
}

}  // namespace sparefold::json
