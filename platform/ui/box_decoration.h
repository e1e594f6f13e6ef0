// How a box is painted: colour, gradient, borders, corner radii, shadows, shape. Carried as
// values; the HTML renderer draws them, tests read them back.
#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/ui/color.h"
#include "platform/ui/geometry.h"

namespace plannora::ui {

struct BorderSide {
  Color color = Colors::black;
  double width = 1;
  bool none = false;  // BorderSide::none(): no line at all
  // The flag makes the CSS writer emit "none" whatever the width and colour. Equality still
  // compares all three fields, so a side with just none = true and the default width differs from
  // noSide().
  static BorderSide noSide() { return {.color = Colors::transparent, .width = 0, .none = true}; }
  bool operator==(const BorderSide&) const = default;
};

// Sides default to no line, so a caller sets just the ones it wants drawn.
struct Border {
  BorderSide top = BorderSide::noSide(), right = BorderSide::noSide(), bottom = BorderSide::noSide(),
             left = BorderSide::noSide();
  static Border all(Color color = Colors::black, double width = 1) {
    BorderSide s{color, width};
    return {s, s, s, s};
  }
  static Border fromSide(BorderSide s) { return {s, s, s, s}; }
  bool operator==(const Border&) const = default;
};

struct Radius {
  double x = 0, y = 0;
  static constexpr Radius circular(double r) { return {r, r}; }
  bool operator==(const Radius&) const = default;
};

struct BorderRadius {
  // Clockwise from the top left. The factories below fill the corners by position, so reordering
  // these fields would silently move the rounding to other corners.
  Radius topLeft, topRight, bottomRight, bottomLeft;
  // Smooth ("squircle") corners, drawn with the same radii.
  bool smooth = false;
  static BorderRadius circular(double r) { return all(Radius::circular(r)); }
  static BorderRadius all(Radius r) { return {r, r, r, r}; }
  // The flag takes part in equality, so a smooth radius differs from a circular one of the same
  // size.
  static BorderRadius smoothCircular(double r) {
    BorderRadius b = circular(r);
    b.smooth = true;
    return b;
  }
  // The empty corners are zero radii, which are square.
  static BorderRadius onlyTop(double r) { return {Radius::circular(r), Radius::circular(r), {}, {}}; }
  static BorderRadius onlyBottom(double r) { return {{}, {}, Radius::circular(r), Radius::circular(r)}; }
  std::string css() const;
  bool operator==(const BorderRadius&) const = default;
};

struct BoxShadow {
  Color color{0x33000000};
  Offset offset;
  double blurRadius = 0;
  double spreadRadius = 0;
  bool operator==(const BoxShadow&) const = default;
};

// Stops are fractions 0..1; when absent the colours are spread evenly.
struct LinearGradient {
  Alignment begin = Alignment::centerLeft();
  Alignment end = Alignment::centerRight();
  std::vector<Color> colors;
  // Paired with colors by index; colours past the end of this list fall back to even spacing.
  std::vector<double> stops;
  bool operator==(const LinearGradient&) const = default;
};

struct SweepGradient {
  Alignment center = Alignment::center();
  double startAngle = 0;        // radians
  // A full turn, 2π.
  double endAngle = 6.283185307179586;
  std::vector<Color> colors;
  std::vector<double> stops;
  bool operator==(const SweepGradient&) const = default;
};

using Gradient = std::variant<LinearGradient, SweepGradient>;

enum class BoxShape { rectangle, circle };

// Absent parts produce no declaration. When both color and gradient are set, both are written, and
// CSS paints the gradient over the colour.
struct BoxDecoration {
  std::optional<Color> color;
  std::optional<Gradient> gradient;
  std::optional<Border> border;
  std::optional<BorderRadius> borderRadius;
  std::vector<BoxShadow> boxShadow;
  // With circle, borderRadius is ignored when the CSS is written.
  BoxShape shape = BoxShape::rectangle;

  // CSS declarations drawing this decoration.
  void appendCss(std::vector<std::pair<std::string, std::string>>& out) const;
  bool operator==(const BoxDecoration&) const = default;
};

// Angles are converted from radians or alignment points to CSS degrees, and stops from fractions
// to percent (linear) or degrees (sweep).
std::string gradientCss(const Gradient& g);

}  // namespace plannora::ui
