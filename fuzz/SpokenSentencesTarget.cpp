// The voice document's sentences, as the voice answers say them again, from any text: a goal's name
// up to the first line feed, then the sentence. In English (no catalogue is bound) a sentence
// recognised or not comes back exactly as it was written, so no value is lost or altered on the way.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz/FuzzCheck.h"
#include "sparefold/intents/SpokenSentences.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using sparefold::fuzz::check;
  using sparefold::intents::SpokenSentences;
  std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::size_t lineFeed = text.find('\n');
  const std::string_view name = lineFeed == std::string_view::npos ? std::string_view() : text.substr(0, lineFeed);
  const std::string_view sentence = lineFeed == std::string_view::npos ? text : text.substr(lineFeed + 1);
  check(SpokenSentences::week(sentence) == sentence, "a week's sentence is said in English as written");
  check(SpokenSentences::goalLine(sentence, name) == sentence, "a goal's line is said in English as written");
  return 0;
}
