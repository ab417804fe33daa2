#pragma once

#include <gdk-pixbuf/gdk-pixbuf.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>

#include "sparefold/documents/SharedContainer.h"
#include "sparefold/documents/StateDocument.h"
#include "sparefold/documents/WidgetLedger.h"
#include "sparefold/platform/Handles.h"
#include "sparefold/presentation/format/MoneyFormatter.h"
#include "sparefold/widgets/views/faces/WidgetFaceRenderer.h"
#include "tests/support/CalendarTestSupport.h"
#include "tests/support/CameraPictures.h"

namespace sparefold::testing {

namespace fs = std::filesystem;

// Amounts in US dollars, whatever the machine's locale.
inline const presentation::MoneyFormatter& dollars() {
  static const presentation::MoneyFormatter formatter(icu::Locale("en_US"));
  return formatter;
}

// The fixture ledger of tests/data/state as the widgets see it at `now`, in Berlin with weeks from
// Monday, under the given preferences.
inline documents::WidgetLedger::Snapshot fixtureSnapshot(Instant now, std::string_view preferences = "{}") {
  std::ifstream file(std::string(STATE_FIXTURES_DIR) + "/native-state.json", std::ios::binary);
  std::ostringstream bytes;
  bytes << file.rdbuf();
  std::optional<documents::PreferencesSuite> suite = documents::PreferencesSuite::parse(preferences);
  if (!suite) throw std::invalid_argument("bad test preferences");
  return documents::WidgetLedger::snapshot(documents::StateDocument::decode(bytes.str()), *suite, now,
                                           calendar("Europe/Berlin", Weekday::monday));
}

// Sunday evening of the fixture's busy week (Diffs every day, a market plan ahead).
inline Instant fixtureWeekEnd() { return utc(2026, 11, 22, 17, 0); }
// A day after the winter boots were due: their check-in waits.
inline Instant fixtureCheckInDay() { return utc(2026, 12, 16, 12, 0); }

inline platform::DrawingSurface drawnFace(const widgets::WidgetEntry& entry,
                                          const widgets::FaceEnvironment& environment, double scale = 2) {
  auto surface = widgets::WidgetFaceRenderer::draw(
      widgets::FaceRequest{.entry = entry, .environment = environment, .scale = scale}, platform::PictureFormat::png);
  if (!surface) throw std::runtime_error(surface.error());
  return std::move(*surface);
}

// A landscape: sky above, grass below. Stored `sideways` it is turned a quarter left, with the EXIF
// orientation 6 that a camera held upright writes ("turn 90° clockwise to show").
inline std::string landscapeJpeg(int width, int height, bool sideways) {
  int storedWidth = sideways ? height : width;
  int storedHeight = sideways ? width : height;
  platform::GObjectHandle<GdkPixbuf> pixbuf(gdk_pixbuf_new(GDK_COLORSPACE_RGB, FALSE, 8, storedWidth, storedHeight));
  guchar* pixels = gdk_pixbuf_get_pixels(pixbuf.get());
  const int stride = gdk_pixbuf_get_rowstride(pixbuf.get());
  for (int y = 0; y < storedHeight; ++y) {
    for (int x = 0; x < storedWidth; ++x) {
      const bool sky = sideways ? x < storedWidth / 2 : y < storedHeight / 2;
      guchar* pixel = pixels + y * stride + x * 3;
      pixel[0] = sky ? 70 : 60;
      pixel[1] = sky ? 130 : 150;
      pixel[2] = sky ? 220 : 50;
    }
  }
  gchar* buffer = nullptr;
  gsize size = 0;
  EXPECT_TRUE(gdk_pixbuf_save_to_buffer(pixbuf.get(), &buffer, &size, "jpeg", nullptr, "quality", "95", nullptr));
  platform::GTextHandle encoded(buffer);
  std::string jpeg(encoded.get(), size);
  return sideways ? withExifOrientationSix(std::move(jpeg)) : jpeg;
}

// A desktop application's folder of its own, with an empty "GoalPhotos", removed afterwards.
class ApplicationFolder {
 public:
  ApplicationFolder() {
    std::string pattern = (fs::temp_directory_path() / "sparefold-faces-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("no temporary folder");
    path_ = pattern;
    fs::create_directory(photos());
  }
  ~ApplicationFolder() { fs::remove_all(path_); }
  ApplicationFolder(const ApplicationFolder&) = delete;
  ApplicationFolder& operator=(const ApplicationFolder&) = delete;

  [[nodiscard]] const fs::path& path() const { return path_; }
  [[nodiscard]] fs::path photos() const { return path_ / documents::SharedContainer::goalPhotosFolderName; }

  void write(const fs::path& relative, const std::string& bytes) const {
    std::ofstream(path_ / relative, std::ios::binary) << bytes;
  }

 private:
  fs::path path_;
};

}  // namespace sparefold::testing
