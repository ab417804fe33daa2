/*
 * Builds a goal's card from the voice document and paints it with Cairo. The goal's fields are
 * copied and its photo loaded first; drawing then measures the height, because the surface needs
 * its size before anything is painted, and works down from background to header to progress bar.
 * Measuring and drawing take the header's height from the same helper, so the surface's size and
 * the bar's place agree. Whether a photo was loaded decides between the two header layouts.
 */
#include "sparefold/intents/GoalSiriCard.h"

#include <algorithm>

#include "sparefold/documents/SharedContainer.h"
#include "sparefold/platform/CairoSavedState.h"
#include "sparefold/platform/DrawHandles.h"
#include "sparefold/platform/PhotoThumbnail.h"
#include "sparefold/platform/PrivateFonts.h"
#include "sparefold/platform/RoundedShapes.h"
#include "sparefold/platform/TextLine.h"
#include "sparefold/presentation/style/TextStyle.h"

namespace sparefold::intents {
namespace {

using platform::Box;

struct Rgba {
  double red, green, blue, alpha;

  void setSource(cairo_t* cr) const { cairo_set_source_rgba(cr, red, green, blue, alpha); }
};

// The voice answer's own surface and default text colour, and the system's progress track.
constexpr Rgba background{1, 1, 1, 1};
constexpr Rgba defaultText{0, 0, 0, 1};
// The low alpha lets what is already painted show through, so the background has to come first.
constexpr Rgba progressTrack{0.4627, 0.4627, 0.5020, 0.12};
// The progress bar's tint, the application's green.
constexpr Rgba progressTint{0.04, 0.28, 0.16, 1};

constexpr Rgba white{1, 1, 1, 1};
constexpr Rgba black{0, 0, 0, 1};

platform::TextFont headlineFont() {
  return {.family = std::string(platform::PrivateFonts::sansFamily),
          .weight = PANGO_WEIGHT_SEMIBOLD,
          .size = presentation::TextStyles::pointSize(presentation::TextStyle::headline,
                                                      presentation::DynamicTypeSize::large)};
}

// 360 - 2 × 16 = 328 points, shared by the header and the bar.
double contentWidth() { return GoalSiriCard::width - 2 * GoalSiriCard::padding; }

// Measuring and drawing both lay the name out here, so the measured height fits the drawn line.
platform::TextLine nameLine(cairo_t* cr, const std::string& name, double maxWidth) {
  return platform::TextLine::layOut(cr, name, headlineFont(), platform::LineFit{.maxWidth = maxWidth});
}

// The photo scaled to fill `box` (cropped on the longer side), centred.
void paintFilling(cairo_t* cr, cairo_surface_t* photo, const Box& box) {
  double photoWidth = cairo_image_surface_get_width(photo);
  double photoHeight = cairo_image_surface_get_height(photo);
  // Without a size there is nothing to paint, and the scale below would divide by zero.
  if (photoWidth <= 0 || photoHeight <= 0) return;
  // The larger ratio leaves no gap: a 600 by 400 photo in a 328 by 160 box gets max(0.547, 0.4) =
  // 0.547 and becomes about 328 by 218.7, with some 29.3 points over at the top and at the bottom.
  // The caller's clip cuts those off.
  double scale = std::max(box.width / photoWidth, box.height / photoHeight);
  platform::CairoSavedState saved(cr);
  // Moved before scaling, so that the offsets count in the card's points and not in photo pixels.
  cairo_translate(cr, box.x + (box.width - photoWidth * scale) / 2, box.y + (box.height - photoHeight * scale) / 2);
  cairo_scale(cr, scale, scale);
  cairo_set_source_surface(cr, photo, 0, 0);
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
  cairo_paint(cr);
}

// From the middle of the header to its bottom edge: clear to the shade behind the name.
void paintShade(cairo_t* cr, const Box& box, bool darkText) {
  double shade = darkText ? 1.0 : 0.0;
  platform::CairoPatternHandle gradient(cairo_pattern_create_linear(0, box.y + box.height / 2, 0, box.y + box.height));
  cairo_pattern_add_color_stop_rgba(gradient.get(), 0, shade, shade, shade, 0);
  cairo_pattern_add_color_stop_rgba(gradient.get(), 1, shade, shade, shade, 0.5);
  cairo_set_source(cr, gradient.get());
  // The whole box can be filled: above the gradient's start Cairo extends the first stop, which is
  // fully clear.
  cairo_rectangle(cr, box.x, box.y, box.width, box.height);
  cairo_fill(cr);
}

void drawPhotoHeader(cairo_t* cr, const GoalSiriCard& card, const Box& box) {
  // Keeps the clip to the header; left in place, it would hide the progress bar drawn afterwards.
  platform::CairoSavedState saved(cr);
  platform::appendContinuousRoundedRectangle(cr, box, GoalSiriCard::headerCornerRadius);
  cairo_clip(cr);
  paintFilling(cr, card.photo->get(), box);
  paintShade(cr, box, card.darkText);
  auto name = nameLine(cr, card.name, box.width - 2 * GoalSiriCard::namePadding);
  (card.darkText ? black : white).setSource(cr);
  // Taking off the line's height puts its bottom edge 12 points above the header's.
  name.draw(cr, box.x + GoalSiriCard::namePadding, box.y + box.height - GoalSiriCard::namePadding - name.height());
}

void drawProgressBar(cairo_t* cr, double fraction, double top) {
  Box track{GoalSiriCard::padding, top, contentWidth(), GoalSiriCard::barHeight};
  progressTrack.setSource(cr);
  platform::appendCapsule(cr, track);
  cairo_fill(cr);
  // A fraction of 0.37 fills 328 × 0.37 = 121.36 points; above 1 the bar is just full, and at zero
  // or below only the track shows.
  double filled = std::clamp(fraction, 0.0, 1.0);
  if (!(filled > 0)) return;
  progressTint.setSource(cr);
  platform::appendCapsule(cr, {track.x, track.y, track.width * filled, track.height});
  cairo_fill(cr);
}

// The header's height: the photo block, or the name's line.
double headerHeightOf(const GoalSiriCard& card, cairo_t* cr) {
  if (card.photo) return GoalSiriCard::headerHeight;
  return nameLine(cr, card.name, contentWidth()).height();
}

}  // namespace

GoalSiriCard GoalSiriCard::of(const documents::VoiceDocument::Goal& goal, const DesktopVoice& voice) {
  return {.name = goal.name,
          .line = goal.line,
          .photo = photoOf(voice, goal.photoRef),
          .darkText = goal.darkText,
          .fraction = goal.fraction};
}

std::optional<platform::CairoSurfaceHandle> GoalSiriCard::photoOf(const DesktopVoice& voice,
                                                                  const std::optional<std::string>& ref) {
  // A missing reference, or one with no file behind it, gives a card with the name alone.
  if (!ref || ref->empty()) return std::nullopt;
  auto file = platform::PhotoThumbnail::file(voice.folder() / documents::SharedContainer::goalPhotosFolderName, *ref);
  if (!file) return std::nullopt;
  return platform::PhotoThumbnail::load(*file, photoMaxPixel);
}

double GoalSiriCard::height() const {
  // Laying out text needs a Cairo context, so a tiny surface lends one and is thrown away. With a
  // photo the sum is 16 + 160 + 8 + 4 + 16 = 204.
  platform::DrawingSurface measuring(platform::PictureFormat::png, 1, 1, 1);
  return padding + headerHeightOf(*this, measuring.context()) + spacing + barHeight + padding;
}

platform::DrawingSurface GoalSiriCard::draw(platform::PictureFormat format, double scale) const {
  platform::DrawingSurface surface(format, width, height(), scale);
  cairo_t* cr = surface.context();
  background.setSource(cr);
  cairo_paint(cr);
  double header = headerHeightOf(*this, cr);
  if (photo) {
    drawPhotoHeader(cr, *this, {padding, padding, contentWidth(), header});
  } else {
    defaultText.setSource(cr);
    nameLine(cr, name, contentWidth()).draw(cr, padding, padding);
  }
  // With a photo the bar starts at 16 + 160 + 8 = 184.
  drawProgressBar(cr, fraction, padding + header + spacing);
  return surface;
}

std::expected<void, std::string> GoalSiriCard::writePng(const std::filesystem::path& path, double scale) const {
  return draw(platform::PictureFormat::png, scale).writeTo(path);
}

}  // namespace sparefold::intents
