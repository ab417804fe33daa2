/*
 * Paints a goal's strip: a polaroid on the left and, beside it, a column with the name, an
 * optional amount and a progress bar underneath. Both texts are laid out before the column is
 * placed, because the taller of them decides its height and so where it starts. The amount is
 * measured first and the name gets the width it leaves.
 */
#include "sparefold/widgets/views/faces/ReceiptGoalStrip.h"

#include <algorithm>
#include <string>

#include "sparefold/platform/CairoSavedState.h"
#include "sparefold/platform/PrivateFonts.h"
#include "sparefold/platform/RoundedShapes.h"
#include "sparefold/platform/TextLine.h"
#include "sparefold/presentation/style/Color.h"
#include "sparefold/presentation/style/Paper.h"
#include "sparefold/presentation/style/TextStyle.h"
#include "sparefold/widgets/views/faces/ReceiptPolaroid.h"

namespace sparefold::widgets {
namespace {

constexpr presentation::Color stripBackground{233, 240, 232};
constexpr presentation::Color trackColor{213, 221, 210};
constexpr double horizontalPadding = 12;
constexpr double rowSpacing = 10;
constexpr double columnSpacing = 5;
constexpr double textSpacing = 6;
constexpr double minimumSpacer = 4;
constexpr double nameMinimumScale = 0.8;
constexpr double amountMinimumScale = 0.7;

void drawProgressBar(cairo_t* cr, const platform::Box& track, double fraction) {
  // Drops any path the caller left open, which the first fill would paint as well. Each cairo_fill
  // then empties the path, so the second capsule is filled alone.
  cairo_new_path(cr);
  platform::appendCapsule(cr, track);
  trackColor.setSource(cr);
  cairo_fill(cr);
  // On a track 200 wide, 0.25 fills 50, while 1.3 is held to 200 so the bar cannot run past its
  // track.
  double filledWidth = std::clamp(fraction, 0.0, 1.0) * track.width;
  if (!(filledWidth > 0)) return;  // also a fraction that is not a number
  platform::appendCapsule(cr, {track.x, track.y, filledWidth, track.height});
  presentation::Paper::green.setSource(cr);
  cairo_fill(cr);
}

}  // namespace

void ReceiptGoalStrip::draw(cairo_t* cr, double width, double height) const {
  platform::CairoSavedState saved(cr);
  stripBackground.setSource(cr);
  cairo_rectangle(cr, 0, 0, width, height);
  cairo_fill(cr);

  ReceiptPolaroid polaroid{.image = image, .width = polaroidWidth};
  double columnX = horizontalPadding + polaroidWidth + rowSpacing;
  double columnWidth = std::max(0.0, width - horizontalPadding - columnX);

  platform::TextFont caption{.family = std::string(platform::PrivateFonts::sansFamily),
                             .size = presentation::TextStyles::pointSize(presentation::TextStyle::caption2, typeSize)};
  // Kept free between name and amount: 6 + 4 + 6 = 16, or nothing without an amount. In a column
  // 216 wide the amount is offered at most (216 - 16) / 2 = 100; if it takes just 60, the name is
  // offered 216 - 16 - 60 = 140.
  double textGap = amountLine ? 2 * textSpacing + minimumSpacer : 0;
  std::optional<platform::TextLine> amount;
  if (amountLine) {
    amount = platform::TextLine::layOut(
        cr, *amountLine, caption, platform::LineFit{std::max(0.0, (columnWidth - textGap) / 2), amountMinimumScale});
  }
  double amountWidth = amount ? amount->width() : 0;
  platform::TextLine nameLine = platform::TextLine::layOut(
      cr, name, caption, platform::LineFit{std::max(0.0, columnWidth - textGap - amountWidth), nameMinimumScale});

  double textHeight = std::max(nameLine.height(), amount ? amount->height() : 0);
  double columnHeight = textHeight + columnSpacing + barHeight;
  double columnY = (height - columnHeight) / 2;

  {
    // Undoes the translation before the text is drawn, whose coordinates count from the strip's
    // own corner.
    platform::CairoSavedState polaroidState(cr);
    cairo_translate(cr, horizontalPadding, (height - polaroid.height()) / 2);
    polaroid.draw(cr);
  }

  presentation::Paper::ink.setSource(cr);
  nameLine.draw(cr, columnX, columnY + (textHeight - nameLine.height()) / 2);
  if (amount) amount->draw(cr, columnX + columnWidth - amountWidth, columnY + (textHeight - amount->height()) / 2);

  drawProgressBar(cr, {columnX, columnY + textHeight + columnSpacing, columnWidth, barHeight}, fraction);
}

}  // namespace sparefold::widgets
