/*
 * Turns decoration values into CSS text. appendCss adds one declaration for each part that is set
 * to the caller's list and leaves what is already there, handing gradients to gradientCss and
 * corners to BorderRadius::css. Both gradient kinds share one helper that writes their colour
 * stops.
 */
#include "platform/ui/box_decoration.h"

#include <cmath>
#include <numbers>

#include "platform/ui/css.h"

namespace plannora::ui {

std::string BorderRadius::css() const {
  // Four equal corners shrink to a single length. Otherwise the order is top left, top right,
  // bottom right, bottom left, which is how CSS reads border-radius.
  if (topLeft == topRight && topLeft == bottomRight && topLeft == bottomLeft) return css::px(topLeft.x);
  auto r = [](Radius v) { return css::px(v.x); };
  return r(topLeft) + " " + r(topRight) + " " + r(bottomRight) + " " + r(bottomLeft);
}

namespace {

// Each entry starts with a comma because it follows the gradient's angle argument. The scale turns
// a fraction into the unit: 0.5 gives 50% with scale 100.
std::string colorStops(const std::vector<Color>& colors, const std::vector<double>& stops, double scale,
                       const char* unit) {
  std::string out;
  for (std::size_t i = 0; i < colors.size(); ++i) {
    out += ", " + colors[i].css();
    // A colour without its own stop takes its even share: three colours land at 0, 0.5 and 1. A
    // lone colour sits at 0, which avoids dividing by zero.
    double at = i < stops.size() ? stops[i]
                                 : (colors.size() > 1 ? static_cast<double>(i) / static_cast<double>(colors.size() - 1) : 0);
    out += " " + css::num(at * scale) + unit;
  }
  return out;
}

}  // namespace

std::string gradientCss(const Gradient& g) {
  if (const auto* l = std::get_if<LinearGradient>(&g)) {
    // Only the direction counts, not the distance. Left to right has dy = 0 and gives 90 degrees.
    double dx = l->end.x - l->begin.x, dy = l->end.y - l->begin.y;
    // CSS angles run clockwise from "to top".
    double deg = std::atan2(dx, -dy) * 180 / std::numbers::pi;
    return "linear-gradient(" + css::num(deg) + "deg" + colorStops(l->colors, l->stops, 100, "%") + ")";
  }
  const auto& s = std::get<SweepGradient>(g);
  // CSS conic gradients start at the top, so an angle of 0 pointing right needs 90 degrees added.
  double from = s.startAngle * 180 / std::numbers::pi + 90;
  // Stops are measured from the start angle, so they scale by the sweep: 0.25 of a full turn is
  // 90deg.
  double span = (s.endAngle - s.startAngle) * 180 / std::numbers::pi;
  return "conic-gradient(from " + css::num(from) + "deg at " + css::num((s.center.x + 1) * 50) + "% " +
         css::num((s.center.y + 1) * 50) + "%" + colorStops(s.colors, s.stops, span, "deg") + ")";
}

void BoxDecoration::appendCss(std::vector<std::pair<std::string, std::string>>& out) const {
  if (color) out.emplace_back("background-color", color->css());
  if (gradient) out.emplace_back("background-image", gradientCss(*gradient));
  if (border) {
    auto side = [](const BorderSide& s) {
      if (s.none) return std::string("none");
      std::string v = css::px(s.width);
      v += " solid ";
      v += s.color.css();
      return v;
    };
    const Border& b = *border;
    if (b.top == b.right && b.top == b.bottom && b.top == b.left) {
      out.emplace_back("border", side(b.top));
    } else {
      out.emplace_back("border-top", side(b.top));
      out.emplace_back("border-right", side(b.right));
      out.emplace_back("border-bottom", side(b.bottom));
      out.emplace_back("border-left", side(b.left));
    }
  }
  // A circle takes precedence over any borderRadius.
  if (shape == BoxShape::circle) out.emplace_back("border-radius", "50%");
  else if (borderRadius) out.emplace_back("border-radius", borderRadius->css());
  if (!boxShadow.empty()) {
    std::string v;
    // CSS paints the first shadow in the list on top, so the vector's order matters.
    for (const auto& s : boxShadow) {
      if (!v.empty()) v += ", ";
      v += css::px(s.offset.dx) + " " + css::px(s.offset.dy) + " " + css::px(s.blurRadius) + " " +
           css::px(s.spreadRadius) + " " + s.color.css();
    }
    out.emplace_back("box-shadow", v);
  }
}

}  // namespace plannora::ui
