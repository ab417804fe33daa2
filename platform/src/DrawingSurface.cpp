/*
 * Sets up a cairo canvas in memory, pixels for PNG or streamed text for SVG, and saves the result
 * by renaming a complete temporary file into place. The constructor scales the context so that
 * callers draw in points; encoded() checks that context for errors and collects the bytes, which
 * writeTo() hands to replaceFileAtomically().
 */
#include "sparefold/platform/DrawingSurface.h"

#include <cairo-svg.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <vector>

#include "sparefold/platform/FileDescriptor.h"

namespace sparefold::platform {
namespace {

// Serves both formats: `closure` is the string to extend, svgText_ for an SVG and a local one for
// a PNG.
cairo_status_t appendToText(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

// Rounding up keeps a partly covered last pixel: 100.5 points at scale 1.5 make 150.75, so 151
// pixels.
int pixels(double points, double scale) { return static_cast<int>(std::ceil(points * scale)); }

std::string systemError(const std::string& what) { return what + ": " + std::strerror(errno); }

bool writeAll(int descriptor, const std::string& bytes) {
  std::size_t written = 0;
  while (written < bytes.size()) {
    // One write may take only part of the bytes: if 6 of 10 are accepted, the next round offers
    // the other 4.
    ssize_t count = ::write(descriptor, bytes.data() + written, bytes.size() - written);
    if (count < 0 && errno == EINTR) continue;
    // Zero counts as failure too, since retrying without progress could loop forever.
    if (count <= 0) return false;
    written += static_cast<std::size_t>(count);
  }
  return true;
}

}  // namespace

DrawingSurface::DrawingSurface(PictureFormat format, double width, double height, double scale)
    : format_(format), svgText_(std::make_unique<std::string>()) {
  if (format == PictureFormat::png) {
    surface_.reset(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pixels(width, scale), pixels(height, scale)));
  } else {
    // Cairo keeps this pointer, so the text lives on the heap, where moving the DrawingSurface
    // leaves its address unchanged.
    surface_.reset(cairo_svg_surface_create_for_stream(appendToText, svgText_.get(), width * scale, height * scale));
    cairo_svg_surface_set_document_unit(surface_.get(), CAIRO_SVG_UNIT_PX);
  }
  context_.reset(cairo_create(surface_.get()));
  cairo_scale(context_.get(), scale, scale);
}

std::expected<std::string, std::string> DrawingSurface::encoded() {
  if (cairo_status_t status = cairo_status(context_.get()); status != CAIRO_STATUS_SUCCESS) {
    return std::unexpected(std::string("drawing failed: ") + cairo_status_to_string(status));
  }
  if (format_ == PictureFormat::svg) {
    // Cairo writes out the rest of the document on finishing; before that the text is incomplete.
    cairo_surface_finish(surface_.get());
    return *svgText_;
  }
  std::string png;
  cairo_surface_flush(surface_.get());
  if (cairo_status_t status = cairo_surface_write_to_png_stream(surface_.get(), appendToText, &png);
      status != CAIRO_STATUS_SUCCESS) {
    return std::unexpected(std::string("PNG encoding failed: ") + cairo_status_to_string(status));
  }
  return png;
}

std::expected<void, std::string> DrawingSurface::writeTo(const std::filesystem::path& path) {
  auto bytes = encoded();
  if (!bytes) return std::unexpected(bytes.error());
  return replaceFileAtomically(path, *bytes);
}

std::expected<void, std::string> replaceFileAtomically(const std::filesystem::path& path, const std::string& bytes) {
  // The temporary file shares the target's folder because rename cannot cross file systems.
  std::string pattern = path.string() + ".XXXXXX";
  std::vector<char> temporaryName(pattern.begin(), pattern.end());
  temporaryName.push_back('\0');
  FileDescriptor file(::mkstemp(temporaryName.data()));
  if (!file.isOpen()) return std::unexpected(systemError("cannot create " + pattern));
  // mkstemp makes the file private; a picture is read by other programs of the desktop.
  bool complete = ::fchmod(file.get(), 0644) == 0 && writeAll(file.get(), bytes);
  // Later calls such as close and unlink may overwrite errno, so the first failure's value is kept
  // for the message.
  int savedError = errno;
  // close() stands first so that it runs even after a failed write; its own error counts only when
  // everything before it succeeded.
  if (!file.close() && complete) {
    complete = false;
    savedError = errno;
  }
  if (complete && ::rename(temporaryName.data(), path.c_str()) == 0) return {};
  if (complete) savedError = errno;
  ::unlink(temporaryName.data());
  errno = savedError;
  return std::unexpected(systemError("cannot write " + path.string()));
}

}  // namespace sparefold::platform
