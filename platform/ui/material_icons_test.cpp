// The icon table against the icon font the host serves: every icon the App draws is named in the
// table, and the font holds a glyph under that name at that code point.
#include "platform/ui/material_icons.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>

namespace plannora::ui {
namespace material_icons_test {
namespace {

namespace fs = std::filesystem;

// The served font's package: the font, and its style sheet naming each glyph's code point.
const fs::path kFontFile = "/usr/share/fonts/truetype/material-design-icons-iconfont/MaterialIcons-Regular.ttf";
const fs::path kNamesFile = "/usr/share/fonts-material-design-icons-iconfont/css/material-design-icons.css";

std::string readAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// Name -> code point, from the package's ".material-icons.NAME:before { content: "\XXXX"; }".
std::map<std::string, int> fontNames() {
  const std::string css = readAll(kNamesFile);
  const std::string prefix = ".material-icons.", content = "content: \"\\";
  std::map<std::string, int> names;
  for (auto at = css.find(prefix); at != std::string::npos; at = css.find(prefix, at + 1)) {
    const auto nameStart = at + prefix.size(), nameEnd = css.find(":before", nameStart);
    const auto block = css.find('{', nameStart), point = css.find(content, nameStart);
    if (nameEnd == std::string::npos || point == std::string::npos || nameEnd > block || block > point) continue;
    names.emplace(css.substr(nameStart, nameEnd - nameStart), std::stoi(css.substr(point + content.size(), 6), nullptr, 16));
  }
  return names;
}

std::uint32_t be(const std::string& b, std::size_t at, int bytes) {
  std::uint32_t v = 0;
  for (int i = 0; i < bytes; ++i) v = (v << 8) | static_cast<unsigned char>(b.at(at + i));
  return v;
}

// The code points the font's character map (its Unicode table of format 12) gives a glyph.
std::set<int> fontCodePoints() {
  const std::string ttf = readAll(kFontFile);
  std::set<int> points;
  const std::uint32_t tables = be(ttf, 4, 2);
  for (std::uint32_t i = 0; i < tables; ++i) {
    const std::size_t record = 12 + 16 * i;
    if (ttf.compare(record, 4, "cmap") != 0) continue;
    const std::size_t cmap = be(ttf, record + 8, 4);
    const std::uint32_t encodings = be(ttf, cmap + 2, 2);
    for (std::uint32_t e = 0; e < encodings; ++e) {
      const std::size_t sub = cmap + be(ttf, cmap + 4 + 8 * e + 4, 4);
      if (be(ttf, sub, 2) != 12) continue;
      const std::uint32_t groups = be(ttf, sub + 12, 4);
      for (std::uint32_t g = 0; g < groups; ++g) {
        const std::size_t at = sub + 16 + 12 * g;
        for (std::uint32_t c = be(ttf, at, 4); c <= be(ttf, at + 4, 4); ++c) points.insert(static_cast<int>(c));
      }
    }
  }
  return points;
}

TEST(MaterialIcons, EveryIconOfTheTableIsTheServedFontsGlyphOfThatName) {
  const auto names = fontNames();
  const auto points = fontCodePoints();
  ASSERT_GT(names.size(), 1000u) << "the font's names are read";
  ASSERT_GT(points.size(), 1000u) << "the font's character map is read";
  std::set<std::string> seen;
  for (const MaterialIconName& icon : materialIconTable()) {
    SCOPED_TRACE(std::string(icon.name));
    EXPECT_TRUE(seen.insert(std::string(icon.name)).second) << "named once";
    auto it = names.find(std::string(icon.name));
    ASSERT_NE(it, names.end()) << "the font has no icon of this name";
    EXPECT_EQ(icon.codePoint, it->second) << "the font draws another icon at this code point";
    EXPECT_TRUE(points.contains(icon.codePoint)) << "the font has no glyph there";
    EXPECT_EQ(materialIconName(icon.codePoint), icon.name);
  }
}

TEST(MaterialIcons, TheCheckMarksAreChecks) {
  const auto names = fontNames();
  const struct {
    int codePoint;
    const char* name;
  } cases[] = {{material_icons::kCheck, "check"},
               {material_icons::kCheckCircleOutline, "check_circle_outline"},
               {material_icons::kArrowForwardIos, "arrow_forward_ios"},
               {material_icons::kKeyboardArrowDown, "keyboard_arrow_down"}};
  for (const auto& c : cases) EXPECT_EQ(names.at(c.name), c.codePoint) << c.name;
}

// Code points written as numbers anywhere but the table: a glyph named by no one, which the
// font may draw as something else. Tests may name what they look for by number.
TEST(MaterialIcons, NoSourceNamesAnIconByNumber) {
  const std::regex number(R"((^|[^0-9A-Za-z_])(0[xX][eEfF][0-9a-fA-F]{3}|(5[7-9]|6[0-3])[0-9]{3})($|[^0-9A-Za-z_]))");
  const std::regex timeContext(R"(illisecond|Epoch|seconds|Duration)");
  std::vector<std::string> found;
  for (const char* folder : {"lib", "platform", "widgets"}) {
    for (const auto& entry : fs::recursive_directory_iterator(fs::path(PLANNORA_SOURCE_ROOT) / folder)) {
      const fs::path& p = entry.path();
      if (!entry.is_regular_file() || (p.extension() != ".cpp" && p.extension() != ".h")) continue;
      if (p.filename() == "material_icons.h" || p.stem().string().ends_with("_test")) continue;
      std::ifstream in(p);
      std::string line;
      for (int n = 1; std::getline(in, line); ++n) {
        // Hexadecimal, or decimal (which in that block starts with 5 or 6).
        if (line.find("0x") == std::string::npos && line.find("0X") == std::string::npos &&
            line.find_first_of("56") == std::string::npos)
          continue;
        for (auto it = std::sregex_iterator(line.begin(), line.end(), number); it != std::sregex_iterator(); ++it) {
          const std::string text = (*it)[2].str();
          const bool hex = text.starts_with("0x") || text.starts_with("0X");
          const long value = std::stol(text, nullptr, hex ? 16 : 10);
          if (value < 0xE000 || value > 0xF8FF) continue;  // the font's private-use block
          // Decimal numbers there are icons unless the line counts time.
          if (hex || !std::regex_search(line, timeContext)) found.push_back(p.string() + ":" + std::to_string(n) + ": " + line);
        }
      }
    }
  }
  EXPECT_TRUE(found.empty()) << [&] {
    std::string all;
    for (const auto& f : found) all += f + "\n";
    return all;
  }();
}

}  // namespace
}  // namespace material_icons_test
}  // namespace plannora::ui
