#pragma once

#include <cairo.h>

#include <array>
#include <vector>

namespace sparefold::presentation {

struct Point {
  double x = 0;
  double y = 0;

  friend bool operator==(const Point&, const Point&) = default;
};

// A path as drawing commands, independent of any canvas: what path data turns into, measurable in
// tests and drawn by `append` on any cairo context.
class VectorPath {
 public:
  enum class Kind { move, line, curve, close };

  // One command; a curve uses all three points (two controls, then the end), a move or a line the
  // first, a close none.
  struct Element {
    Kind kind;
    std::array<Point, 3> points{};

    friend bool operator==(const Element&, const Element&) = default;
  };

  void moveTo(Point to) { elements_.push_back({Kind::move, {to}}); }
  void lineTo(Point to) { elements_.push_back({Kind::line, {to}}); }
  void curveTo(Point control1, Point control2, Point to) {
    elements_.push_back({Kind::curve, {control1, control2, to}});
  }
  void close() { elements_.push_back({Kind::close}); }

  [[nodiscard]] const std::vector<Element>& elements() const { return elements_; }

  // Adds the path to the context's current path, every coordinate multiplied by `scale` about the
  // origin.
  void append(cairo_t* cr, double scale) const;

 private:
  std::vector<Element> elements_;
};

}  // namespace sparefold::presentation
