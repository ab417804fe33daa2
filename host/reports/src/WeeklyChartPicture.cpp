/*
 * Draws a weekly chart with Cairo and saves it as a PNG or an SVG. Drawing goes from the title to
 * the axis, then to the bars and their dates, because the widest axis label fixes the plot's left
 * edge and every bar's place depends on that edge. Amounts are held in cents while the axis steps
 * in whole currency units, and Plot turns cents into heights. Writing checks the extension first,
 * then runs the same drawing on a surface of the chosen format.
 */
#include "sparefold/host/reports/WeeklyChartPicture.h"

#include <unicode/dtptngen.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "sparefold/money/Saturating.h"
#include "sparefold/platform/CairoSavedState.h"
#include "sparefold/platform/DrawingSurface.h"
#include "sparefold/platform/PrivateFonts.h"
#include "sparefold/platform/RoundedShapes.h"
#include "sparefold/platform/TextLine.h"
#include "sparefold/presentation/format/MoneyFormatting.h"
#include "sparefold/presentation/style/Color.h"
#include "sparefold/presentation/style/Theme.h"
#include "sparefold/translation/Text.h"

namespace sparefold::host {
namespace {

using platform::TextFont;
using platform::TextLine;

constexpr double margin = 20;
constexpr double plotTop = 64;
constexpr double plotBottom = WeeklyChart::height - 36;
constexpr double scale = 2;  // PNG pixels a point
constexpr presentation::Appearance appearance = presentation::Appearance::light;

const presentation::Color background = presentation::Theme::background.resolved(appearance);
const presentation::Color ink = presentation::Theme::ink.resolved(appearance);
const presentation::Color inkSoft = presentation::Theme::inkSoft.resolved(appearance);
const presentation::Color accent = presentation::Theme::accent.resolved(appearance);
constexpr presentation::Color gridLine{0xCF, 0xD9, 0xCF};

TextFont sans(double size, PangoWeight weight = PANGO_WEIGHT_NORMAL) {
  // "tnum 1" asks the font for tabular figures, so that digits take equal widths.
  return TextFont{.family = std::string(platform::PrivateFonts::sansFamily),
                  .weight = weight,
                  .size = size,
                  .letterSpacing = 0,
                  .features = "tnum 1"};
}

// "Nov 16" in the user's language, with Latin digits.
std::string shortDate(const DayKey& day, const icu::Locale& locale) {
  // A key with no epoch day, or a failure in ICU, falls back to the key's own text, so a bar still
  // gets a label.
  std::optional<std::int64_t> epochDay = day.epochDay();
  if (!epochDay) return day.value();
  UErrorCode status = U_ZERO_ERROR;
  icu::Locale latin = presentation::MoneyFormatting::latinDigits(locale);
  std::unique_ptr<icu::DateTimePatternGenerator> patterns(icu::DateTimePatternGenerator::createInstance(latin, status));
  if (U_FAILURE(status)) return day.value();
  // "MMMd" only names the fields wanted; the generator picks their order and punctuation for the
  // locale. A failure there stays in status, so the one check below covers both calls.
  icu::SimpleDateFormat format(patterns->getBestPattern(icu::UnicodeString(u"MMMd"), status), latin, status);
  if (U_FAILURE(status)) return day.value();
  // The instant formatted is midnight GMT; a zone to the west would print the day before.
  format.setTimeZone(*icu::TimeZone::getGMT());
  icu::UnicodeString text;
  format.format(static_cast<UDate>(*epochDay) * U_MILLIS_PER_DAY, text);
  std::string utf8;
  return text.toUTF8String(utf8);
}

// The axis's step in whole units: 1, 2 or 5 times a power of ten, giving at most five steps.
std::int64_t axisStep(std::int64_t largestUnits) {
  // For 37 units the steps 1, 2 and 5 reach only 5, 10 and 25 in five steps, while 10 reaches 50,
  // so the answer is 10. Zero units give a step of 1.
  for (std::int64_t power = 1;; power *= 10) {
    for (std::int64_t factor : {1, 2, 5}) {
      // The test on power comes first, so that the product after it cannot overflow for very large
      // amounts.
      if (power > INT64_MAX / 100 || factor * power * 5 >= largestUnits) return factor * power;
    }
  }
}

// The number of cents in one whole unit: two minor digits give 100, none gives 1.
std::int64_t unitCents(const presentation::MoneyFormatter& money) {
  std::int64_t cents = 1;
  for (std::int64_t digit = 0; digit < money.minorUnitDigits(); ++digit) cents *= 10;
  return cents;
}

struct Plot {
  double left;
  double right;
  double topCents;  // the amount at the top of the axis
  // Cairo's y grows downwards, so zero cents lies at plotBottom and topCents at plotTop. topCents
  // must not be zero.
  [[nodiscard]] double y(double cents) const { return plotBottom - (plotBottom - plotTop) * cents / topCents; }
};

void drawText(cairo_t* cr, const TextLine& line, double x, double y, presentation::Color color) {
  color.setSource(cr);
  line.draw(cr, x, y);
}

}  // namespace

void WeeklyChartPicture::draw(const WeeklyChart& chart, cairo_t* cr, const presentation::MoneyFormatter& money) {
  background.setSource(cr);
  cairo_paint(cr);
  drawText(cr,
           TextLine::layOut(cr, chart.title(), sans(16, PANGO_WEIGHT_SEMIBOLD),
                            platform::LineFit{.maxWidth = WeeklyChart::width - 2 * margin, .minimumScale = 0.7}),
           margin, 18, ink);

  // Starting from zero gives an axis even to a chart with no bars or with negative weeks only.
  Money largest = Money::zero;
  for (const WeeklyChart::Bar& bar : chart.bars()) largest = std::max(largest, bar.kept);
  std::int64_t unit = unitCents(money);
  // Rounded up to whole units: with 100 cents a unit, 1250 cents become 13 units.
  std::int64_t largestUnits = largest.cents / unit + (largest.cents % unit != 0 ? 1 : 0);
  std::int64_t step = axisStep(largestUnits);
  // The top is the first step at or above the largest bar: 37 units with a step of 10 give 40. At
  // least one step is kept, since Plot divides by the top amount.
  std::int64_t topUnits = std::max<std::int64_t>(1, largestUnits / step + (largestUnits % step != 0 ? 1 : 0)) * step;

  std::vector<TextLine> axisLabels;
  double labelWidth = 0;
  for (std::int64_t tick = 0; tick <= topUnits / step; ++tick) {
    // Rounding up to a step can pass the largest 64-bit amount, so the product saturates instead
    // of overflowing.
    axisLabels.push_back(
        TextLine::layOut(cr, money.rawWholeUnitString(saturatingMultiply(tick * step, unit)), sans(10)));
    labelWidth = std::max(labelWidth, axisLabels.back().width());
  }
  // All axis labels are laid out before this point because the widest one sets where the plot
  // begins.
  Plot plot{.left = margin + labelWidth + 10,
            .right = WeeklyChart::width - margin,
            .topCents = static_cast<double>(topUnits) * static_cast<double>(unit)};

  cairo_set_line_width(cr, 1);
  for (std::size_t index = 0; index < axisLabels.size(); ++index) {
    double y = plot.y(static_cast<double>(index) * static_cast<double>(step) * static_cast<double>(unit));
    (index == 0 ? inkSoft : gridLine).setSource(cr);
    // A line one point wide centred on a half coordinate has its edges on whole ones, which keeps
    // it sharp.
    cairo_move_to(cr, plot.left, std::round(y) + 0.5);
    cairo_line_to(cr, plot.right, std::round(y) + 0.5);
    cairo_stroke(cr);
    const TextLine& label = axisLabels[index];
    drawText(cr, label, plot.left - 10 - label.width(), y - label.baseline() + 3.5, inkSoft);
  }

  // Only the axis and this notice are drawn for an empty chart; going on would divide by a bar
  // count of zero.
  if (chart.bars().empty()) {
    TextLine none = TextLine::layOut(cr, translation::tr("No Diffs in these weeks"), sans(13));
    drawText(cr, none, (plot.left + plot.right - none.width()) / 2, (plotTop + plotBottom) / 2 - none.height(),
             inkSoft);
    return;
  }
  double slot = (plot.right - plot.left) / static_cast<double>(chart.bars().size());
  // The cap keeps a chart of few weeks from having very wide bars.
  double barWidth = std::min(slot * 0.7, 36.0);

  std::vector<TextLine> dayLabels;
  double dayWidth = 0;
  for (const WeeklyChart::Bar& bar : chart.bars()) {
    dayLabels.push_back(TextLine::layOut(cr, shortDate(bar.firstDay, money.locale()), sans(9)));
    dayWidth = std::max(dayWidth, dayLabels.back().width());
  }
  // Dates are thinned out when they would collide: a widest date of 32 points in slots of 15 gives
  // 40 / 15, rounded up to every third bar.
  auto stride = static_cast<std::size_t>(std::max(1.0, std::ceil((dayWidth + 8) / slot)));

  for (std::size_t index = 0; index < chart.bars().size(); ++index) {
    const WeeklyChart::Bar& bar = chart.bars()[index];
    double centre = plot.left + slot * (static_cast<double>(index) + 0.5);
    // A week at or below zero gets no bar and no amount, but keeps its slot and may still show its
    // date.
    if (bar.kept > Money::zero) {
      double top = plot.y(static_cast<double>(bar.kept.cents));
      double radius = std::min(4.0, barWidth / 2);
      {
        platform::CairoSavedState saved(cr);
        // The shape runs one radius past the baseline and the clip cuts that part off, so only the
        // top corners look round. The clip must end with this block, as the dates are drawn below
        // it.
        cairo_rectangle(cr, plot.left, plotTop - 1, plot.right - plot.left, plotBottom - plotTop + 1);
        cairo_clip(cr);
        platform::appendContinuousRoundedRectangle(
            cr, {.x = centre - barWidth / 2, .y = top, .width = barWidth, .height = plotBottom - top + radius}, radius);
        accent.setSource(cr);
        cairo_fill(cr);
      }
      TextLine amount = TextLine::layOut(cr, money.rawWholeUnitString(bar.kept.cents), sans(9, PANGO_WEIGHT_MEDIUM));
      // An amount too wide for its slot is left out, so it cannot run into its neighbour's.
      if (amount.width() <= slot - 2) drawText(cr, amount, centre - amount.width() / 2, top - amount.height() - 1, ink);
    }
    // Counted back from the last bar, so the newest week is always dated: eight bars with a stride
    // of 3 date indexes 7, 4 and 1.
    if ((chart.bars().size() - 1 - index) % stride == 0) {
      const TextLine& day = dayLabels[index];
      drawText(cr, day, centre - day.width() / 2, plotBottom + 6, inkSoft);
    }
  }
}

std::expected<void, std::string> WeeklyChartPicture::write(const WeeklyChart& chart, const std::filesystem::path& file,
                                                           const presentation::MoneyFormatter& money) {
  if (!WeeklyChart::writable(file)) {
    // TRANSLATORS: {} is the file named.
    return std::unexpected(translation::trf("a chart is a .png or an .svg file: {}", {file.string()}));
  }
  std::string extension = file.extension().string();
  // writable has already limited the extension to .png or .svg in either case, so its first letter
  // is enough to tell them apart.
  bool svg = extension.size() == 4 && std::tolower(static_cast<unsigned char>(extension[1])) == 's';
  platform::DrawingSurface surface(svg ? platform::PictureFormat::svg : platform::PictureFormat::png,
                                   WeeklyChart::width, WeeklyChart::height, scale);
  draw(chart, surface.context(), money);
  return surface.writeTo(file);
}

}  // namespace sparefold::host
