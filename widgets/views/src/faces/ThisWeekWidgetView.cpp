/*
 * Draws the This Week widget as one of three faces: a locked one, a question about a waiting plan,
 * or the week's total. draw() settles the family, bounds and text size, packs them into a Face and
 * clips to the widget, then contentState() picks the face. The week face measures its label and
 * status line first, fits the total to the height they leave and draws the goal strip last, below
 * the upper part. tiles() and countdownPlan() decide from the snapshot and the family what
 * accompanies the total.
 */
#include "sparefold/widgets/views/faces/ThisWeekWidgetView.h"

#include <algorithm>
#include <string>

#include "FaceDrawing.h"
#include "LockSymbol.h"
#include "sparefold/platform/CairoSavedState.h"
#include "sparefold/platform/DrawHandles.h"
#include "sparefold/presentation/art/ReceiptTileRow.h"
#include "sparefold/presentation/format/DiffCount.h"
#include "sparefold/presentation/format/GoalFraction.h"
#include "sparefold/presentation/format/MoneyFormatting.h"
#include "sparefold/presentation/format/RelativeCountdown.h"
#include "sparefold/presentation/style/HeroText.h"
#include "sparefold/presentation/style/Paper.h"
#include "sparefold/presentation/style/Theme.h"
#include "sparefold/translation/Text.h"
#include "sparefold/widgets/views/faces/ExplicitTextSize.h"
#include "sparefold/widgets/views/faces/GoalWidgetPhoto.h"
#include "sparefold/widgets/views/faces/ReceiptGoalStrip.h"
#include "sparefold/widgets/views/faces/ReceiptPolaroid.h"
#include "sparefold/widgets/views/faces/WidgetFit.h"

namespace sparefold::widgets {
namespace {

using Snapshot = documents::WidgetLedger::Snapshot;
using faces::defaultPadding;
using translation::tr;
using translation::translatable;

// TRANSLATORS: all a locked widget or status bar shows in place of the week's amounts.
constexpr const char* hiddenText = translatable("Hidden");
// TRANSLATORS: the title of a widget asking how a planned spend went, in capitals as a small label.
constexpr const char* checkInTitle = translatable("READY WHEN YOU ARE");
// TRANSLATORS: below the planned spend's name on the check-in widget.
constexpr const char* checkInQuestion = translatable("What did you spend?");
// TRANSLATORS: the label above the week's total, in capitals.
constexpr const char* weekLabel = translatable("THIS WEEK");

constexpr int photoMaxPixel = 160;

// Where one face is drawn: the context, the widget's size and what the face is drawn in.
struct Face {
  cairo_t* cr;
  WidgetFamily family;
  double width;
  double height;
  Instant date;  // the entry's: "now" for the countdown
  presentation::DynamicTypeSize typeSize;
  // Borrowed from the caller of draw(), so a Face must not be kept beyond that call.
  const FaceEnvironment& environment;

