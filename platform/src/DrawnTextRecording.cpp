/*
 * Keeps a per-thread stack of recordings in which only the innermost collects drawn lines, so they
 * must end in reverse order.
 */
#include "sparefold/platform/DrawnTextRecording.h"

#include <utility>

namespace sparefold::platform {
namespace {

thread_local DrawnTextRecording* current = nullptr;

}  // namespace

DrawnTextRecording::DrawnTextRecording() : outer_(current) { current = this; }

DrawnTextRecording::~DrawnTextRecording() { current = outer_; }

void DrawnTextRecording::record(std::string line, int missingGlyphs) {
  if (current == nullptr) return;
  // Copied before the move below takes `line`.
  if (missingGlyphs > 0) current->linesWithMissingGlyphs_.push_back(line);
  current->lines_.push_back(std::move(line));
}

}  // namespace sparefold::platform
