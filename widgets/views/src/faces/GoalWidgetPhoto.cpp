/*
 * Finds a goal's photo in the application folder and loads it as a thumbnail for the widget. Every
 * way of having no photo ends in an empty result.
 */
#include "sparefold/widgets/views/faces/GoalWidgetPhoto.h"

#include "sparefold/documents/SharedContainer.h"
#include "sparefold/platform/PhotoThumbnail.h"

namespace sparefold::widgets {

std::optional<platform::CairoSurfaceHandle> GoalWidgetPhoto::image(const std::optional<std::string>& photoRef,
                                                                   int maxPixel,
                                                                   const std::filesystem::path& applicationFolder) {
  // An empty folder would make the path below relative to the working directory, so it counts as
  // no photo.
  if (!photoRef || photoRef->empty() || applicationFolder.empty()) return std::nullopt;
  std::optional<std::filesystem::path> file =
      platform::PhotoThumbnail::file(applicationFolder / documents::SharedContainer::goalPhotosFolderName, *photoRef);
  if (!file) return std::nullopt;
  return platform::PhotoThumbnail::load(*file, maxPixel);
}

}  // namespace sparefold::widgets