  [[nodiscard]] bool medium() const { return family == WidgetFamily::medium; }
  [[nodiscard]] presentation::Color themed(const presentation::AdaptiveColor& color) const {
    return color.resolved(environment.appearance);
  }
};

// Takes no snapshot, so the week's amounts and plans cannot show here. The lower part is built
// upwards: the hidden text rests on the bottom padding and the lock stands above it, which is why
// the text is measured before the lock is placed.
void drawLockFace(const Face& face) {
  cairo_t* cr = face.cr;
  double spacing = face.medium() ? 8 : 4;
  double symbolSize = face.medium() ? 24 : 20;
  double innerWidth = face.width - 2 * defaultPadding;
  faces::fill(cr, face.themed(presentation::Theme::background), face.width, face.height);

  platform::TextLine name = faces::fittedLine(
      cr, ThisWeekWidgetView::displayName,
      faces::sans(presentation::TextStyle::caption2, face.typeSize, PANGO_WEIGHT_SEMIBOLD, 1), innerWidth);
  face.themed(presentation::Theme::inkSoft).setSource(cr);
  name.draw(cr, defaultPadding, defaultPadding);

  platform::TextLine hidden = faces::fittedLine(
      cr, tr(hiddenText), faces::sans(presentation::TextStyle::subheadline, face.typeSize, PANGO_WEIGHT_MEDIUM),
      innerWidth);
  double hiddenTop = face.height - defaultPadding - hidden.height();
  face.themed(presentation::Theme::ink).setSource(cr);
  hidden.draw(cr, defaultPadding, hiddenTop);

  face.themed(presentation::Theme::accent).setSource(cr);
  faces::LockSymbol::draw(cr, defaultPadding, hiddenTop - spacing - faces::LockSymbol::height(symbolSize), symbolSize);
}

// Pins the title to the top and the question to the bottom, then sets the plan's label directly
// above the question.
void drawCheckInFace(const Face& face, const Plan& plan) {
  cairo_t* cr = face.cr;
  double spacing = face.medium() ? 6 : 4;
  double innerWidth = face.width - 2 * defaultPadding;
  faces::fill(cr, face.themed(presentation::Theme::background), face.width, face.height);

  platform::TextLine title = faces::fittedLine(
      cr, tr(checkInTitle), faces::sans(presentation::TextStyle::caption2, face.typeSize, PANGO_WEIGHT_SEMIBOLD, 1),
      innerWidth, 0.7);
  face.themed(presentation::Theme::inkSoft).setSource(cr);
  title.draw(cr, defaultPadding, defaultPadding);

  // The question is what the face asks: a longer translation shrinks a little before it is cut.
  platform::TextLine question = faces::fittedLine(
      cr, tr(checkInQuestion), faces::sans(presentation::TextStyle::caption, face.typeSize), innerWidth, 0.7);
  double questionTop = face.height - defaultPadding - question.height();
  face.themed(presentation::Theme::accent).setSource(cr);
  question.draw(cr, defaultPadding, questionTop);

  platform::TextFont labelFont =
      face.medium() ? faces::sans(presentation::TextStyle::title3, face.typeSize, PANGO_WEIGHT_SEMIBOLD)
                    : faces::sans(presentation::TextStyle::headline, face.typeSize, PANGO_WEIGHT_SEMIBOLD);
  platform::TextLine label = faces::wrappedText(cr, plan.label, labelFont, innerWidth, 2, 0.8);
  // A label of two lines in a large text size could rise into the title; the maximum stops it one
  // spacing below.
  double labelTop = std::max(defaultPadding + title.height() + spacing, questionTop - spacing - label.height());
  face.themed(presentation::Theme::ink).setSource(cr);
  label.draw(cr, defaultPadding, labelTop);
}

// "THIS WEEK" in the size its length allows on small; medium has room for any.
platform::TextFont weekLabelFont(const Face& face, std::string_view label) {
  // Medium counts as 0 characters and so keeps the standard font. On small, a label of 9
  // characters keeps it too, 13 or 14 give 9.5 points, and 15 or more give 8.5.
  std::int64_t characters = face.medium() ? 0 : faces::characterCount(label);
  platform::TextFont font = faces::sans(presentation::TextStyle::caption2, face.typeSize, PANGO_WEIGHT_SEMIBOLD, 1);
  // The longer limit must be tested first, since a label of 15 characters also passes the test for
  // 13.
  if (characters >= 15) {
    font.size = 8.5;
    font.letterSpacing = 0.1;
  } else if (characters >= 13) {
    font.size = 9.5;
    font.letterSpacing = 0.4;
  }
  return font;
}

// The countdown row or the count line, laid out to be drawn; empty when there is neither.
struct StatusLine {
  // Either count is set, or label and when are set together. A label or a when on its own has
  // height 0 and is not drawn.
  std::optional<platform::TextLine> label{};
  std::optional<platform::TextLine> when{};
  std::optional<platform::TextLine> count{};

  [[nodiscard]] double height() const {
    if (count) return count->height();
    if (label && when) return std::max(label->height(), when->height());
    return 0;
  }

