// Reading back what a text is drawn on, and how well it stands out from it, in a widget test.
//
//   const Color surface = opaqueSurfaceBehind(tester, find::text("Session Expired"));
//   EXPECT_GE(contrastRatio(tester.textStyle(find::text("Session Expired")).color.value(), surface), 4.5);
//
// Threading: the test's thread (the UI loop).
#pragma once

#include <optional>

#include "platform/ui/color.h"
#include "platform/ui/testing/widget_tester.h"

namespace plannora::ui {

// The colour of the nearest opaque box behind the first widget `f` matches: the closest
// Container above it whose decoration (or colour) is filled without transparency. None when
// nothing above it is filled (the page's own background shows).
std::optional<Color> opaqueSurfaceBehind(WidgetTester& tester, const Finder& f);

// The contrast ratio of two colours as accessibility guidelines define it, from 1 (the same
// colour) to 21 (black on white). A translucent foreground is first laid over the background.
double contrastRatio(Color foreground, Color background);

}  // namespace plannora::ui
