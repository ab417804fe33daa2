/*
 * Draws the Goal widget in one of three faces: locked, without a goal, or with one. draw() settles
 * the family, box and text size, packs them into a Canvas and clips to the box; face() then picks
 * what is drawn. The locked and empty faces share one message layout, while a goal's face loads
 * the photo and splits into a small and a medium layout. Both layouts measure their text before
 * placing anything, because positions depend on the text's height.
 */
#include "sparefold/widgets/views/faces/GoalWidgetView.h"

#include <algorithm>
#include <string>

#include "FaceDrawing.h"
#include "sparefold/platform/CairoSavedState.h"
#include "sparefold/platform/DrawHandles.h"
#include "sparefold/presentation/format/GoalFraction.h"
#include "sparefold/presentation/format/GoalProgressFormatting.h"
#include "sparefold/presentation/format/MoneyFormatting.h"
#include "sparefold/presentation/style/Paper.h"
#include "sparefold/presentation/style/Theme.h"
#include "sparefold/translation/Text.h"
#include "sparefold/widgets/views/faces/ExplicitTextSize.h"
#include "sparefold/widgets/views/faces/GoalWidgetPhoto.h"
#include "sparefold/widgets/views/faces/ProgressBar.h"
#include "sparefold/widgets/views/faces/ReceiptPolaroid.h"

