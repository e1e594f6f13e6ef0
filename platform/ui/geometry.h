// Geometry of the toolkit's nominal layout: offsets, sizes, rectangles, insets, constraints and
// alignments. Plain values; any thread.
#pragma once

#include <algorithm>
#include <cmath>
#include <limits>
#include <ostream>

namespace plannora::ui {

// Stands for "no limit" in a maximum. Subtracting a finite inset leaves it infinite, so an
// unbounded side stays unbounded through deflate().
inline constexpr double kInfinity = std::numeric_limits<double>::infinity();

struct Offset {
  double dx = 0, dy = 0;
  constexpr Offset operator+(Offset o) const { return {dx + o.dx, dy + o.dy}; }
  constexpr Offset operator-(Offset o) const { return {dx - o.dx, dy - o.dy}; }
  // Compares exactly, without a tolerance, so results reached by different arithmetic may be
  // unequal.
  constexpr bool operator==(const Offset&) const = default;
};

struct Size {
  double width = 0, height = 0;
  constexpr bool operator==(const Size&) const = default;
};

// Stores a size rather than the far edges; the last two values of an initializer are width and
// height, not right and bottom.
struct Rect {
  double left = 0, top = 0, width = 0, height = 0;
  constexpr double right() const { return left + width; }
  constexpr double bottom() const { return top + height; }
  constexpr Offset topLeft() const { return {left, top}; }
  constexpr Offset center() const { return {left + width / 2, top + height / 2}; }
  constexpr Size size() const { return {width, height}; }
  // The left and top edges belong to the rectangle, the right and bottom ones don't. Two
  // rectangles sharing an edge therefore can't both claim a point on it, and one of zero width or
  // height contains nothing.
  constexpr bool contains(Offset p) const {
    return p.dx >= left && p.dx < right() && p.dy >= top && p.dy < bottom();
  }
  constexpr bool operator==(const Rect&) const = default;
};

// Insets on each side; "start" and "end" are left and right (the app is left-to-right only).
struct EdgeInsets {
  double left = 0, top = 0, right = 0, bottom = 0;
  static constexpr EdgeInsets all(double v) { return {v, v, v, v}; }
  // Takes the horizontal inset first: symmetric(16, 8) gives left 16, top 8, right 16, bottom 8.
  static constexpr EdgeInsets symmetric(double horizontal, double vertical) {
    return {horizontal, vertical, horizontal, vertical};
  }
  static constexpr EdgeInsets zero() { return {}; }
  constexpr double horizontal() const { return left + right; }
  constexpr double vertical() const { return top + bottom; }
  constexpr bool operator==(const EdgeInsets&) const = default;
};

// Ranges of allowed width and height, unbounded by default. Initializers go minimum then maximum
// for the width, then the same for the height.
struct BoxConstraints {
  double minWidth = 0, maxWidth = kInfinity, minHeight = 0, maxHeight = kInfinity;

  static constexpr BoxConstraints tight(Size s) { return {s.width, s.width, s.height, s.height}; }
  static constexpr BoxConstraints loose(Size s) { return {0, s.width, 0, s.height}; }
  constexpr BoxConstraints loosen() const { return {0, maxWidth, 0, maxHeight}; }
  constexpr bool hasBoundedWidth() const { return maxWidth < kInfinity; }
  constexpr bool hasBoundedHeight() const { return maxHeight < kInfinity; }
  // Uses >= so that a minimum above its maximum also counts as tight, in line with
  // constrainWidth(), which then allows a single value.
  constexpr bool isTight() const { return minWidth >= maxWidth && minHeight >= maxHeight; }

  // std::clamp is undefined when the upper bound is below the lower one, so the bound is raised
  // first and the minimum wins: with min 50 and max 30 the result is 50.
  constexpr double constrainWidth(double w) const { return std::clamp(w, minWidth, std::max(minWidth, maxWidth)); }
  constexpr double constrainHeight(double h) const { return std::clamp(h, minHeight, std::max(minHeight, maxHeight)); }
  constexpr Size constrain(Size s) const { return {constrainWidth(s.width), constrainHeight(s.height)}; }
  // The largest size that fits; unbounded sides fall back to the smallest.
  constexpr Size biggest() const {
    return {hasBoundedWidth() ? maxWidth : minWidth, hasBoundedHeight() ? maxHeight : minHeight};
  }
  constexpr Size smallest() const { return {minWidth, minHeight}; }

  constexpr BoxConstraints deflate(const EdgeInsets& e) const {
    // Stops at zero, since insets may exceed the space. With 16 on both sides a maximum width of
    // 300 becomes 268, and a minimum of 10 becomes 0.
    auto sub = [](double v, double d) { return std::max(0.0, v - d); };
    return {sub(minWidth, e.horizontal()), sub(maxWidth, e.horizontal()), sub(minHeight, e.vertical()),
            sub(maxHeight, e.vertical())};
  }
  // Constraints within these that ask for the given width and/or height (when given).
  constexpr BoxConstraints tighten(double width, double height) const {
    BoxConstraints c = *this;
    // NaN means "not given" and leaves that side as it was. A given value is clamped before both
    // limits take it: asking for 300 within 0 to 200 yields a tight 200.
    if (!std::isnan(width)) c.minWidth = c.maxWidth = constrainWidth(width);
    if (!std::isnan(height)) c.minHeight = c.maxHeight = constrainHeight(height);
    return c;
  }
  constexpr bool operator==(const BoxConstraints&) const = default;
};

// A point in a box: -1 is the left/top edge, 0 the centre, 1 the right/bottom edge.
struct Alignment {
  double x = 0, y = 0;
  static constexpr Alignment topLeft() { return {-1, -1}; }
  static constexpr Alignment topCenter() { return {0, -1}; }
  static constexpr Alignment topRight() { return {1, -1}; }
  static constexpr Alignment centerLeft() { return {-1, 0}; }
  static constexpr Alignment center() { return {0, 0}; }
  static constexpr Alignment centerRight() { return {1, 0}; }
  static constexpr Alignment bottomLeft() { return {-1, 1}; }
  static constexpr Alignment bottomCenter() { return {0, 1}; }
  static constexpr Alignment bottomRight() { return {1, 1}; }
  // Where a child of `inner` size sits inside `outer`.
  constexpr Offset inscribe(Size outer, Size inner) const {
    // Maps -1..1 to a share of 0..1 of the free space. For outer width 100 and inner width 40, x =
    // 0 gives 30 and x = 1 gives 60. An inner box that is too large gets a negative offset:
    // centring 140 in 100 gives -20.
    return {(outer.width - inner.width) * (x + 1) / 2, (outer.height - inner.height) * (y + 1) / 2};
  }
  constexpr bool operator==(const Alignment&) const = default;
};

enum class Axis { horizontal, vertical };

// GoogleTest prints values through operator<<, so a failed comparison shows text such as "Size(300
// x 600)" instead of raw bytes.
inline std::ostream& operator<<(std::ostream& os, Offset o) { return os << "Offset(" << o.dx << ", " << o.dy << ")"; }
inline std::ostream& operator<<(std::ostream& os, Size s) { return os << "Size(" << s.width << " x " << s.height << ")"; }
inline std::ostream& operator<<(std::ostream& os, const Rect& r) {
  return os << "Rect(" << r.left << ", " << r.top << ", " << r.width << " x " << r.height << ")";
}

}  // namespace plannora::ui
