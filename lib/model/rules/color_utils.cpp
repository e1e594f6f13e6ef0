/*
 * Converts colours to and from text and measures how different two colours look. Distances run
 * from sRGB channels through linear light and XYZ to L*a*b*, where mostDistinctColor compares
 * candidates with the colours in use.
 */
#include "lib/model/rules/color_utils.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

#include "lib/model/rules/utils.h"

namespace plannora {

ArgbColor Utils::hexToColor(std::string_view text) {
  if (text.empty()) return ArgbColor{0xFF0F116C};
  std::string s;
  s.reserve(text.size() + 8);
  for (char c : text) {
    // Expands to an opaque prefix: "#3A4A63" becomes 0xFF3A4A63. With eight digits, "#803A4A63"
    // becomes 0xFF803A4A63, and keeping the low 32 bits leaves 0x803A4A63.
    if (c == '#') {
      s += "0xFF";
    } else {
      s.push_back(c);
    }
  }
  // Read as an arbitrary-size integer and keep its low 32 bits; a sign is allowed once.
  std::string_view v = s;
  while (!v.empty() && std::isspace(static_cast<unsigned char>(v.front()))) v.remove_prefix(1);
  while (!v.empty() && std::isspace(static_cast<unsigned char>(v.back()))) v.remove_suffix(1);
  bool negative = false;
  if (!v.empty() && (v.front() == '-' || v.front() == '+')) {
    negative = v.front() == '-';
    v.remove_prefix(1);
  }
  int base = 10;
  // Without a "#" or "0x" the text is read as decimal, so "3A4A63" fails at the A and gives 0.
  if (v.size() > 2 && v[0] == '0' && (v[1] == 'x' || v[1] == 'X')) {
    base = 16;
    v.remove_prefix(2);
  }
  if (v.empty()) return ArgbColor{0};
  std::uint32_t low = 0;
  for (char c : v) {
    int digit = 0;
    if (c >= '0' && c <= '9') {
      digit = c - '0';
    } else if (base == 16 && c >= 'a' && c <= 'f') {
      digit = c - 'a' + 10;
    } else if (base == 16 && c >= 'A' && c <= 'F') {
      digit = c - 'A' + 10;
    } else {
      return ArgbColor{0};
    }
    // Unsigned arithmetic wraps modulo 2^32, which drops the higher digits without overflow
    // trouble.
    low = low * static_cast<std::uint32_t>(base) + static_cast<std::uint32_t>(digit);
  }
  return ArgbColor{negative ? static_cast<std::uint32_t>(0u - low) : low};
}

std::string Utils::colorToHex(ArgbColor color) {
  char buf[16];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, color.value, 16);
  std::string hex(buf, end);
  for (auto& c : hex) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  // to_chars writes no leading zeros, so 0x00000A0B yields "A0B" and is padded to "000A0B".
  if (hex.size() < 6) hex.insert(0, 6 - hex.size(), '0');
  return "#" + hex;
}

namespace {
// Undoes the sRGB transfer curve, because the matrix in toLab holds only for linear light.
double linearise(int channel) {
  const double c = channel / 255.0;
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// The straight piece replaces the cube root near zero, where that becomes too steep. For black,
// f(0) is 16/116, which makes L exactly 116 * 16/116 - 16 = 0.
double f(double t) { return t > 0.008856 ? std::cbrt(t) : 7.787 * t + 16.0 / 116.0; }
}  // namespace

LabColor toLab(ArgbColor color) {
  const double r = linearise(color.red()), g = linearise(color.green()), b = linearise(color.blue());
  // Dividing by the white point brings white to about 1 on all three axes, hence L near 100 and a
  // and b near 0.
  const double x = (0.4124564 * r + 0.3575761 * g + 0.1804375 * b) / 0.95047;
  const double y = (0.2126729 * r + 0.7151522 * g + 0.072175 * b) / 1.0;
  const double z = (0.0193339 * r + 0.119192 * g + 0.9503041 * b) / 1.08883;
  return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}

double perceptualColorDistance(ArgbColor a, ArgbColor b) {
  const auto la = toLab(a), lb = toLab(b);
  return std::sqrt((la.l - lb.l) * (la.l - lb.l) + (la.a - lb.a) * (la.a - lb.a) + (la.b - lb.b) * (la.b - lb.b));
}

std::optional<ArgbColor> mostDistinctColor(const std::vector<ArgbColor>& candidates, const std::vector<ArgbColor>& existing) {
  if (candidates.empty() || existing.empty()) return std::nullopt;
  std::optional<ArgbColor> best;
  // Lies below any real distance, so the first candidate is taken even if it scores 0. The strict
  // comparison then keeps the earlier one on a tie.
  double bestScore = -1;
  for (const auto& candidate : candidates) {
    double score = std::numeric_limits<double>::infinity();
    for (const auto& taken : existing) score = std::min(score, perceptualColorDistance(candidate, taken));
    if (score > bestScore) {
      bestScore = score;
      best = candidate;
    }
  }
  return best;
}

}  // namespace plannora
