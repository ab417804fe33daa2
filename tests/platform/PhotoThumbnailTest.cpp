#include "sparefold/platform/PhotoThumbnail.h"

#include <gdk-pixbuf/gdk-pixbuf.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "sparefold/platform/Handles.h"
#include "tests/support/CameraPictures.h"

namespace sparefold::platform {
namespace {

namespace fs = std::filesystem;

class PhotoThumbnailTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "sparefold-photos-XXXXXX").string();
    folder_ = ::mkdtemp(pattern.data());
  }
  void TearDown() override { fs::remove_all(folder_); }

  fs::path write(const std::string& name, const std::string& bytes) const {
    fs::path path = folder_ / name;
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }

  fs::path folder_;
};

// A picture whose left half is red and right half blue, so a turn shows in where the red ends up.
std::string encodedHalves(int width, int height, const char* type) {
  platform::GObjectHandle<GdkPixbuf> pixbuf(gdk_pixbuf_new(GDK_COLORSPACE_RGB, FALSE, 8, width, height));
  guchar* pixels = gdk_pixbuf_get_pixels(pixbuf.get());
  const int stride = gdk_pixbuf_get_rowstride(pixbuf.get());
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      guchar* pixel = pixels + y * stride + x * 3;
      const bool left = x < width / 2;
      pixel[0] = left ? 255 : 0;
      pixel[1] = 0;
      pixel[2] = left ? 0 : 255;
    }
  }
  gchar* buffer = nullptr;
  gsize size = 0;
  EXPECT_TRUE(gdk_pixbuf_save_to_buffer(pixbuf.get(), &buffer, &size, type, nullptr, nullptr));
  platform::GTextHandle encoded(buffer);
  std::string bytes(encoded.get(), size);
  return bytes;
}

// The same JPEG claiming a 65 000 × 65 000 frame in its header (JPEG headers carry no checksum).
std::string withHugeFrame(std::string jpeg) {
  // FF C0 marks the frame header of a baseline JPEG. After the two marker bytes come two of length
  // and one of precision, so the height is at +5 and the width at +7, each with the high byte
  // first; FD E8 is 65 000.
  const std::size_t frame = jpeg.find("\xFF\xC0");
  EXPECT_NE(frame, std::string::npos);
  for (std::size_t offset : {frame + 5, frame + 7}) {
    jpeg[offset] = static_cast<char>(0xFD);
    jpeg[offset + 1] = static_cast<char>(0xE8);
  }
  return jpeg;
}

