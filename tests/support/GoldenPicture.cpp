/*
 * Checks a drawn surface against a stored PNG, or overwrites that PNG when UPDATE_GOLDENS is set.
 * The comparison works on pixels in memory, and the drawn picture is saved under ACTUAL_DIR only
 * after a mismatch.
 */
#include "tests/support/GoldenPicture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "tests/support/ImageComparison.h"

namespace sparefold::testing {
namespace {

namespace fs = std::filesystem;

std::string fileText(const fs::path& path) {
  std::ifstream file(path);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

}  // namespace

void expectMatchesGolden(const std::string& name, platform::DrawingSurface& surface) {
  fs::path golden = fs::path(GOLDEN_DIR) / (name + ".png");
  // Only the presence of the variable counts, so even UPDATE_GOLDENS=0 writes the golden and
  // returns without comparing.
  if (std::getenv("UPDATE_GOLDENS") != nullptr) {
    ASSERT_TRUE(surface.writeTo(golden).has_value()) << golden;
    return;
  }
  std::optional<Image> expected = loadPng(golden);
  // A failed ASSERT returns from this function only, which has to be void for that; the calling
  // test goes on.
  ASSERT_TRUE(expected.has_value()) << "no golden " << golden << " (UPDATE_GOLDENS=1 draws it)";
  ImageDifference difference = compareImages(*expected, imageOf(surface.surface()));
  if (difference.same()) return;
  fs::path actual = fs::path(ACTUAL_DIR) / (name + ".png");
  fs::create_directories(actual.parent_path());
  ASSERT_TRUE(surface.writeTo(actual).has_value());
  ADD_FAILURE() << name << ": "
                << (difference.sameSize ? std::to_string(difference.pixelsOver) + " pixels differ"
                                        : std::string("the size differs"))
                << "; drawn: " << actual << "\nThe goldens were drawn with:\n"
                << fileText(fs::path(GOLDEN_DIR) / "VERSIONS")
                << "If these libraries changed, look at the new pictures and run again with UPDATE_GOLDENS=1.";
}

}  // namespace sparefold::testing
