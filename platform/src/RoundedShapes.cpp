/*
 * Adds rounded rectangles and capsules to a cairo path. Continuous corners are described once, in
 * multiples of the radius, and place turns that description to fit each of the four corners.
 * Shapes too small for them, and capsules, use circular arcs instead. Both kinds run clockwise on
 * screen and end closed.
 */
#include "sparefold/platform/RoundedShapes.h"

#include <algorithm>
#include <array>
#include <numbers>

namespace sparefold::platform {
namespace {

constexpr double cornerReach = 1.52866483;

struct Vector {
  double x;
  double y;
};

// One corner in multiples of the radius: distance back along the incoming edge, then distance along
// the outgoing edge, both measured from the sharp corner.
struct CornerPoint {
  double back;
  double along;
};

struct Corner {
  Vector at;
  Vector back;   // unit vector from the corner along the incoming edge
  Vector along;  // unit vector from the corner along the outgoing edge
};

// Scales and turns one point. For a corner at (100, 0) with back (-1, 0) and radius 10, the point
// {cornerReach, 0} lands at about (84.7, 0).
Vector place(const Corner& corner, CornerPoint point, double radius) {
  return {corner.at.x + radius * (point.back * corner.back.x + point.along * corner.along.x),
          corner.at.y + radius * (point.back * corner.back.y + point.along * corner.along.y)};
}

// The first two points are control points and the third is the end; the curve starts at the path's
// current point, so the order of calls matters.
void curveTo(cairo_t* cr, const Corner& corner, double radius, std::array<CornerPoint, 3> points) {
  Vector first = place(corner, points[0], radius);
  Vector second = place(corner, points[1], radius);
  Vector end = place(corner, points[2], radius);
  cairo_curve_to(cr, first.x, first.y, second.x, second.y, end.x, end.y);
}

void lineTo(cairo_t* cr, const Corner& corner, double radius, CornerPoint point) {
  Vector target = place(corner, point, radius);
  cairo_line_to(cr, target.x, target.y);
}

// The first line also draws the straight edge from the previous corner. The numbers mirror each
// other across the corner's diagonal: the last curve is the first one reversed, with back and
// along swapped.
void continuousCorner(cairo_t* cr, const Corner& corner, double radius) {
  lineTo(cr, corner, radius, {cornerReach, 0});
  curveTo(cr, corner, radius, {{{1.08849323, 0}, {0.86840689, 0}, {0.66993427, 0.06549600}}});
  lineTo(cr, corner, radius, {0.63149399, 0.07491100});
  curveTo(cr, corner, radius, {{{0.37282392, 0.16905899}, {0.16905899, 0.37282392}, {0.07491100, 0.63149399}}});
  lineTo(cr, corner, radius, {0.06549600, 0.66993427});
  curveTo(cr, corner, radius, {{{0, 0.86840689}, {0, 1.08849323}, {0, cornerReach}}});
}

void circularRoundedRectangle(cairo_t* cr, const Box& box, double radius) {
  constexpr double quarter = std::numbers::pi / 2;
  double right = box.x + box.width;
  double bottom = box.y + box.height;
  // Keeps the first arc from being joined by a line to whatever the path held before. Between the
  // arcs cairo adds the straight edges itself, and closing adds the top one.
  cairo_new_sub_path(cr);
  cairo_arc(cr, right - radius, box.y + radius, radius, -quarter, 0);
  cairo_arc(cr, right - radius, bottom - radius, radius, 0, quarter);
  cairo_arc(cr, box.x + radius, bottom - radius, radius, quarter, 2 * quarter);
  cairo_arc(cr, box.x + radius, box.y + radius, radius, 2 * quarter, 3 * quarter);
  cairo_close_path(cr);
}

}  // namespace

void appendContinuousRoundedRectangle(cairo_t* cr, const Box& box, double radius) {
  double shorterSide = std::min(box.width, box.height);
  radius = std::clamp(radius, 0.0, shorterSide / 2);
  // Two corners share each side, so each may reach along at most half of the shorter one. In a 100
  // by 40 box, radius 10 reaches 15.3 and fits in 20; radius 14 reaches 21.4 and gets circular
  // corners.
  if (radius * cornerReach > shorterSide / 2) {
    circularRoundedRectangle(cr, box, radius);
    return;
  }
  double right = box.x + box.width;
  double bottom = box.y + box.height;
  const std::array<Corner, 4> corners{{
      {{right, box.y}, {-1, 0}, {0, 1}},
      {{right, bottom}, {0, -1}, {-1, 0}},
      {{box.x, bottom}, {1, 0}, {0, -1}},
      {{box.x, box.y}, {0, 1}, {1, 0}},
  }};
  // Starts where the last corner in the list, the top left one, will end, so the outline meets
  // itself when closed.
  cairo_move_to(cr, box.x + radius * cornerReach, box.y);
  for (const Corner& corner : corners) continuousCorner(cr, corner, radius);
  cairo_close_path(cr);
}

void appendCapsule(cairo_t* cr, const Box& box) {
  // Half the shorter side makes the two arcs at each end meet in a half circle; a square box gives
  // a full circle.
  circularRoundedRectangle(cr, box, std::max(0.0, std::min(box.width, box.height) / 2));
}

}  // namespace sparefold::platform