  void draw(cairo_t* cr, double left, double top, double width) const {
    // Sets the colour for whichever texts follow, so the caller's source colour is replaced.
    presentation::Paper::soft.setSource(cr);
    if (count) count->draw(cr, left, top);
    if (!label || !when) return;
    label->draw(cr, left, top + (height() - label->height()) / 2);
    when->draw(cr, left + width - when->width(), top + (height() - when->height()) / 2);
  }
};

// A countdown takes precedence over the count of decisions. With neither, the returned line has
// height 0, which the week face reads as needing no space.
StatusLine layOutStatusLine(const Face& face, const Snapshot& snapshot, double width) {
  cairo_t* cr = face.cr;
  platform::TextFont footnote = faces::sans(presentation::TextStyle::footnote, face.typeSize);
  if (const Plan* plan = ThisWeekWidgetView::countdownPlan(snapshot, face.family)) {
    constexpr double gap = 6 + 4 + 6;  // the row's spacing on both sides of the spacer's minimum
    StatusLine row;
    // The time is laid out before the plan's label, which is cut or shrunk to what remains: with
    // 300 across and a time 80 wide, the label gets 300 - 80 - 16 = 204.
    row.when = faces::fittedLine(
        cr, presentation::RelativeCountdown::text(face.date, plan->checkInAt, face.environment.money->locale()),
        footnote, width);
    row.label = faces::fittedLine(cr, plan->label, footnote, width - row.when->width() - gap);
    return row;
  }
  if (snapshot.currentWeek.decisionCount < 1) return {};
  return StatusLine{.count = faces::wrappedText(cr, presentation::DiffCount::logged(snapshot.currentWeek.decisionCount),
                                                footnote, width, 2, 1)};
}

// The week's total in the hero style, fitted to the width and, as far as the style may shrink, to
// the height left for it.
platform::TextLine layOutTotal(const Face& face, std::string_view total, double width, double height) {
  // Small starts from 32 points for up to 7 visible characters, medium from 40 for up to 12. A
  // total of 10 characters on small therefore starts from 7 * 32 / 10 = 22.4.
  presentation::HeroText hero =
      presentation::HeroText::heroText(WidgetFit::heroBase(total, face.medium() ? 40 : 32, face.medium() ? 12 : 7));
  platform::TextFont font = hero.font(face.typeSize);
  platform::TextLine line = platform::TextLine::layOut(face.cr, total, font, hero.fit(width));
  if (line.height() <= height) return line;
  font.size *= std::max(presentation::HeroText::minimumScale, height / line.height());
  return platform::TextLine::layOut(face.cr, total, font, hero.fit(width));
}

// The polaroid's height with 8 above and below. The widths 50 and 34 must equal the polaroidWidth
// given in drawGoalStrip, or the space reserved here would no longer suit the card drawn there.
double stripHeight(const Face& face) {
  constexpr double verticalPadding = 8;
  return ReceiptPolaroid{.width = face.medium() ? 50.0 : 34.0}.height() + 2 * verticalPadding;
}

void drawGoalStrip(const Face& face, const Goal& goal, double top) {
  // Owns the surface for the rest of the function. The strip holds just a raw pointer to it, so
  // the photo has to outlive strip.draw(). No photo becomes a null image, for which the polaroid
  // draws its placeholder.
  std::optional<platform::CairoSurfaceHandle> photo =
      GoalWidgetPhoto::image(goal.photoRef(), photoMaxPixel, face.environment.applicationFolder);
  ReceiptGoalStrip strip{.name = goal.name(),
                         .fraction = presentation::GoalFraction::of(goal),
                         .image = photo ? photo->get() : nullptr,
                         .polaroidWidth = face.medium() ? 50.0 : 34.0,
                         .typeSize = face.typeSize};
  // Small leaves amountLine unset, which gives the name the full width of the column.
  if (face.medium()) {
    const presentation::MoneyFormatter& money = *face.environment.money;
    strip.amountLine = translation::trf(
        // TRANSLATORS: a goal's progress on the This Week widget: the amount credited, then the goal's
        // target.
        "{} of {}", {presentation::MoneyFormatting::isolatedLTR(money.rawString(goal.allocatedCents().cents, false)),
                     presentation::MoneyFormatting::isolatedLTR(money.rawString(goal.targetCents().cents, false))});
  }
  platform::CairoSavedState saved(face.cr);
  // The strip draws from its own origin, so the origin moves down to its top and it receives the
  // height that is left.
  cairo_translate(face.cr, 0, top);
  strip.draw(face.cr, face.width, face.height - top);
}

void drawWeekFace(const Face& face, const Snapshot& snapshot) {
  constexpr double horizontalPadding = 14;
  constexpr double topPadding = 12;
  constexpr double bottomPadding = 6;
  constexpr double columnSpacing = 2;
  cairo_t* cr = face.cr;
  double spacing = face.medium() ? 6 : 4;
  // Only the first goal gets a strip. Without goals the upper part takes the whole height.
  const Goal* goal = snapshot.goals.empty() ? nullptr : &snapshot.goals.front();
  double upperHeight = face.height - (goal ? stripHeight(face) : 0);
  double innerWidth = face.width - 2 * horizontalPadding;
  faces::fill(cr, presentation::Paper::sheet, face.width, face.height);

  std::vector<presentation::ReceiptPicture> tiles = ThisWeekWidgetView::tiles(snapshot, face.family);
  presentation::ReceiptTileRow row{.pictures = tiles, .size = face.medium() ? 30.0 : 26.0};
  // Medium sets the tiles to the right of the total, which narrows the text column by their width
  // and a gap of 8. Small keeps the full width and puts them underneath.
  bool tilesBeside = face.medium() && !tiles.empty();
  double columnWidth = tilesBeside ? innerWidth - 8 - row.width() : innerWidth;

  {
    // Clips to the upper part, so an oversized total or tile row cannot spill into the strip. The
    // clip ends with this block, before the strip is drawn.
    platform::CairoSavedState saved(cr);
    cairo_rectangle(cr, 0, 0, face.width, upperHeight);
    cairo_clip(cr);
    const char* labelText = tr(weekLabel);
    platform::TextLine label = faces::fittedLine(cr, labelText, weekLabelFont(face, labelText), columnWidth);
    // Small with a goal has no status line, as the strip takes up its room.
    StatusLine status = face.medium() || !goal ? layOutStatusLine(face, snapshot, innerWidth) : StatusLine{};
    // Includes the spacing above the line, but is 0 for an empty line so that no stray gap is
    // reserved.
    double statusSpace = status.height() > 0 ? spacing + status.height() : 0;
    double smallTilesSpace = !face.medium() && !tiles.empty() ? spacing + row.size : 0;
    // What the total may use. On small without a goal, an upper part of 160 with a label of 14,
    // status space of 4 + 16 and tiles of 4 + 26 leaves 160 - 12 - 14 - 2 - 20 - 30 - 6 = 76.
    double heroHeight =
        upperHeight - topPadding - label.height() - columnSpacing - statusSpace - smallTilesSpace - bottomPadding;
    std::string total = face.environment.money->weekTotalOrReady(snapshot.currentWeek.diffCents.cents);
    platform::TextLine totalLine = layOutTotal(face, total, columnWidth, heroHeight);
    presentation::Paper::soft.setSource(cr);
    label.draw(cr, horizontalPadding, topPadding);
    presentation::Paper::green.setSource(cr);
    totalLine.draw(cr, horizontalPadding, topPadding + label.height() + columnSpacing);
    double topRowBottom = topPadding + label.height() + columnSpacing + totalLine.height();

    if (tilesBeside) {
      // The tiles can reach lower than a short total, and the status line has to clear both.
      topRowBottom = std::max(topRowBottom, topPadding + row.size);
      platform::CairoSavedState rowState(cr);
      cairo_translate(cr, face.width - horizontalPadding - row.width(), topPadding);
      row.draw(cr, row.width(), row.size);
    }

    double bottom = upperHeight - bottomPadding;
    // Medium places the status line downwards from the top row; small stacks upwards from the
    // bottom, status line first and tiles above it.
    if (face.medium()) {
      // At the largest text sizes the line would run into the goal strip: it gives way to the total.
      if (topRowBottom + statusSpace <= bottom) status.draw(cr, horizontalPadding, topRowBottom + spacing, innerWidth);
    } else {
      if (status.height() > 0) {
        status.draw(cr, horizontalPadding, bottom - status.height(), innerWidth);
        // Moves the floor above the status line and its spacing, so the tiles end there.
        bottom -= statusSpace;
      }
      if (!tiles.empty()) {
        platform::CairoSavedState rowState(cr);
        // The tiles rest on the floor unless the total reaches too low; then they start one
        // spacing below it.
        cairo_translate(cr, horizontalPadding, std::max(topRowBottom + spacing, bottom - row.size));
        row.draw(cr, row.width(), row.size);
      }
    }
  }

  if (goal) drawGoalStrip(face, *goal, upperHeight);
}

}  // namespace

// The order matters: hidden is tested first, so a locked widget with a waiting plan does not
// reveal that plan's name.
ThisWeekWidgetView::ContentState ThisWeekWidgetView::contentState(const Snapshot& snapshot) {
  if (snapshot.isHidden) return ContentState::hidden;
  if (!snapshot.waitingPlans.empty()) return ContentState::checkIn;
  return ContentState::week;
}

// Collects distinct pictures in the order of recentDiffs, up to 4 on medium and 3 otherwise.
// Different categories may share a picture, so pictures are compared and not keys: a, a, b, c, d
// gives a, b, c on small.
std::vector<presentation::ReceiptPicture> ThisWeekWidgetView::tiles(const Snapshot& snapshot, WidgetFamily family) {
  std::size_t limit = family == WidgetFamily::medium ? 4 : 3;
  std::vector<presentation::ReceiptPicture> pictures;
  for (const Decision& diff : snapshot.recentDiffs) {
    if (pictures.size() == limit) break;
    presentation::ReceiptPicture picture = presentation::ReceiptPictures::forCategoryKey(diff.categoryKey());
    if (std::ranges::find(pictures, picture) == pictures.end()) pictures.push_back(picture);
  }
  return pictures;
}

// Returns a pointer into the snapshot, valid only as long as the snapshot is neither changed nor
// destroyed, or null when any one of the conditions fails.
const Plan* ThisWeekWidgetView::countdownPlan(const Snapshot& snapshot, WidgetFamily family) {
  bool shows = family == WidgetFamily::medium && snapshot.showCountdown && snapshot.waitingPlans.empty() &&
               snapshot.nextScheduledPlan.has_value();
  return shows ? &*snapshot.nextScheduledPlan : nullptr;
}

void ThisWeekWidgetView::draw(cairo_t* cr, const FaceEnvironment& environment) const {
  // The bounds follow from the overridden family too, so they may differ from those of the
  // environment's family.
  WidgetFamily family = familyOverride.value_or(environment.family);
  platform::Box bounds = FaceEnvironment::bounds(family);
  const Snapshot& snapshot = entry.snapshot;
  presentation::DynamicTypeSize typeSize =
      ExplicitTextSize{snapshot.textSize, environment.systemTypeSize}.size(typeSizeCap);
  Face face{cr, family, bounds.width, bounds.height, entry.date, typeSize, environment};
  platform::CairoSavedState saved(cr);
  cairo_rectangle(cr, 0, 0, bounds.width, bounds.height);
  cairo_clip(cr);
  switch (contentState(snapshot)) {
    case ContentState::hidden: drawLockFace(face); break;
    // front() has an element here, because checkIn is returned only when waitingPlans is not
    // empty.
    case ContentState::checkIn: drawCheckInFace(face, snapshot.waitingPlans.front()); break;
    case ContentState::week: drawWeekFace(face, snapshot); break;
  }
}

}  // namespace sparefold::widgets
