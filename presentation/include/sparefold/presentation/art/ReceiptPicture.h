#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "sparefold/json/CaseNames.h"
#include "sparefold/presentation/art/Layer.h"
#include "sparefold/presentation/style/Color.h"

namespace sparefold::presentation {

// The six category pictures of the receipts; a picture's identity is its number.
enum class ReceiptPicture {
  coffee = 0,
  dining = 1,
  shopping = 2,
  rides = 3,
  fun = 4,
  other = 5,
};

}  // namespace sparefold::presentation

namespace sparefold {

template <>
struct CaseNames<presentation::ReceiptPicture> {
  static constexpr std::string_view typeName = "ReceiptPicture";
  static constexpr std::array<CaseName<presentation::ReceiptPicture>, 6> cases{{
      {presentation::ReceiptPicture::coffee, "coffee"},
      {presentation::ReceiptPicture::dining, "dining"},
      {presentation::ReceiptPicture::shopping, "shopping"},
      {presentation::ReceiptPicture::rides, "rides"},
      {presentation::ReceiptPicture::fun, "fun"},
      {presentation::ReceiptPicture::other, "other"},
  }};
};

}  // namespace sparefold

namespace sparefold::presentation {

struct ReceiptPictures {
  // The picture of a Diff's category key (case-sensitive); no key or an unknown one gives `other`.
  [[nodiscard]] static ReceiptPicture forCategoryKey(std::optional<std::string_view> categoryKey);

  // The background of the picture's tile.
  [[nodiscard]] static Color tile(ReceiptPicture picture);

  // What the picture is drawn from, on a 48 × 48 grid, in drawing order.
  [[nodiscard]] static const std::vector<Layer>& layers(ReceiptPicture picture);

  // Path data of a full circle as two half arcs, each number written with a fractional part
  // ("M11.0 37.0a4.0 4.0 0 1 0 8.0 0a4.0 4.0 0 1 0 -8.0 0z" for (15, 37, 4)).
  [[nodiscard]] static std::string circle(double cx, double cy, double r);
};

}  // namespace sparefold::presentation
