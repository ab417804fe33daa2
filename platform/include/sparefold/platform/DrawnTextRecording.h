#pragma once

#include <string>
#include <vector>

namespace sparefold::platform {

// While one lives, every line of text drawn on its thread is also kept here, as the text handed to
// pango, so a test can tell what a picture says without reading its pixels, and whether any of its
// characters was drawn as the missing-glyph box. Recordings nest: the innermost one collects.
class DrawnTextRecording {
 public:
  DrawnTextRecording();
  ~DrawnTextRecording();
  DrawnTextRecording(const DrawnTextRecording&) = delete;
  DrawnTextRecording& operator=(const DrawnTextRecording&) = delete;

  [[nodiscard]] const std::vector<std::string>& lines() const { return lines_; }
  // The lines drawn with at least one character no font has, as boxes.
  [[nodiscard]] const std::vector<std::string>& linesWithMissingGlyphs() const { return linesWithMissingGlyphs_; }

  // Adds a drawn line to the thread's current recording, if there is one.
  static void record(std::string line, int missingGlyphs = 0);

 private:
  DrawnTextRecording* outer_;
  std::vector<std::string> lines_;
  std::vector<std::string> linesWithMissingGlyphs_;
};

}  // namespace sparefold::platform
