#include "sparefold/presentation/art/SVGPath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

namespace sparefold {
namespace {

using Kind = presentation::VectorPath::Kind;
using Token = presentation::SVGPath::Token;

Token command(char letter) { return {.command = letter}; }
Token number(double value) { return {.number = value}; }

std::vector<Kind> kinds(const presentation::VectorPath& path) {
  std::vector<Kind> result;
  for (const auto& element : path.elements()) result.push_back(element.kind);
  return result;
}

presentation::Point end(const presentation::VectorPath::Element& element) {
  return element.kind == Kind::curve ? element.points[2] : element.points[0];
}

TEST(SVGPath, Tokenizes) {
  struct Case {
    std::string text;
    std::vector<Token> tokens;
  };
  const Case cases[] = {
      {"M18 20l1.8 3.6 4 .6-2.9",
       {command('M'), number(18), number(20), command('l'), number(1.8), number(3.6), number(4), number(0.6),
        number(-2.9)}},
      // Two numbers written as .6.7, a lone "-" dropped, commas as separators.
      {"L.6.7 - ,5", {command('L'), number(0.6), number(0.7), number(5)}},
      // No exponents: "e" is a command letter.
      {"1e5", {number(1), command('e'), number(5)}},
      {"", {}},
      {"  ,, ", {}},
      // A number too small for a double is zero; one too large for a double is dropped.
      {"0." + std::string(400, '0') + "1 " + std::string(400, '9'), {number(0)}},
  };
  for (const Case& c : cases) EXPECT_EQ(presentation::SVGPath::tokenize(c.text), c.tokens) << c.text;
}

TEST(SVGPath, BuildsTheCommands) {
  struct Case {
    const char* text;
    std::vector<Kind> kinds;
    presentation::Point last;
  };
  const Case cases[] = {
      // Number pairs after M are lines, relative after m.
      {"M1 2 3 4 5 6", {Kind::move, Kind::line, Kind::line}, {5, 6}},
      {"m1 2 3 4", {Kind::move, Kind::line}, {4, 6}},
      {"M10 10h5v-3H0V1", {Kind::move, Kind::line, Kind::line, Kind::line, Kind::line}, {0, 1}},
      // A relative curve offsets all three points by the point where it starts.
      {"M10 10c1 1 2 2 3 3", {Kind::move, Kind::curve}, {13, 13}},
      // Z returns to the subpath's start, and relative moves count from there.
      {"M5 5l10 0z m1 1", {Kind::move, Kind::line, Kind::close, Kind::move}, {6, 6}},
      // An unsupported command ends the path.
      {"M0 0L1 1Q5 5 6 6L9 9", {Kind::move, Kind::line}, {1, 1}},
      // An arc with a zero radius, or to where it starts, is a line.
      {"M0 0A0 5 0 0 1 10 0", {Kind::move, Kind::line}, {10, 0}},
      {"M3 3a5 5 0 0 1 0 0", {Kind::move, Kind::line}, {3, 3}},
      // Missing numbers count as 0; a lone letter still makes its command.
      {"M", {Kind::move}, {0, 0}},
      {"M4 4L7", {Kind::move, Kind::line}, {7, 0}},
      // A number with no command to repeat ends the path: at the start, and after Z.
      {"12 13", {}, {}},
      {"M1 1L2 2Z5 5L9 9", {Kind::move, Kind::line, Kind::close}, {1, 1}},
  };
  for (const Case& c : cases) {
    presentation::VectorPath path = presentation::SVGPath::path(c.text);
    EXPECT_EQ(kinds(path), c.kinds) << c.text;
    if (!path.elements().empty() && path.elements().back().kind != Kind::close) {
      presentation::Point last = end(path.elements().back());
      EXPECT_DOUBLE_EQ(last.x, c.last.x) << c.text;
      EXPECT_DOUBLE_EQ(last.y, c.last.y) << c.text;
    }
  }
}

// The cup's handle: the chord (9) is longer than the diameter (8), so the radii grow to 4.5 and the
// arc is the right half of a circle about (37, 25.5).
TEST(SVGPath, ArcsBecomeQuarterTurnCurvesOnTheScaledEllipse) {
  presentation::VectorPath path = presentation::SVGPath::path("M34 21h3a4 4 0 0 1 0 9h-3");
  ASSERT_EQ(kinds(path), (std::vector{Kind::move, Kind::line, Kind::curve, Kind::curve, Kind::line}));
  const auto& first = path.elements()[2];
  const auto& second = path.elements()[3];
  EXPECT_NEAR(first.points[2].x, 41.5, 1e-9);
  EXPECT_NEAR(first.points[2].y, 25.5, 1e-9);
  EXPECT_NEAR(second.points[2].x, 37, 1e-9);
  EXPECT_NEAR(second.points[2].y, 30, 1e-9);
  // Control points of a quarter circle sit 4/3·tan(π/8)·r along the tangents.
  double handle = 4.0 / 3.0 * std::tan(M_PI / 8) * 4.5;
  EXPECT_NEAR(first.points[0].x, 37 + handle, 1e-9);
  EXPECT_NEAR(first.points[0].y, 21, 1e-9);
  EXPECT_NEAR(first.points[1].x, 41.5, 1e-9);
  EXPECT_NEAR(first.points[1].y, 25.5 - handle, 1e-9);
  EXPECT_NEAR(end(path.elements()[4]).x, 34, 1e-9);
}

TEST(SVGPath, ArcFlagsChooseTheSide) {
  struct Case {
    const char* text;
    int curves;
    double farthestX;  // the arc's extreme point across the chord from (0,0) to (0,10)
  };
  const Case cases[] = {
      {"M0 0A5 5 0 0 1 0 10", 2, 5},                     // sweep: clockwise on screen, to the right
      {"M0 0A5 5 0 0 0 0 10", 2, -5},                    // counter-clockwise, to the left
      {"M0 0A10 10 0 1 1 0 10", 4, 18.660254037844386},  // large arc the long way round
      {"M0 0A10 10 0 0 1 0 10", 1, 1.339745962155614},   // small arc
  };
  for (const Case& c : cases) {
    presentation::VectorPath path = presentation::SVGPath::path(c.text);
    ASSERT_EQ(static_cast<int>(path.elements().size()), 1 + c.curves) << c.text;
    double farthest = 0;
    for (const auto& element : path.elements()) {
      if (std::abs(end(element).x) > std::abs(farthest)) farthest = end(element).x;
    }
    if (c.curves == 1) {
      // One segment: its middle lies on the arc at the chord's midline.
      const auto& [control1, control2, to] = path.elements()[1].points;
      farthest = (0 + 3 * control1.x + 3 * control2.x + to.x) / 8;
    }
    EXPECT_NEAR(farthest, c.farthestX, 1e-6) << c.text;
  }
}

TEST(SVGPath, EndsOnAMillionTokens) {
  std::string text = "M0 0";
  for (int index = 0; index < 250'000; ++index) text += "l1 1 ";
  presentation::VectorPath path = presentation::SVGPath::path(text);
  EXPECT_EQ(path.elements().size(), 250'001u);
  EXPECT_DOUBLE_EQ(end(path.elements().back()).x, 250'000);
}

// Random text over the language's characters: the builder must end and leave no coordinate that is
// not a number.
TEST(SVGPath, EndsOnRandomText) {
  const std::string alphabet = "MmLlHhVvCcAaZzQe0123456789.-, ";
  std::mt19937 random(20261216);
  std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
  std::uniform_int_distribution<int> length(0, 200);
  for (int round = 0; round < 3000; ++round) {
    std::string text;
    for (int index = length(random); index > 0; --index) text += alphabet[pick(random)];
    presentation::VectorPath path = presentation::SVGPath::path(text);
    for (const auto& element : path.elements()) {
      for (const presentation::Point& point : element.points) {
        ASSERT_FALSE(std::isnan(point.x) || std::isnan(point.y)) << text;
      }
    }
  }
}

}  // namespace
}  // namespace sparefold
