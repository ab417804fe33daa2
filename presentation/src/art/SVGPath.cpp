#include "sparefold/presentation/art/SVGPath.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <numbers>
#include <string>

namespace sparefold::presentation {
namespace {

bool isAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isAsciiDigit(char c) { return c >= '0' && c <= '9'; }
char upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// The buffer as a double. It holds an optional "-", digits and at most one ".", so it is a number
// unless it has no digit. A number too small for a double reads as zero; one too large for a double
// does not read as a number.
std::optional<double> readNumber(const std::string& buffer) {
  double value = 0;
  auto [end, error] = std::from_chars(buffer.data(), buffer.data() + buffer.size(), value);
  if (error == std::errc{} && end == buffer.data() + buffer.size()) return value;
  if (error != std::errc::result_out_of_range) return std::nullopt;
  bool belowOne = buffer.find_first_of("123456789") > buffer.find('.');
  if (!belowOne) return std::nullopt;
  return buffer.starts_with('-') ? -0.0 : 0.0;
}

class Tokenizer {
 public:
  std::vector<SVGPath::Token> run(std::string_view text) {
    for (char c : text) take(c);
    flush();
    return std::move(tokens_);
  }

 private:
  void take(char c) {
    if (isAsciiLetter(c)) {
      flush();
      tokens_.push_back({.command = c});
    } else if (c == '-') {
      flush();
      buffer_.push_back('-');
    } else if (c == '.') {
      if (buffer_.contains('.')) flush();
      buffer_.push_back('.');
    } else if (isAsciiDigit(c)) {
      buffer_.push_back(c);
    } else {
      flush();
    }
  }

  void flush() {
    if (!buffer_.empty()) {
      if (auto number = readNumber(buffer_)) tokens_.push_back({.number = *number});
    }
    buffer_.clear();
  }

  std::vector<SVGPath::Token> tokens_;
  std::string buffer_;
};

struct Arc {
  Point from;
  double rx;
  double ry;
  bool largeArc;
  bool sweep;
  Point to;
};

// The arc as at most four cubic curves, each spanning at most a quarter turn (centre
// parameterisation, without rotation). Returns false, adding nothing, when the numbers overflow.
bool appendArcCurves(VectorPath& path, const Arc& arc) {
  double hx = (arc.from.x - arc.to.x) / 2;
  double hy = (arc.from.y - arc.to.y) / 2;
  double rx = std::abs(arc.rx);
  double ry = std::abs(arc.ry);
  double lambda = hx * hx / (rx * rx) + hy * hy / (ry * ry);
  if (lambda > 1) {
    rx *= std::sqrt(lambda);
    ry *= std::sqrt(lambda);
  }
  double rx2 = rx * rx;
  double ry2 = ry * ry;
  double k2 = (rx2 * ry2 - rx2 * hy * hy - ry2 * hx * hx) / (rx2 * hy * hy + ry2 * hx * hx);
  double k = std::sqrt(std::max(k2, 0.0));
  if (arc.largeArc == arc.sweep) k = -k;
  double cxOffset = k * rx * hy / ry;
  double cyOffset = -k * ry * hx / rx;
  Point centre{(arc.from.x + arc.to.x) / 2 + cxOffset, (arc.from.y + arc.to.y) / 2 + cyOffset};
  double theta1 = std::atan2((hy - cyOffset) / ry, (hx - cxOffset) / rx);
  double delta = std::atan2((-hy - cyOffset) / ry, (-hx - cxOffset) / rx) - theta1;
  if (!arc.sweep && delta > 0) delta -= 2 * std::numbers::pi;
  if (arc.sweep && delta < 0) delta += 2 * std::numbers::pi;
  if (!std::isfinite(centre.x) || !std::isfinite(centre.y) || !std::isfinite(theta1) || !std::isfinite(delta)) {
    return false;
  }

  int segments = std::max(1, static_cast<int>(std::ceil(std::abs(delta) / (std::numbers::pi / 2))));
  double step = delta / segments;
  double t = 4.0 / 3.0 * std::tan(step / 4);
  for (int index = 0; index < segments; ++index) {
    double a = theta1 + step * index;
    double b = a + step;
    path.curveTo({centre.x + rx * (std::cos(a) - t * std::sin(a)), centre.y + ry * (std::sin(a) + t * std::cos(a))},
                 {centre.x + rx * (std::cos(b) + t * std::sin(b)), centre.y + ry * (std::sin(b) - t * std::cos(b))},
                 {centre.x + rx * std::cos(b), centre.y + ry * std::sin(b)});
  }
  return true;
}

class PathBuilder {
 public:
  explicit PathBuilder(std::span<const SVGPath::Token> tokens) : tokens_(tokens) {}

  // Every step takes at least one token: a command letter, or the numbers of a command that reads
  // some. A number where no command can repeat (at the start, or after Z) ends the path, as an
  // unknown command does, so the loop always ends.
  VectorPath run() {
    while (next_ < tokens_.size()) {
      if (tokens_[next_].command) {
        command_ = *tokens_[next_++].command;
      } else if (command_ == '\0' || upper(command_) == 'Z') {
        break;
      }
      if (!perform()) break;
    }
    return std::move(path_);
  }

 private:
  // A missing number counts as 0; a command letter read as a number is taken as its 0.
  double read() { return next_ < tokens_.size() ? tokens_[next_++].number : 0; }

  Point readPoint(bool relative) {
    double x = read();
    double y = read();
    return relative ? Point{current_.x + x, current_.y + y} : Point{x, y};
  }

  bool perform() {
    bool relative = command_ >= 'a' && command_ <= 'z';
    switch (upper(command_)) {
      case 'M':
        current_ = start_ = readPoint(relative);
        path_.moveTo(current_);
        command_ = relative ? 'l' : 'L';
        return true;
      case 'L': lineTo(readPoint(relative)); return true;
      case 'H': lineTo({relative ? current_.x + read() : read(), current_.y}); return true;
      case 'V': lineTo({current_.x, relative ? current_.y + read() : read()}); return true;
      case 'C': curve(relative); return true;
      case 'A': arc(relative); return true;
      case 'Z':
        path_.close();
        current_ = start_;
        return true;
      default: return false;
    }
  }

  void lineTo(Point to) {
    path_.lineTo(to);
    current_ = to;
  }

  void curve(bool relative) {
    Point control1 = readPoint(relative);
    Point control2 = readPoint(relative);
    Point to = readPoint(relative);
    path_.curveTo(control1, control2, to);
    current_ = to;
  }

  void arc(bool relative) {
    double rx = read();
    double ry = read();
    read();  // the x-axis rotation: the pictures' arcs are never rotated
    bool largeArc = read() != 0;
    bool sweep = read() != 0;
    Point to = readPoint(relative);
    bool degenerate = rx == 0 || ry == 0 || to == current_;
    if (degenerate || !appendArcCurves(path_, {current_, rx, ry, largeArc, sweep, to})) path_.lineTo(to);
    current_ = to;
  }

  std::span<const SVGPath::Token> tokens_;
  std::size_t next_ = 0;
  char command_ = '\0';
  Point current_;
  Point start_;
  VectorPath path_;
};

}  // namespace

std::vector<SVGPath::Token> SVGPath::tokenize(std::string_view text) { return Tokenizer().run(text); }

VectorPath SVGPath::path(std::string_view text) { return path(tokenize(text)); }

VectorPath SVGPath::path(std::span<const Token> tokens) { return PathBuilder(tokens).run(); }

}  // namespace sparefold::presentation
