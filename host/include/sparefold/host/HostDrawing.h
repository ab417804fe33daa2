#pragma once

#include <filesystem>
#include <functional>
#include <iosfwd>
#include <optional>
#include <span>
#include <string>

#include "sparefold/host/reports/ReportContext.h"

namespace sparefold::host {

// What only the drawing program `sparefold-draw` does: a report's chart written as a picture, and a
// goal's photo checked by decoding it. `sparefold` hands the command lines that need them over to it,
// so that its other commands load no drawing library.
struct HostDrawing {
  static constexpr const char* drawingProgram = "sparefold-draw";

  decltype(ReportContext::writeChart) writeChart = {};
  // The bytes of a picked photo when it is a picture the widgets can show; none otherwise.
  std::function<std::optional<std::string>(const std::filesystem::path& file)> readPicture = {};

  // Whether the words name a chart or a photo ("--chart", "--photo", with their values given either way).
  [[nodiscard]] static bool needed(std::span<const std::string> words);

  // Replaces this process by the drawing program with the same arguments, found beside this one
  // or where it is installed; returns only when it could not be started, with the exit status.
  [[nodiscard]] static int handOver(char** argv, std::ostream& err);
};

}  // namespace sparefold::host
