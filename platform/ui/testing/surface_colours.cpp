/*
 * Finds the filled box a widget sits on and measures how far one colour stands out from another.
 * The search reads the decorations of ancestor widgets, not painted pixels. The ratio flattens the
 * foreground over the background, turns both into luminance and compares the two.
 */
#include "platform/ui/testing/surface_colours.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/container.h"
#include "platform/ui/testing/finder.h"

namespace plannora::ui {

namespace {

double contrastLinearChannel(int channel) {
  // Undoes the sRGB curve: 10/255 = 0.039 takes the linear branch, 11/255 = 0.043 already the
  // power branch.
  const double c = channel / 255.0;
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double contrastLuminance(Color c) {
  return 0.2126 * contrastLinearChannel(c.red()) + 0.7152 * contrastLinearChannel(c.green()) + 0.0722 * contrastLinearChannel(c.blue());
}

// `top` laid over an opaque `bottom`.
Color contrastComposite(Color top, Color bottom) {
  const double a = top.opacity();
  auto mix = [a](int t, int b) { return static_cast<int>(std::lround(t * a + b * (1 - a))); };
  return Color::fromARGB(255, mix(top.red(), bottom.red()), mix(top.green(), bottom.green()),
                         mix(top.blue(), bottom.blue()));
}

}  // namespace

std::optional<Color> opaqueSurfaceBehind(WidgetTester& tester, const Finder& f) {
  const Finder filledBoxes = find::byWidgetPredicate("an opaque box", [](const Widget& w) {
    const Container* box = w.as<Container>();
    if (!box) return false;
    const std::optional<Color> colour = box->effectiveDecoration().color;
    return colour && colour->alpha() == 255;
  });
  // Returns on its first pass, so the result relies on the finder listing ancestors nearest first.
  for (Element* box : tester.findAll(find::ancestor(f.first(), filledBoxes)))
    return box->widget().as<Container>()->effectiveDecoration().color;
  return std::nullopt;
}

double contrastRatio(Color foreground, Color background) {
  const Color bg = background.withAlpha(255);
  const double a = contrastLuminance(contrastComposite(foreground, bg));
  const double b = contrastLuminance(bg);
  // Max over min makes the order of the colours irrelevant; black on white gives 1.05 / 0.05 = 21.
  return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

}  // namespace plannora::ui
