#pragma once
// Colour maths: the perceptual (CIE76) distance between two colours and the pick of the
// candidate colour farthest from a set of colours already in use.
#include <optional>
#include <vector>

#include "lib/model/core/color.h"

namespace plannora {

struct LabColor {
  double l = 0, a = 0, b = 0;
};

// CIE L*a*b* (D65) of an sRGB colour; alpha is ignored.
LabColor toLab(ArgbColor color);
// The Euclidean distance of the two colours in CIE L*a*b*.
double perceptualColorDistance(ArgbColor a, ArgbColor b);
// The candidate whose smallest distance to the existing colours is largest (the earliest wins
// a tie); none when either list is empty.
std::optional<ArgbColor> mostDistinctColor(const std::vector<ArgbColor>& candidates, const std::vector<ArgbColor>& existing);

}  // namespace plannora
