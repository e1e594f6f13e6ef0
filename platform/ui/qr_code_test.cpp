// The QR code reads back: the drawn modules, rasterised the way a camera would see them, are
// decoded with zbar into the very text they were made from.
#include "platform/ui/qr_code.h"

#include <gtest/gtest.h>
#include <zbar.h>

#include <string>
#include <vector>

namespace plannora::ui {
namespace qr_code_test {
namespace {

// The matrix as an 8-bit grey picture, `scale` pixels per module, with a 4-module quiet zone.
std::vector<unsigned char> raster(const QrMatrix& m, int scale, int* side) {
  const int quiet = 4;
  *side = (m.width + 2 * quiet) * scale;
  std::vector<unsigned char> pixels(static_cast<std::size_t>(*side * *side), 255);
  for (int y = 0; y < m.width; ++y)
    for (int x = 0; x < m.width; ++x)
      if (m.isDark(x, y))
        for (int dy = 0; dy < scale; ++dy)
          for (int dx = 0; dx < scale; ++dx)
            pixels[static_cast<std::size_t>(((y + quiet) * scale + dy) * *side + (x + quiet) * scale + dx)] = 0;
  return pixels;
}

std::vector<std::string> decode(const QrMatrix& m) {
  int side = 0;
  std::vector<unsigned char> pixels = raster(m, 4, &side);
  zbar::ImageScanner scanner;
  scanner.set_config(zbar::ZBAR_NONE, zbar::ZBAR_CFG_ENABLE, 0);
  scanner.set_config(zbar::ZBAR_QRCODE, zbar::ZBAR_CFG_ENABLE, 1);
  scanner.set_config(zbar::ZBAR_QRCODE, zbar::ZBAR_CFG_BINARY, 1);  // the bytes as encoded
  zbar::Image image(static_cast<unsigned>(side), static_cast<unsigned>(side), "Y800", pixels.data(), pixels.size());
  scanner.scan(image);
  std::vector<std::string> texts;
  for (auto symbol = image.symbol_begin(); symbol != image.symbol_end(); ++symbol) texts.push_back(symbol->get_data());
  image.set_data(nullptr, 0);
  return texts;
}

TEST(QrCode, TheMatrixDecodesBackToThePayload) {
  struct Case {
    const char* note;
    std::string text;
    QrErrorCorrection level;
  };
  const Case cases[] = {
      {"a join link", "https://plannora.app/join?type=parent_connect_code&token=K7Q2XM", QrErrorCorrection::high},
      {"an app link, low correction", "pnrprod://open?type=parent_connect_code&token=abc123", QrErrorCorrection::low},
      {"UTF-8 text", "Maya Ölçer · 7B", QrErrorCorrection::medium},
      {"a long payload", std::string(300, 'x') + "/end", QrErrorCorrection::quartile},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    auto matrix = QrMatrix::encode(c.text, c.level);
    ASSERT_TRUE(matrix);
    EXPECT_EQ(matrix->dark.size(), static_cast<std::size_t>(matrix->width * matrix->width));
    EXPECT_EQ(decode(*matrix), std::vector<std::string>{c.text});
  }
}

TEST(QrCode, NothingToEncodeOrTooMuchGivesNoMatrix) {
  EXPECT_FALSE(QrMatrix::encode("", QrErrorCorrection::high));
  EXPECT_FALSE(QrMatrix::encode(std::string(4000, 'x'), QrErrorCorrection::high));
}

TEST(QrCode, IsDrawnAsAScalableSvgOfTheModules) {
  auto matrix = QrMatrix::encode("hello", QrErrorCorrection::low);
  ASSERT_TRUE(matrix);
  const std::string svg = matrix->svg(Color(0xFF102030), Color(0xFFFFFFFF), 4);
  const std::string side = std::to_string(matrix->width + 8);
  EXPECT_NE(svg.find("viewBox='0 0 " + side + " " + side + "'"), std::string::npos);
  EXPECT_NE(svg.find("shape-rendering='crispEdges'"), std::string::npos);
  // The top-left finder pattern starts at the quiet zone's edge with a run of seven modules.
  EXPECT_NE(svg.find("M4 4h7v1h-7z"), std::string::npos);

  NodeDescription d;
  QrCode{.data = "hello", .size = 180, .semanticLabel = "Join code"}.describe(d);
  EXPECT_EQ(d.tag, "img");
  bool svgSource = false, label = false;
  for (const auto& [name, value] : d.attributes) {
    svgSource = svgSource || (name == "src" && value.starts_with("data:image/svg+xml;base64,"));
    label = label || (name == "alt" && value == "Join code");
  }
  EXPECT_TRUE(svgSource);
  EXPECT_TRUE(label);
}

}  // namespace
}  // namespace qr_code_test
}  // namespace plannora::ui
