#include "prompts/LookAlikes.h"

#include <unicode/normalizer2.h>
#include <unicode/unistr.h>
#include <unicode/uspoof.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <memory>
#include <string>

namespace sparefold {
namespace {

// NFKC: compatibility forms become the characters they stand for. The word unchanged should the
// normalisation data be missing.
icu::UnicodeString compatibilityForm(std::string_view word) {
  const auto text = icu::UnicodeString::fromUTF8(icu::StringPiece(word.data(), static_cast<std::int32_t>(word.size())));
  UErrorCode status = U_ZERO_ERROR;
  const icu::Normalizer2* nfkc = icu::Normalizer2::getNFKCInstance(status);
  if (U_FAILURE(status)) return text;
  icu::UnicodeString normalized = nfkc->normalize(text, status);
  return U_SUCCESS(status) ? normalized : text;
}

struct SpoofCheckerClose {
  void operator()(USpoofChecker* checker) const { uspoof_close(checker); }
};

// Built once; reading skeletons from it is safe from any number of threads. Null when the confusable
// data cannot be loaded.
const USpoofChecker* spoofChecker() {
  static const std::unique_ptr<USpoofChecker, SpoofCheckerClose> checker = [] {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<USpoofChecker, SpoofCheckerClose> opened(uspoof_open(&status));
    return U_SUCCESS(status) ? std::move(opened) : nullptr;
  }();
  return checker.get();
}

// Every character replaced by the prototype of its look-alikes (the skeleton of Unicode's confusable
// data), after the compatibility form.
icu::UnicodeString lookAlikeSkeleton(std::string_view word) {
  icu::UnicodeString compatible = compatibilityForm(word);
  const USpoofChecker* checker = spoofChecker();
  if (checker == nullptr) return compatible;
  UErrorCode status = U_ZERO_ERROR;
  icu::UnicodeString skeleton;
  uspoof_getSkeletonUnicodeString(checker, 0, compatible, skeleton, &status);
  return U_SUCCESS(status) ? skeleton : compatible;
}

}  // namespace

bool holdsAnyOrLookAlike(std::string_view word, std::string_view asciiCharacters) {
  if (word.find_first_of(asciiCharacters) != std::string_view::npos) return true;
  std::string beyondAscii;
  std::ranges::copy_if(word, std::back_inserter(beyondAscii), [](char byte) { return (byte & 0x80) != 0; });
  if (beyondAscii.empty()) return false;
  const icu::UnicodeString skeleton = lookAlikeSkeleton(beyondAscii);
  return std::ranges::any_of(asciiCharacters,
                             [&](char wanted) { return skeleton.indexOf(static_cast<char16_t>(wanted)) >= 0; });
}

bool startsWithCompatibleForm(std::string_view word, std::string_view asciiPrefix) {
  const auto prefix =
      icu::UnicodeString::fromUTF8(icu::StringPiece(asciiPrefix.data(), static_cast<std::int32_t>(asciiPrefix.size())));
  return word.starts_with(asciiPrefix) || compatibilityForm(word).startsWith(prefix);
}

}  // namespace sparefold