// Only the name after the last slash is kept, so a reference cannot lead out of the folder:
// "../../etc/passwd" becomes "passwd" inside it. An empty last part, "." and ".." name no file and
// give nothing. No such folder has to exist for this.
TEST(PhotoThumbnailFileTest, OnlyTheLastComponentInsideThePhotosFolder) {
  const fs::path photos = "/data/GoalPhotos";
  const struct {
    const char* photoRef;
    std::optional<fs::path> file;
  } cases[] = {
      {"beach.jpg", photos / "beach.jpg"},
      {"/home/someone/Pictures/beach.jpg", photos / "beach.jpg"},
      {"../x.jpg", photos / "x.jpg"},
      {"../../etc/passwd", photos / "passwd"},
      {"", std::nullopt},
      {".", std::nullopt},
      {"..", std::nullopt},
      {"photos/..", std::nullopt},
      {"photos/", std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(PhotoThumbnail::file(photos, c.photoRef), c.file) << c.photoRef;
  }
}

// The limit applies to the longer side and the proportions stay: 400 × 200 limited to 100 gives
// 100 × 50. A limit of 1000 leaves the size alone.
TEST_F(PhotoThumbnailTest, ScalesDownToTheLongerSideAndNeverUp) {
  const fs::path png = write("wide.png", encodedHalves(400, 200, "png"));
  const struct {
    int maxPixel, width, height;
  } cases[] = {{100, 100, 50}, {400, 400, 200}, {1000, 400, 200}};
  for (const auto& c : cases) {
    const auto thumbnail = PhotoThumbnail::load(png, c.maxPixel);
    ASSERT_TRUE(thumbnail) << c.maxPixel;
    EXPECT_EQ(cairo_image_surface_get_width(thumbnail->get()), c.width) << c.maxPixel;
    EXPECT_EQ(cairo_image_surface_get_height(thumbnail->get()), c.height) << c.maxPixel;
  }
}

// The stored 400 × 200 picture is shown upright as 200 × 400. With a limit of 100 it becomes 50 ×
// 100, so the limit has to fall on the longer side whichever way the picture is turned.
TEST_F(PhotoThumbnailTest, AppliesTheStoredOrientation) {
  const fs::path jpeg = write("upright.jpg", testing::withExifOrientationSix(encodedHalves(400, 200, "jpeg")));
  for (const int maxPixel : {1000, 100}) {
    const auto thumbnail = PhotoThumbnail::load(jpeg, maxPixel);
    ASSERT_TRUE(thumbnail) << maxPixel;
    const int width = cairo_image_surface_get_width(thumbnail->get());
    const int height = cairo_image_surface_get_height(thumbnail->get());
    EXPECT_EQ(height, std::min(maxPixel, 400)) << maxPixel;
    EXPECT_EQ(width, height / 2) << maxPixel;
    // Turned clockwise, the stored left (red) half is on top.
    const auto top = testing::rgbAt(thumbnail->get(), width / 2, height / 8);
    // An eighth of the height in from each end: for 400 rows these are rows 50 and 349, well away
    // from the blurred border between the halves.
    const auto bottom = testing::rgbAt(thumbnail->get(), width / 2, height - 1 - height / 8);
    // The bounds are loose because JPEG and scaling change the colours slightly.
    EXPECT_GT(top[0], 200) << maxPixel;
    EXPECT_LT(top[2], 60) << maxPixel;
    EXPECT_GT(bottom[2], 200) << maxPixel;
    EXPECT_LT(bottom[0], 60) << maxPixel;
  }
}

// Covers paths that are not regular files, files that hold no whole picture, and one whose header
// claims over four billion pixels.
TEST_F(PhotoThumbnailTest, AnythingButAReadablePictureIsNoPhoto) {
  const std::string jpeg = encodedHalves(64, 32, "jpeg");
  // Opening a pipe without a writer normally blocks, so load has to turn it down without waiting
  // or this test would hang.
  const fs::path fifo = folder_ / "fifo.jpg";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  fs::create_directory(folder_ / "folder.jpg");
  const fs::path cases[] = {
      folder_ / "missing.jpg",
      folder_ / "folder.jpg",
      fifo,
      write("empty.jpg", ""),
      write("text.jpg", "not a picture at all"),
      write("cut.jpg", jpeg.substr(0, jpeg.size() / 4)),
      write("huge.jpg", withHugeFrame(jpeg)),
      // A well-formed picture, but not in a format photos come in: its decoder is never asked.
      write("icon.jpg", encodedHalves(64, 32, "bmp")),
  };
  for (const fs::path& path : cases) {
    EXPECT_FALSE(PhotoThumbnail::load(path, 160)) << path;
  }
  // Even a good picture gives nothing if the limit is 0, since no size would fit.
  EXPECT_FALSE(PhotoThumbnail::load(write("fine.jpg", jpeg), 0));
}

// A photo bomb: 48 KB of PNG that unpack to 20 000 × 20 000 pixels, 1.2 GB as the decoder holds
// them. The bound refuses it from the header, before the decoder allocates for it, so a process
// that meets it stays small. Decoded in a child of its own, whose peak memory is its own.
TEST(PhotoBombTest, APictureOverTheBoundIsRefusedFromItsHeader) {
  const fs::path bomb = fs::path(PHOTO_FIXTURES_DIR) / "20000x20000-one-colour.png";
  ASSERT_TRUE(fs::is_regular_file(bomb));
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) _exit(PhotoThumbnail::load(bomb, 160) ? 1 : 0);
  int status = 0;
  rusage usage{};
  ASSERT_EQ(wait4(child, &status, 0, &usage), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "refused";
  constexpr long peakKilobytesAtMost = 200 * 1024;
  EXPECT_LT(usage.ru_maxrss, peakKilobytesAtMost) << "decoded at its stored size";
}

}  // namespace
}  // namespace sparefold::platform
