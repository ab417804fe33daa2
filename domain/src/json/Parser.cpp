#include "sparefold/json/Parser.h"

#include <string>

#include "json/Dom.h"

namespace sparefold::json {

struct Parser::Document {
  simdjson::dom::parser parser;
};

Parser::Parser() : document_(std::make_unique<Document>()) {}

Parser::~Parser() = default;

std::expected<Value, DecodeError> Parser::parse(std::string_view text) {
  simdjson::dom::element root;
  if (auto code = document_->parser.parse(text.data(), text.size()).get(root); code != simdjson::SUCCESS) {
    return std::unexpected(
        DecodeError{.description = std::string("The data is not valid JSON: ") + simdjson::error_message(code),
                    .codingPath = {}});
  }
  return Value(dom::placeOf(root));
}

}  // namespace sparefold::json
