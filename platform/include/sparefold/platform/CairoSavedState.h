#pragma once

#include <cairo.h>

namespace sparefold::platform {

// A drawing context's state (source, transformation, clip, line settings, …) as it was when this was
// made, put back when this goes, whatever path the drawing takes. Its scope is the stretch of drawing
// that changes the state, so it is always a named local:
//   CairoSavedState saved(cr);
// (an unnamed temporary would restore at once; the compiler refuses one).
class CairoSavedState {
 public:
  [[nodiscard("name it: the state is restored when it goes")]] explicit CairoSavedState(cairo_t* cr) : cr_(cr) {
    cairo_save(cr_);
  }
  CairoSavedState(const CairoSavedState&) = delete;
  CairoSavedState& operator=(const CairoSavedState&) = delete;
  ~CairoSavedState() { cairo_restore(cr_); }

 private:
  cairo_t* cr_;
};

}  // namespace sparefold::platform
