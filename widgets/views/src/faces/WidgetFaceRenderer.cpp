/*
 * Turns a request into a picture file. render() takes the format from the output's name, has
 * draw() check the request and paint the entry onto a new surface, then writes that surface out.
 * Each step hands its error text back as the unexpected value, and the first failure ends the run,
 * so nothing is written after a failed check.
 */
#include "sparefold/widgets/views/faces/WidgetFaceRenderer.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "sparefold/presentation/format/MoneyFormatting.h"
#include "sparefold/translation/Text.h"
#include "sparefold/widgets/views/faces/GoalWidgetView.h"
#include "sparefold/widgets/views/faces/LogADiffWidgetView.h"
#include "sparefold/widgets/views/faces/ThisWeekWidgetView.h"

namespace sparefold::widgets {
namespace {

std::string lowerCased(std::string text) {
  // std::tolower is undefined for negative values, which a plain char can hold for non-ASCII
  // bytes; hence the unsigned parameter.
  std::ranges::transform(text, text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

std::expected<void, std::string> checkRequest(const FaceRequest& request) {
  // NaN would pass both comparisons, so finiteness is tested separately.
  if (!std::isfinite(request.scale) || request.scale <= 0 || request.scale > WidgetFaceRenderer::maximumScale) {
    return std::unexpected(translation::tr("the scale must be above 0 and at most 8"));
  }
  if (std::holds_alternative<LogADiffEntry>(request.entry) && request.environment.family != WidgetFamily::small) {
    return std::unexpected(translation::tr("the Log a Diff widget comes in the small family only"));
  }
  return {};
}

// The visitor for the entry variant, with one overload for each kind of entry. A kind added to the
// variant does not compile until it has an overload here.
struct FaceDrawing {
  cairo_t* cr;
  const FaceEnvironment& environment;

  void operator()(const ThisWeekEntry& entry) const { ThisWeekWidgetView{entry}.draw(cr, environment); }
  void operator()(const GoalWidgetEntry& entry) const { GoalWidgetView{entry}.draw(cr, environment); }
  void operator()(const LogADiffEntry& entry) const { LogADiffWidgetView{entry}.draw(cr, environment); }
};

}  // namespace

// Looks at the extension alone and ignores its case: "week.PNG" gives png, while a name without an
// extension is an error.
std::expected<platform::PictureFormat, std::string> WidgetFaceRenderer::formatFor(const std::filesystem::path& output) {
  std::string extension = lowerCased(output.extension().string());
  if (extension == ".png") return platform::PictureFormat::png;
  if (extension == ".svg") return platform::PictureFormat::svg;
  // TRANSLATORS: {} is the file named on the command line.
  return std::unexpected(translation::trf("the picture must be a .png or an .svg file: {}", {output.string()}));
}

std::expected<platform::DrawingSurface, std::string> WidgetFaceRenderer::draw(const FaceRequest& request,
                                                                              platform::PictureFormat format) {
  if (auto checked = checkRequest(request); !checked) return std::unexpected(checked.error());
  // A copy, so that a missing formatter can be filled in without touching the caller's request.
  // FaceDrawing refers to this copy, which lives until the visit is over.
  FaceEnvironment environment = request.environment;
  if (environment.money == nullptr) environment.money = &presentation::MoneyFormatting::shared();
  platform::Box bounds = FaceEnvironment::bounds(environment.family);
  platform::DrawingSurface surface(format, bounds.width, bounds.height, request.scale);
  std::visit(FaceDrawing{surface.context(), environment}, request.entry);
  return surface;
}

std::expected<void, std::string> WidgetFaceRenderer::render(const FaceRequest& request) {
  std::expected<platform::PictureFormat, std::string> format = formatFor(request.output);
  if (!format) return std::unexpected(format.error());
  std::expected<platform::DrawingSurface, std::string> surface = draw(request, *format);
  if (!surface) return std::unexpected(surface.error());
  return surface->writeTo(request.output);
}

}  // namespace sparefold::widgets
