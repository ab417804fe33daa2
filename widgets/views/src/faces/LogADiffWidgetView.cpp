/*
 * Draws the Log a Diff widget from top to bottom: a small label in capitals, two rows of picture
 * tiles and a button. The same localised title serves as label and button text, so its length
 * decides the fonts of both. The label and tiles are stacked down from the top edge, while the
 * button is anchored to the bottom edge and grows upwards. The member draw() translates the title
 * and passes it to the static overload, which does the drawing.
 */
#include "sparefold/widgets/views/faces/LogADiffWidgetView.h"

#include <algorithm>
#include <string>

#include "FaceDrawing.h"
#include "sparefold/platform/CairoSavedState.h"
#include "sparefold/platform/RoundedShapes.h"
#include "sparefold/presentation/art/ReceiptTileRow.h"
#include "sparefold/presentation/style/Paper.h"
#include "sparefold/translation/Text.h"

namespace sparefold::widgets {
namespace {

constexpr double padding = 12;
constexpr double spacing = 8;
constexpr double rowSpacing = 6;
constexpr double tileSize = 34;
constexpr double buttonMinimumHeight = 30;
constexpr double buttonTextInset = 8;
constexpr presentation::Color buttonGreen{10, 72, 42};

}  // namespace

// Counts what a reader sees, not bytes, so accented or non-Latin titles are judged fairly: 12
// characters are still short, 13 are long.
bool LogADiffWidgetView::isLong(std::string_view localisedTitle) { return faces::characterCount(localisedTitle) > 12; }

void LogADiffWidgetView::draw(cairo_t* cr, const FaceEnvironment& environment) const {
  draw(cr, environment, translation::tr(title));
}

void LogADiffWidgetView::draw(cairo_t* cr, const FaceEnvironment& environment, std::string_view localisedTitle) {
  // The box is always the small one, whatever family the environment names.
  platform::Box bounds = FaceEnvironment::bounds(WidgetFamily::small);
  double innerWidth = bounds.width - 2 * padding;
  bool longTitle = isLong(localisedTitle);
  presentation::DynamicTypeSize typeSize = environment.systemTypeSize;
  platform::CairoSavedState saved(cr);
  faces::fill(cr, presentation::Paper::sheet, bounds.width, bounds.height);

  platform::TextFont labelFont = faces::sans(presentation::TextStyle::caption2, typeSize, PANGO_WEIGHT_SEMIBOLD, 1);
  // A long title gets a fixed size and tighter tracking, so its label no longer grows with the
  // system's text size.
  if (longTitle) {
    labelFont.size = 9;
    labelFont.letterSpacing = 0.2;
  }
  // No minimum scale is passed, so a label that is still too wide is cut off rather than shrunk.
  platform::TextLine label =
      faces::fittedLine(cr, faces::upperCased(localisedTitle, environment.money->locale()), labelFont, innerWidth);
  presentation::Paper::soft.setSource(cr);
  label.draw(cr, padding, padding);

  // With a label 14 high the rows start at 12 + 14 + 8 = 34 and at 34 + 34 + 6 = 74, and the tiles
  // end at 108.
  double rowTop = padding + label.height() + spacing;
  for (const presentation::ReceiptTileRow& row :
       {presentation::ReceiptTileRow{{presentation::ReceiptPicture::coffee, presentation::ReceiptPicture::rides,
                                      presentation::ReceiptPicture::fun},
                                     tileSize},
        presentation::ReceiptTileRow{{presentation::ReceiptPicture::shopping, presentation::ReceiptPicture::dining,
                                      presentation::ReceiptPicture::other},
                                     tileSize}}) {
    {
      // Restores the origin after each row; otherwise the translations would add up and push the
      // second row too far.
      platform::CairoSavedState rowState(cr);
      cairo_translate(cr, padding, rowTop);
      row.draw(cr, row.width(), tileSize);
    }
    rowTop += tileSize + rowSpacing;
  }

  platform::TextFont buttonFont = faces::sans(
      longTitle ? presentation::TextStyle::caption : presentation::TextStyle::footnote, typeSize, PANGO_WEIGHT_BOLD);
  // A minimum scale of 1 rules out shrinking: the title wraps to two lines within 146 - 16 = 130
  // and is then cut off.
  platform::TextLine buttonText =
      faces::wrappedText(cr, localisedTitle, buttonFont, innerWidth - 2 * buttonTextInset, 2, 1, PANGO_ALIGN_CENTER);
  // Text 17 high needs 25, so the minimum of 30 applies and the button's top is at 128. Text 34
  // high needs 42, which moves the top up to 116.
  double buttonHeight = std::max(buttonMinimumHeight, buttonText.height() + buttonTextInset);
  platform::Box button{padding, bounds.height - padding - buttonHeight, innerWidth, buttonHeight};
  cairo_new_path(cr);
  platform::appendCapsule(cr, button);
  buttonGreen.setSource(cr);
  cairo_fill(cr);
  presentation::Color::white().setSource(cr);
  // The layout already centres its lines within its own width, so x is just the inset; only the
  // height is centred here.
  buttonText.draw(cr, padding + buttonTextInset, button.y + (buttonHeight - buttonText.height()) / 2);
}

}  // namespace sparefold::widgets
