/*
 * Turns a category key into a receipt picture and supplies that picture's tile colour and drawing
 * layers. The layers are path text with optional fill and stroke colours, built once on the first
 * request and then handed out by reference. Circles are written as path text too, so a reader of
 * the layers handles one form of shape. Unknown keys and pictures fall back to the `other`
 * picture.
 */
#include "sparefold/presentation/art/ReceiptPicture.h"

#include <charconv>
#include <map>
#include <utility>

namespace sparefold::presentation {
namespace {

constexpr Color white = Color::white();
constexpr Color coffeeBrown{107, 63, 23};
constexpr Color coffeeCream{166, 106, 44};
constexpr Color diningBrown{138, 90, 18};
constexpr Color shoppingRed{122, 46, 42};
constexpr Color ridesBlue{39, 68, 102};
constexpr Color funPurple{74, 58, 120};
constexpr Color otherGreen{47, 90, 58};

// Plain decimal, always with a fractional part: 11.0, 4.5, -8.0.
std::string decimal(double value) {
  char digits[32];
  auto [end, error] = std::to_chars(digits, digits + sizeof digits, value);
  std::string text(digits, error == std::errc{} ? end : digits);
  // The shortest form of 11.0 is "11", so the fraction is added here. Text with an exponent, and
  // "inf" or "nan" (both caught by the n), stays as it is.
  if (text.find_first_of(".en") == std::string::npos) text += ".0";
  return text;
}

// Order within a picture matters: later layers paint over earlier ones, as the cream band does
// over the white cup. Each row gives path, fill and stroke, then optionally line width and
// dashing; omitted values take the defaults of Layer.
std::map<ReceiptPicture, std::vector<Layer>> makeLayers() {
  using enum ReceiptPicture;
  return {
      {coffee,
       {
           {"M10 18h24v12a10 10 0 0 1-10 10h-4a10 10 0 0 1-10-10z", white, coffeeBrown},
           {"M34 21h3a4 4 0 0 1 0 9h-3", std::nullopt, coffeeBrown},
           {"M12 22h20v4H12z", coffeeCream, std::nullopt},
           {"M17 8c-2 3 2 4 0 7M24 7c-2 3 2 4 0 7", std::nullopt, coffeeCream},
       }},
      {dining,
       {
           {ReceiptPictures::circle(24, 26, 14), white, diningBrown},
           {ReceiptPictures::circle(24, 26, 8), Color{243, 201, 105}, std::nullopt},
           {"M6 10v10M10 10v10M14 10v10M6 20h8M10 20v18", std::nullopt, diningBrown},
           {"M42 10c-3 4-3 10 0 12v16", std::nullopt, diningBrown},
       }},
      {shopping,
       {
           {"M10 16h28l3 24H7z", Color{232, 131, 124}, shoppingRed},
           {"M17 20v-5a7 7 0 0 1 14 0v5", std::nullopt, shoppingRed},
       }},
      {rides,
       {
           {"M6 30l4-10a4 4 0 0 1 4-3h20a4 4 0 0 1 4 3l4 10v7H6z", Color{111, 155, 209}, ridesBlue},
           {"M13 20h22l2 6H11z", Color{234, 242, 251}, std::nullopt},
           {ReceiptPictures::circle(15, 37, 4), ridesBlue, std::nullopt},
           {ReceiptPictures::circle(33, 37, 4), ridesBlue, std::nullopt},
       }},
      {fun,
       {
           {"M6 14h36v7a4 4 0 0 0 0 8v7H6v-7a4 4 0 0 0 0-8z", Color{183, 163, 224}, funPurple},
           {"M30 14v22", std::nullopt, funPurple, 2, true},
           {"M18 20l1.8 3.6 4 .6-2.9 2.8.7 4-3.6-1.9-3.6 1.9.7-4-2.9-2.8 4-.6z", white, std::nullopt},
       }},
      {other,
       {
           {ReceiptPictures::circle(24, 24, 15), std::nullopt, otherGreen, 2, true},
           {"M24 16v16M16 24h16", std::nullopt, otherGreen, 3},
       }},
  };
}

}  // namespace

// The match is exact, letter case included: "transportation" gives rides, while "Transportation",
// an empty key or no key gives other.
ReceiptPicture ReceiptPictures::forCategoryKey(std::optional<std::string_view> categoryKey) {
  static const std::map<std::string_view, ReceiptPicture> byKey{
      {"coffee", ReceiptPicture::coffee},     {"dining", ReceiptPicture::dining},
      {"shopping", ReceiptPicture::shopping}, {"transportation", ReceiptPicture::rides},
      {"entertainment", ReceiptPicture::fun},
  };
  if (!categoryKey) return ReceiptPicture::other;
  auto found = byKey.find(*categoryKey);
  return found == byKey.end() ? ReceiptPicture::other : found->second;
}

Color ReceiptPictures::tile(ReceiptPicture picture) {
  switch (picture) {
    case ReceiptPicture::coffee: return {245, 227, 207};
    case ReceiptPicture::dining: return {246, 230, 200};
    case ReceiptPicture::shopping: return {244, 222, 220};
    case ReceiptPicture::rides: return {221, 230, 242};
    case ReceiptPicture::fun: return {230, 222, 242};
    // Leaves the switch for the shared return below, which also serves a value outside the enum.
    case ReceiptPicture::other: break;
  }
  return {225, 234, 219};
}

// The table is never changed after it is built, so the returned reference stays valid until static
// objects are destroyed at exit. The fallback needs the `other` entry to exist, since `at` throws
// without it.
const std::vector<Layer>& ReceiptPictures::layers(ReceiptPicture picture) {
  static const std::map<ReceiptPicture, std::vector<Layer>> table = makeLayers();
  auto found = table.find(picture);
  return found == table.end() ? table.at(ReceiptPicture::other) : found->second;
}

std::string ReceiptPictures::circle(double cx, double cy, double r) {
  return "M" + decimal(cx - r) + " " + decimal(cy) + "a" + decimal(r) + " " + decimal(r) + " 0 1 0 " + decimal(2 * r) +
         " 0a" + decimal(r) + " " + decimal(r) + " 0 1 0 " + decimal(-2 * r) + " 0z";
}

}  // namespace sparefold::presentation
