#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "sparefold/platform/DrawHandles.h"

namespace sparefold::platform {

// The photo a goal shows on a widget or a voice card: a file the user picked in the host, copied into
// the shared folder. Photos can be anything a camera or a download left there, so loading one is
// bounded in every direction and never fails louder than "no photo".
class PhotoThumbnail {
 public:
  // Pictures larger than this are not decoded at all: a widget refreshes unattended, and a hostile or
  // absurd file must not exhaust its memory.
  static constexpr long long maxSourcePixels = 50'000'000;
  static constexpr std::size_t maxFileBytes = std::size_t{64} << 20;

  // The file a goal's photo reference names inside `photosFolder`: only the reference's last path
  // component counts, so no reference can point outside the folder; none for an empty reference or
  // one whose last component is "." or "..".
  [[nodiscard]] static std::optional<std::filesystem::path> file(const std::filesystem::path& photosFolder,
                                                                 std::string_view photoRef);

  // A thumbnail of the first image in the regular file at `path`, its longer side at most `maxPixel`
  // (never enlarged), decoded from the full image (not an embedded preview) with the stored
  // orientation applied, as a premultiplied ARGB32 surface ready to paint; none when the file is
  // missing, not a regular file, too large, or not a JPEG, PNG, WebP, HEIF or AVIF picture that
  // gdk-pixbuf's decoders read.
  [[nodiscard]] static std::optional<CairoSurfaceHandle> load(const std::filesystem::path& path, int maxPixel);

  // The same from the file's bytes.
  [[nodiscard]] static std::optional<CairoSurfaceHandle> decode(std::string_view bytes, int maxPixel);

  // The bytes of the regular file at `path` when they are a picture `load` would show (a photo picked
  // for a goal, checked before it is copied); none otherwise.
  [[nodiscard]] static std::optional<std::string> showableBytes(const std::filesystem::path& path);
};

}  // namespace sparefold::platform
