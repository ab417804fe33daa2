// A spoken or typed sentence, any bytes: it asks for an action or none, and a goal's name it carries
// is in the form goal names are compared in.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz/FuzzCheck.h"
#include "sparefold/intents/PhraseMatcher.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using sparefold::fuzz::check;
  using sparefold::intents::PhraseMatcher;
  std::string_view sentence(reinterpret_cast<const char*>(data), size);
  std::string normalised = PhraseMatcher::normalised(sentence);
  check(PhraseMatcher::normalised(normalised) == normalised, "normalising twice changes nothing");
  auto match = PhraseMatcher::match(sentence);
  if (match && match->goalName) {
    check(!match->goalName->empty(), "a goal's name is never empty");
    check(PhraseMatcher::normalised(*match->goalName) == *match->goalName, "a goal's name is normalised");
  }
  return 0;
}