namespace sparefold::widgets {
namespace {

using faces::defaultPadding;
using translation::tr;
using translation::translatable;

// These texts stay in English here and are translated while drawing.
constexpr const char* lockedDetail = translatable("Hidden while Sparefold is locked.");
// TRANSLATORS: the title of a locked Goal widget that has no goal's name to show.
constexpr const char* lockedTitleWithoutGoal = translatable("Goal");
// TRANSLATORS: the small label of a Goal widget without a goal, in capitals.
constexpr const char* noGoalTitle = translatable("GOAL");
constexpr const char* noGoalDetail = translatable("Add a goal in Sparefold.");
// One fixed colour: a goal's face looks the same in each appearance, unlike the message face,
// which resolves its colours.
constexpr presentation::Color goalBackground{233, 240, 232};

// Holds the environment by reference and borrows the cairo context, so it must not outlive the
// draw() call that builds it.
struct Canvas {
  cairo_t* cr;
  WidgetFamily family;
  double width;
  double height;
  presentation::DynamicTypeSize typeSize;
  const FaceEnvironment& environment;
};

// The title gets a single line at full size and is cut off if too wide; the detail may take three
// lines and shrink to 0.8 first.
void drawMessageFace(const Canvas& canvas, std::string_view title, std::string_view detail) {
  cairo_t* cr = canvas.cr;
  presentation::Appearance appearance = canvas.environment.appearance;
  double innerWidth = canvas.width - 2 * defaultPadding;
  faces::fill(cr, presentation::Theme::background.resolved(appearance), canvas.width, canvas.height);

  platform::TextLine titleLine = faces::fittedLine(
      cr, title, faces::sans(presentation::TextStyle::caption2, canvas.typeSize, PANGO_WEIGHT_SEMIBOLD, 1), innerWidth);
  presentation::Theme::inkSoft.resolved(appearance).setSource(cr);
  titleLine.draw(cr, defaultPadding, defaultPadding);

  platform::TextLine detailText = faces::wrappedText(
      cr, detail, faces::sans(presentation::TextStyle::subheadline, canvas.typeSize, PANGO_WEIGHT_MEDIUM), innerWidth,
      3, 0.8);
  presentation::Theme::ink.resolved(appearance).setSource(cr);
  // The detail hangs from the title's measured height, so a larger text size pushes it down
  // instead of making the two overlap.
  detailText.draw(cr, defaultPadding, defaultPadding + titleLine.height() + 6);
}

// Lays out from the bottom up: the strip with name, percentage and bar takes the height its text
// needs, and the polaroid is centred in what remains above.
void drawSmallGoalFace(const Canvas& canvas, const Goal& goal, cairo_surface_t* photo, double fraction) {
  constexpr double horizontalPadding = 12;
  constexpr double verticalPadding = 10;
  constexpr double spacing = 5;
  constexpr double barHeight = 5;
  constexpr double minimumSpacer = 4;
  cairo_t* cr = canvas.cr;
  double innerWidth = canvas.width - 2 * horizontalPadding;

  // The percentage is measured first, since the name gets only the width it leaves. On a 170-wide
  // face the inner width is 146, so the percentage may take up to 73; if it takes 30, the name has
  // 146 - 4 - 30 = 112.
  platform::TextLine percent = faces::fittedLine(
      cr, presentation::GoalProgressFormatting::percent(fraction, canvas.environment.money->locale()),
      faces::serif(presentation::TextStyle::footnote, canvas.typeSize, PANGO_WEIGHT_BOLD), innerWidth / 2, 0.75);
  platform::TextLine name = faces::fittedLine(
      cr, goal.name(), faces::sans(presentation::TextStyle::caption, canvas.typeSize, PANGO_WEIGHT_MEDIUM),
      innerWidth - minimumSpacer - percent.width(), 0.7);
  // Name and percentage differ in font and size, so they are aligned on a shared baseline. With
  // baselines at 12 and 13 and heights of 15 and 17, the ascent is 13, the descent 4 and the row
  // 17 high; the name is then drawn 1 lower than the percentage.
  double ascent = std::max(name.baseline(), percent.baseline());
  double descent = std::max(name.height() - name.baseline(), percent.height() - percent.baseline());
  double rowHeight = ascent + descent;
  // A row of 17 gives 10 + 17 + 5 + 5 + 10 = 47, which puts the top of the strip at 123 on a face
  // 170 high.
  double blockHeight = verticalPadding + rowHeight + spacing + barHeight + verticalPadding;
  double blockTop = canvas.height - blockHeight;

  ReceiptPolaroid polaroid{.image = photo, .width = 92};
  constexpr double polaroidTopPadding = 6;
  {
    // The scope restores the translation before the strip is placed. The polaroid goes first, so
    // where large text leaves it too little room the strip covers its lower edge.
    platform::CairoSavedState saved(cr);
    cairo_translate(cr, (canvas.width - polaroid.width) / 2,
                    polaroidTopPadding + (blockTop - polaroidTopPadding - polaroid.height()) / 2);
    polaroid.draw(cr);
  }

  platform::CairoSavedState saved(cr);
  // From here on, y counts from the top of the strip.
  cairo_translate(cr, 0, blockTop);
  faces::fill(cr, presentation::Paper::sheet, canvas.width, blockHeight);
  presentation::Paper::ink.setSource(cr);
  name.draw(cr, horizontalPadding, verticalPadding + ascent - name.baseline());
  presentation::Paper::green.setSource(cr);
  percent.draw(cr, canvas.width - horizontalPadding - percent.width(), verticalPadding + ascent - percent.baseline());
  ProgressBar{fraction, presentation::Paper::green}.draw(
      cr, {horizontalPadding, verticalPadding + rowHeight + spacing, innerWidth, barHeight});
}

// Puts the polaroid on the left and a card on the right that holds name, credited amount, target
// and bar as one vertically centred column.
void drawMediumGoalFace(const Canvas& canvas, const Goal& goal, cairo_surface_t* photo, double fraction) {
  constexpr double polaroidLeft = 10;
  constexpr double rowSpacing = 14;
  constexpr double cardInset = 10;
  constexpr double contentPadding = 12;
  constexpr double spacing = 4;
  constexpr double barHeight = 6;
  constexpr double barTopPadding = 2;
  cairo_t* cr = canvas.cr;
  const presentation::MoneyFormatter& money = *canvas.environment.money;

  ReceiptPolaroid polaroid{.image = photo, .width = 136};
  {
    platform::CairoSavedState saved(cr);
    cairo_translate(cr, polaroidLeft, (canvas.height - polaroid.height()) / 2);
    polaroid.draw(cr);
  }

  // The card takes all the width the polaroid leaves: on a 364-wide face it starts at 10 + 136 +
  // 14 = 160 and is 364 - 10 - 160 = 194 wide, 150 high.
  platform::Box card{polaroidLeft + polaroid.width + rowSpacing, cardInset, 0, canvas.height - 2 * cardInset};
  card.width = canvas.width - cardInset - card.x;
  cairo_new_path(cr);
  platform::appendContinuousRoundedRectangle(cr, card, 14);
  presentation::Paper::sheet.setSource(cr);
  cairo_fill(cr);

  double contentWidth = card.width - 2 * contentPadding;
  // Capitals are made before fitting because they are usually wider than the original letters; the
  // fit has to measure what is drawn.
  platform::TextLine name = faces::fittedLine(
      cr, faces::upperCased(goal.name(), money.locale()),
      faces::sans(presentation::TextStyle::caption2, canvas.typeSize, PANGO_WEIGHT_SEMIBOLD, 0.8), contentWidth, 0.7);
  platform::TextLine saved = faces::fittedLine(
      cr, presentation::MoneyFormatting::isolatedLTR(money.rawString(goal.allocatedCents().cents, false)),
      faces::serif(presentation::TextStyle::title, canvas.typeSize, PANGO_WEIGHT_BOLD, true), contentWidth, 0.6);
  platform::TextLine target = faces::fittedLine(
      cr,
      // TRANSLATORS: below the amount credited to a goal: {} is the goal's target.
      translation::trf("of {}",
                       {presentation::MoneyFormatting::isolatedLTR(money.rawString(goal.targetCents().cents, false))}),
      faces::sans(presentation::TextStyle::caption, canvas.typeSize), contentWidth, 0.7);

  // This sum has to match the steps y takes below; a gap changed in one place only would put the
  // column off centre.
  double contentHeight =
      name.height() + spacing + saved.height() + spacing + target.height() + spacing + barTopPadding + barHeight;
  double x = card.x + contentPadding;
  // Content 100 high starts (150 - 100) / 2 = 25 below the card's top. At 140 the centred offset
  // would be 5, so the padding of 12 wins and the excess goes towards the bottom.
  double y = card.y + std::max(contentPadding, (card.height - contentHeight) / 2);
  presentation::Paper::soft.setSource(cr);
  name.draw(cr, x, y);
  y += name.height() + spacing;
  presentation::Paper::green.setSource(cr);
  saved.draw(cr, x, y);
  y += saved.height() + spacing;
  presentation::Paper::ink.setSource(cr);
  target.draw(cr, x, y);
  // The bar sits 4 + 2 = 6 below the target line.
  y += target.height() + spacing + barTopPadding;
  ProgressBar{fraction, presentation::Paper::green}.draw(cr, {x, y, contentWidth, barHeight});
}

// Prepares what both layouts need: the photo at the family's pixel limit, the fraction and the
// background.
void drawGoalFace(const Canvas& canvas, const Goal& goal) {
  bool medium = canvas.family == WidgetFamily::medium;
  std::optional<platform::CairoSurfaceHandle> photo = GoalWidgetPhoto::image(
      goal.photoRef(), medium ? GoalWidgetView::mediumPhotoMaxPixel : GoalWidgetView::smallPhotoMaxPixel,
      canvas.environment.applicationFolder);
  // `photo` owns the surface and outlives both drawing calls below; the layouts only borrow the
  // pointer, which is null when there is no photo.
  cairo_surface_t* image = photo ? photo->get() : nullptr;
  double fraction = presentation::GoalFraction::of(goal);
  faces::fill(canvas.cr, goalBackground, canvas.width, canvas.height);
  if (medium) {
    drawMediumGoalFace(canvas, goal, image, fraction);
  } else {
    drawSmallGoalFace(canvas, goal, image, fraction);
  }
}

}  // namespace

// Hidden is tested before the goal, so a locked widget shows the locked face whether or not it has
// a goal.
GoalWidgetView::Face GoalWidgetView::face(const GoalWidgetEntry& entry) {
  if (entry.snapshot.isHidden) return Face::locked;
  if (entry.goal() == nullptr) return Face::noGoal;
  return Face::goal;
}

void GoalWidgetView::draw(cairo_t* cr, const FaceEnvironment& environment) const {
  // An override on the view wins over the environment's family, and the box follows the family
  // chosen here.
  WidgetFamily family = familyOverride.value_or(environment.family);
  platform::Box bounds = FaceEnvironment::bounds(family);
  presentation::DynamicTypeSize typeSize =
      ExplicitTextSize{entry.snapshot.textSize, environment.systemTypeSize}.size(typeSizeCap);
  Canvas canvas{cr, family, bounds.width, bounds.height, typeSize, environment};
  const Goal* goal = entry.goal();
  // Has to come before the clip, so that the caller's clip region is restored on return.
  platform::CairoSavedState saved(cr);
  cairo_rectangle(cr, 0, 0, bounds.width, bounds.height);
  cairo_clip(cr);
  switch (face(entry)) {
    case Face::locked:
      // A locked widget may still show the goal's name, but no amount, progress or photo; without
      // a goal it falls back to a general title.
      drawMessageFace(canvas, goal ? std::string_view(goal->name()) : tr(lockedTitleWithoutGoal), tr(lockedDetail));
      break;
    case Face::noGoal: drawMessageFace(canvas, tr(noGoalTitle), tr(noGoalDetail)); break;
    // face() returns this case only when entry.goal() is not null, which is what allows the
    // dereference.
    case Face::goal: drawGoalFace(canvas, *goal); break;
  }
}

}  // namespace sparefold::widgets
