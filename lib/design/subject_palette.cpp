/*
 * Picks palette colours for subjects and turns stored colour texts into the colours to draw.
 * Picking works either by elimination against the colours in use or by hashing a key, and both
 * return a palette text. Drawing parses the stored text, and for the dark theme looks for a
 * hand-set pair first and computes a lighter colour only when there is none. Texts are upper-cased
 * before comparing, so the case in which a colour was stored does not matter.
 */
#include "lib/design/subject_palette.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <map>
#include <set>

#include "lib/model/rules/utils.h"

namespace plannora {

namespace {

// The lambda takes unsigned char because std::toupper is undefined for negative values, which a
// plain char can hold for bytes above 0x7F.
std::string upper(std::string_view text) {
  std::string out(text);
  std::ranges::transform(out, out.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return out;
}

ui::Color toUi(ArgbColor c) { return ui::Color{c.value}; }

// Light colour to the colour drawn for it in the dark theme; an empty pair means "lighten".
const std::map<std::string, std::string>& knownDarkPairs() {
  // Built once on first use; initialising a local static is thread-safe in C++, and the map is
  // only read afterwards.
  static const std::map<std::string, std::string> pairs = [] {
    const std::pair<const char*, const char*> table[] = {
        {"#FF7A59", "#FF9B80"}, {"#23B27E", "#55CC9F"}, {"#4A7BF7", "#82A4FF"}, {"#14B8A6", "#4AD3C2"},
        {"#C062D6", "#D68DE6"}, {"#EC5FA3", "#F58BBE"}, {"#FF5A7A", ""},        {"#5C6BC0", ""},
        {"#0EA5B7", ""},        {"#8A6FE0", ""},        {"#2196F3", ""},        {"#78909C", ""},
    };
    std::map<std::string, std::string> built;
    // Keys are stored upper-cased because lookups upper-case the stored colour.
    for (const auto& [light, dark] : table) built.emplace(upper(light), dark);
    // The fixed colour of holidays, which is not a palette colour.
    built.emplace("#3A4A63", "#8FA3C2");
    return built;
  }();
  return pairs;
}

// UTF-16 code units of UTF-8 text (invalid bytes count as one unit each).
std::vector<std::uint16_t> utf16Units(std::string_view text) {
  std::vector<std::uint16_t> units;
  for (std::size_t i = 0; i < text.size();) {
    const auto b = static_cast<unsigned char>(text[i]);
    std::uint32_t cp = b;
    // The lead byte tells how many continuation bytes follow; a sequence cut off by the end of the
    // text falls back to a single unit.
    int extra = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : 0;
    if (extra > 0 && i + static_cast<std::size_t>(extra) < text.size()) {
      // Keeps the lead byte's payload bits. For "é" (C3 A9), 0xC3 & 0x1F is 3, and 3 * 64 + 0x29
      // gives 233.
      cp = b & (0x3F >> extra);
      for (int k = 1; k <= extra; ++k) cp = (cp << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
    } else {
      extra = 0;
    }
    i += static_cast<std::size_t>(extra) + 1;
    // Code points beyond 16 bits become a surrogate pair: U+1F600 leaves 0xF600, giving 0xD83D and
    // 0xDE00.
    if (cp >= 0x10000) {
      cp -= 0x10000;
      units.push_back(static_cast<std::uint16_t>(0xD800 + (cp >> 10)));
      units.push_back(static_cast<std::uint16_t>(0xDC00 + (cp & 0x3FF)));
    } else {
      units.push_back(static_cast<std::uint16_t>(cp));
    }
  }
  return units;
}

}  // namespace

std::string nextSubjectColour(const std::vector<std::string>& usedColours) {
  std::set<std::string> used;
  for (const std::string& c : usedColours) used.insert(upper(c));
  for (std::string_view colour : kSubjectPalette) {
    if (!used.contains(upper(colour))) return std::string(colour);
  }
  // The list's size counts repeats, unlike the set's.
  return std::string(kSubjectPalette[usedColours.size() % kSubjectPalette.size()]);
}

std::string stableSubjectColour(std::string_view key) {
  std::uint64_t h = 0;
  // The mask keeps h below 2^31, so the multiplication cannot overflow 64 bits. Changing this
  // formula or the palette order would change the colours existing keys get.
  for (std::uint16_t unit : utf16Units(key)) h = (h * 31 + unit) & 0x7FFFFFFF;
  return std::string(kSubjectPalette[h % kSubjectPalette.size()]);
}

bool isPaletteColour(std::string_view colour) {
  const std::string wanted = upper(colour);
  return std::ranges::any_of(kSubjectPalette, [&](std::string_view c) { return upper(c) == wanted; });
}

ui::Color resolveSubjectColourForBrightness(std::string_view storedColour, ui::Brightness brightness) {
  const ui::Color stored = toUi(Utils::hexToColor(storedColour));
  if (brightness == ui::Brightness::light) return stored;
  const auto& pairs = knownDarkPairs();
  auto it = pairs.find(upper(storedColour));
  // An empty pair is treated like a missing one and falls through to the computed lift.
  if (it != pairs.end() && !it->second.empty()) return toUi(Utils::hexToColor(it->second));
  return liftLightnessForDark(stored);
}

ui::Color liftLightnessForDark(ui::Color colour) {
  // To hue, saturation and lightness (each 0..1; hue in degrees).
  const double r = colour.red() / 255.0, g = colour.green() / 255.0, b = colour.blue() / 255.0;
  const double maxC = std::max({r, g, b}), minC = std::min({r, g, b});
  const double delta = maxC - minC;
  double hue = 0;
  if (delta > 0) {
    // Adding 6 before the modulo keeps the hue from going negative when blue exceeds green.
    if (maxC == r) hue = 60 * std::fmod((g - b) / delta + 6, 6);
    else if (maxC == g) hue = 60 * ((b - r) / delta + 2);
    else hue = 60 * ((r - g) / delta + 4);
  }
  double lightness = (maxC + minC) / 2;
  // A grey (black and white included) has no saturation; dividing 0 by 0 here would turn
  // black into a dark red once lifted.
  const double saturation = delta == 0 || lightness == 1.0
                                ? 0.0
                                : std::clamp(delta / (1.0 - std::abs(2 * lightness - 1)), 0.0, 1.0);

  // For #2196F3 lightness goes from about 0.541 to 0.681, and the result is #65B6F7.
  lightness = std::clamp(lightness + 0.14, 0.0, 1.0);

  // And back.
  const double chroma = (1 - std::abs(2 * lightness - 1)) * saturation;
  const double secondary = chroma * (1 - std::abs(std::fmod(hue / 60, 2) - 1));
  const double match = lightness - chroma / 2;
  double rr = 0, gg = 0, bb = 0;
  if (hue < 60) rr = chroma, gg = secondary;
  else if (hue < 120) rr = secondary, gg = chroma;
  else if (hue < 180) gg = chroma, bb = secondary;
  else if (hue < 240) gg = secondary, bb = chroma;
  else if (hue < 300) rr = secondary, bb = chroma;
  else rr = chroma, bb = secondary;
  // Adding match shifts all three channels equally, which brings the lightness to its target.
  auto channel = [&](double v) { return static_cast<int>(std::lround((v + match) * 255)); };
  return ui::Color::fromARGB(colour.alpha(), channel(rr), channel(gg), channel(bb));
}

}  // namespace plannora
