#pragma once

#include <expected>
#include <filesystem>
#include <optional>
#include <string>

#include "sparefold/intents/DesktopVoice.h"
#include "sparefold/platform/DrawHandles.h"
#include "sparefold/platform/DrawingSurface.h"

namespace sparefold::intents {

// The card a goal's voice answer shows: a header with the goal's photo and name (or the name alone)
// over a progress bar. The line is carried for the answer to speak; the card does not draw it.
struct GoalSiriCard {
  // The card is as wide as a voice answer's snippet; its height follows from what it holds.
  static constexpr double width = 360;
  static constexpr double padding = 16;
  static constexpr double spacing = 8;
  static constexpr double headerHeight = 160;
  static constexpr double headerCornerRadius = 12;
  static constexpr double namePadding = 12;
  static constexpr double barHeight = 4;
  // A card's photo is never larger than this on its longer side, in pixels.
  static constexpr int photoMaxPixel = 600;

  std::string name;
  std::string line;
  std::optional<platform::CairoSurfaceHandle> photo;
  bool darkText = false;
  double fraction = 0;

  // The card of a goal of the voice document, its photo looked up in the folder's "GoalPhotos".
  [[nodiscard]] static GoalSiriCard of(const documents::VoiceDocument::Goal& goal, const DesktopVoice& voice);

  // A goal's photo from the voice folder's goal photos, its longer side at most 600 pixels, or nothing.
  [[nodiscard]] static std::optional<platform::CairoSurfaceHandle> photoOf(const DesktopVoice& voice,
                                                                           const std::optional<std::string>& ref);

  // The card's height in points.
  [[nodiscard]] double height() const;

  // The card drawn on a new surface, `scale` pixels per point for a PNG.
  [[nodiscard]] platform::DrawingSurface draw(platform::PictureFormat format, double scale) const;

  // The card as a PNG at `scale`, written atomically to `path`; the error names what failed.
  [[nodiscard]] std::expected<void, std::string> writePng(const std::filesystem::path& path, double scale = 2) const;
};

}  // namespace sparefold::intents
