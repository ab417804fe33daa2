#include "sparefold/platform/PhotoThumbnail.h"

#include <gdk-pixbuf/gdk-pixbuf.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "sparefold/platform/Handles.h"
#include "sparefold/platform/RegularFile.h"

namespace sparefold::platform {
namespace {

using PixbufHandle = GObjectHandle<GdkPixbuf>;
using LoaderHandle = GObjectHandle<GdkPixbufLoader>;

// Fed in small slices so that a picture over the pixel bound is refused as soon as its header is
// read, before the decoder unpacks the rest: a 48 KB PNG can hold 400 million pixels.
constexpr std::size_t feedSliceBytes = 4 * 1024;

struct SizeRequest {
  int maxPixel;
  bool tooLarge = false;
};

// The loader asks once it knows the stored size: scale down so the longer side fits, never up (the
// scaled decode keeps JPEG thumbnails cheap), and refuse pictures over the pixel bound.
void prepareSize(GdkPixbufLoader* loader, int width, int height, gpointer data) {
  auto* request = static_cast<SizeRequest*>(data);
  if (static_cast<long long>(width) * height > PhotoThumbnail::maxSourcePixels) {
    // A size of 0 × 0 makes the decoders stop at the header, before they allocate the picture at its
    // stored size (which they do whatever size is asked for, scaling only afterwards): the way
    // gdk-pixbuf itself reads no more than a file's size.
    request->tooLarge = true;
    gdk_pixbuf_loader_set_size(loader, 0, 0);
    return;
  }
  const int longer = std::max(width, height);
  if (longer <= request->maxPixel) return;
  const double scale = static_cast<double>(request->maxPixel) / longer;
  gdk_pixbuf_loader_set_size(loader, std::max(1, static_cast<int>(std::lround(width * scale))),
                             std::max(1, static_cast<int>(std::lround(height * scale))));
}

// The formats photos come in, told by their first bytes. Only their decoders ever see a file: the
// other loaders gdk-pixbuf carries (BMP, ICO, TGA, XPM, …) were written for trusted icons, and one of
// them takes a damaged header's sizes for the memory to reserve.
std::optional<const char*> photoMimeType(std::string_view bytes) {
  if (bytes.starts_with("\xFF\xD8\xFF")) return "image/jpeg";
  if (bytes.starts_with("\x89PNG\r\n\x1A\n")) return "image/png";
  if (bytes.size() >= 12 && bytes.starts_with("RIFF") && bytes.substr(8, 4) == "WEBP") return "image/webp";
  if (bytes.size() >= 12 && bytes.substr(4, 4) == "ftyp") {
    const std::string_view brand = bytes.substr(8, 4);
    if (brand == "avif" || brand == "avis") return "image/avif";
    if (brand == "heic" || brand == "heix" || brand == "mif1" || brand == "msf1") return "image/heif";
  }
  return std::nullopt;
}

PixbufHandle decodePixbuf(std::string_view bytes, int maxPixel) {
  const std::optional<const char*> mimeType = photoMimeType(bytes);
  if (!mimeType) return PixbufHandle{};
  // None when no decoder for the format is installed (WebP and HEIF come as optional packages).
  LoaderHandle loader(gdk_pixbuf_loader_new_with_mime_type(*mimeType, nullptr));
  if (!loader) return PixbufHandle{};
  SizeRequest request{maxPixel};
  g_signal_connect(loader.get(), "size-prepared", G_CALLBACK(prepareSize), &request);
  bool written = true;
  for (std::size_t offset = 0; written && !request.tooLarge && offset < bytes.size(); offset += feedSliceBytes) {
    const std::string_view slice = bytes.substr(offset, std::min(feedSliceBytes, bytes.size() - offset));
    written = gdk_pixbuf_loader_write(loader.get(), reinterpret_cast<const guchar*>(slice.data()), slice.size(),
                                      nullptr) != FALSE;
  }
  // Closing is required even after a failure; its own error then adds nothing.
  const bool closed = gdk_pixbuf_loader_close(loader.get(), nullptr) != FALSE;
  if (!written || !closed || request.tooLarge) return PixbufHandle{};
  GdkPixbuf* decoded = gdk_pixbuf_loader_get_pixbuf(loader.get());
  if (decoded == nullptr) return PixbufHandle{};
  // A new reference, turned as the file's stored orientation says (a no-op without one).
  return PixbufHandle(gdk_pixbuf_apply_embedded_orientation(decoded));
}

// gdk-pixbuf holds straight RGB(A) bytes; cairo paints premultiplied native-endian ARGB32.
CairoSurfaceHandle surfaceFrom(GdkPixbuf* pixbuf) {
  const int width = gdk_pixbuf_get_width(pixbuf);
  const int height = gdk_pixbuf_get_height(pixbuf);
  const int channels = gdk_pixbuf_get_n_channels(pixbuf);
  const int sourceStride = gdk_pixbuf_get_rowstride(pixbuf);
  const guchar* source = gdk_pixbuf_read_pixels(pixbuf);
  CairoSurfaceHandle surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
  if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) return CairoSurfaceHandle{};
  cairo_surface_flush(surface.get());
  unsigned char* target = cairo_image_surface_get_data(surface.get());
  const int targetStride = cairo_image_surface_get_stride(surface.get());
  for (int y = 0; y < height; ++y) {
    const guchar* in = source + static_cast<std::ptrdiff_t>(y) * sourceStride;
    auto* out = reinterpret_cast<std::uint32_t*>(target + static_cast<std::ptrdiff_t>(y) * targetStride);
    for (int x = 0; x < width; ++x, in += channels) {
      const std::uint32_t alpha = channels == 4 ? in[3] : 255;
      const auto premultiplied = [alpha](guchar channel) { return (channel * alpha + 127) / 255; };
      out[x] = alpha << 24 | premultiplied(in[0]) << 16 | premultiplied(in[1]) << 8 | premultiplied(in[2]);
    }
  }
  cairo_surface_mark_dirty(surface.get());
  return surface;
}

}  // namespace

std::optional<std::filesystem::path> PhotoThumbnail::file(const std::filesystem::path& photosFolder,
                                                          std::string_view photoRef) {
  const std::filesystem::path name = std::filesystem::path(photoRef).filename();
  if (name.empty() || name == "." || name == "..") return std::nullopt;
  return photosFolder / name;
}

std::optional<CairoSurfaceHandle> PhotoThumbnail::load(const std::filesystem::path& path, int maxPixel) {
  const std::optional<std::string> bytes = readRegularFile(path, maxFileBytes);
  if (!bytes) return std::nullopt;
  return decode(*bytes, maxPixel);
}

std::optional<CairoSurfaceHandle> PhotoThumbnail::decode(std::string_view bytes, int maxPixel) {
  if (maxPixel < 1 || bytes.empty() || bytes.size() > maxFileBytes) return std::nullopt;
  const PixbufHandle pixbuf = decodePixbuf(bytes, maxPixel);
  if (!pixbuf) return std::nullopt;
  CairoSurfaceHandle surface = surfaceFrom(pixbuf.get());
  if (!surface) return std::nullopt;
  return surface;
}

std::optional<std::string> PhotoThumbnail::showableBytes(const std::filesystem::path& path) {
  std::optional<std::string> bytes = readRegularFile(path, maxFileBytes);
  if (!bytes || !decode(*bytes, 1)) return std::nullopt;
  return bytes;
}

}  // namespace sparefold::platform
