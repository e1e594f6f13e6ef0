// QrCode: a QR code of a text, encoded with libqrencode and drawn as one SVG picture of
// square modules, so it stays sharp at any size and in any zoom of the page.
// QrMatrix: the encoded modules themselves (what a scanner reads), for drawing and testing.
//
// Lifetime: plain values. Threading: QrMatrix any; QrCode UI loop only.
//
//   QrCode{.data = code.qrPayload, .size = 220, .semanticLabel = "Join code"}
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/color.h"
#include "platform/ui/render_element.h"

namespace plannora::ui {

// How much of the code may be covered or damaged and still read: 7, 15, 25 or 30 %.
enum class QrErrorCorrection { low, medium, quartile, high };

struct QrMatrix {
  int width = 0;           // modules per side, without the quiet zone
  std::vector<bool> dark;  // row by row, width * width

  // None when the text does not fit a QR code at that level (or libqrencode fails).
  static std::optional<QrMatrix> encode(std::string_view text, QrErrorCorrection level);
  bool isDark(int x, int y) const { return dark[static_cast<std::size_t>(y * width + x)]; }
  // An SVG of the modules with `quietZone` light modules around them: one path of unit
  // squares in a viewBox of modules, drawn crisp.
  std::string svg(Color foreground, Color background, int quietZone = 4) const;
};

struct QrCode {
  Key key;
  std::string data;
  double size = 200;  // the side of the drawn square, quiet zone included
  QrErrorCorrection errorCorrection = QrErrorCorrection::high;
  Color color{0xFF000000};
  Color backgroundColor{0xFFFFFFFF};
  std::string semanticLabel;
  HitRule hitRule() const { return HitRule::self; }
  void describe(NodeDescription& d) const;
  Size performLayout(RenderElement& self, const BoxConstraints& c) const;
};

}  // namespace plannora::ui
