/*
 * Encodes text with libqrencode into a square matrix of dark and light modules, draws that as an
 * SVG and places it in an img node as a base64 data URL. When encoding fails the image gets no src
 * but keeps its size, alt text and data property.
 */
#include "platform/ui/qr_code.h"

#include <qrencode.h>

#include <memory>

#include "platform/ui/css.h"

namespace plannora::ui {

namespace {

QRecLevel levelOf(QrErrorCorrection level) {
  switch (level) {
    case QrErrorCorrection::low: return QR_ECLEVEL_L;
    case QrErrorCorrection::medium: return QR_ECLEVEL_M;
    case QrErrorCorrection::quartile: return QR_ECLEVEL_Q;
    case QrErrorCorrection::high: return QR_ECLEVEL_H;
  }
  return QR_ECLEVEL_M;
}

std::string base64(std::string_view bytes) {
  static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  // Each started group of three bytes takes four characters, so 4 bytes reserve 8.
  out.reserve((bytes.size() + 2) / 3 * 4);
  std::size_t i = 0;
  for (; i + 2 < bytes.size(); i += 3) {
    // Without the unsigned casts a byte above 127 could be negative and set bits outside its own
    // eight.
    const unsigned n = (static_cast<unsigned char>(bytes[i]) << 16) | (static_cast<unsigned char>(bytes[i + 1]) << 8) |
                       static_cast<unsigned char>(bytes[i + 2]);
    for (int shift : {18, 12, 6, 0}) out += kAlphabet[(n >> shift) & 63];
  }
  // One or two bytes are left over: "M" becomes TQ== and "Ma" becomes TWE=.
  if (i < bytes.size()) {
    unsigned n = static_cast<unsigned char>(bytes[i]) << 16;
    if (i + 1 < bytes.size()) n |= static_cast<unsigned char>(bytes[i + 1]) << 8;
    out += kAlphabet[(n >> 18) & 63];
    out += kAlphabet[(n >> 12) & 63];
    out += i + 1 < bytes.size() ? kAlphabet[(n >> 6) & 63] : '=';
    out += '=';
  }
  return out;
}

}  // namespace

std::optional<QrMatrix> QrMatrix::encode(std::string_view text, QrErrorCorrection level) {
  if (text.empty()) return std::nullopt;
  // 8-bit mode keeps every byte as given (URLs with lower case, UTF-8 names).
  std::unique_ptr<QRcode, decltype(&QRcode_free)> code(
      QRcode_encodeData(static_cast<int>(text.size()), reinterpret_cast<const unsigned char*>(text.data()), 0,
                        levelOf(level)),
      &QRcode_free);
  // The library returns null when, among other failures, the bytes do not fit the largest symbol
  // at this level.
  if (!code) return std::nullopt;
  QrMatrix m;
  m.width = code->width;
  m.dark.resize(static_cast<std::size_t>(m.width * m.width));
  // The lowest bit of a module's byte is its colour; the others tell its role in the symbol.
  for (std::size_t i = 0; i < m.dark.size(); ++i) m.dark[i] = (code->data[i] & 1) != 0;
  return m;
}

std::string QrMatrix::svg(Color foreground, Color background, int quietZone) const {
  // One SVG unit is one module: width 21 with a quiet zone of 4 gives a side of 29.
  const int side = width + 2 * quietZone;
  std::string path;
  for (int y = 0; y < width; ++y) {
    for (int x = 0; x < width;) {
      if (!isDark(x, y)) {
        ++x;
        continue;
      }
      // One rectangle per run of dark modules in a row keeps the path short.
      int run = 1;
      while (x + run < width && isDark(x + run, y)) ++run;
      // A run of 7 at the top left with a quiet zone of 4 gives M4 4h7v1h-7z.
      path += "M" + std::to_string(x + quietZone) + " " + std::to_string(y + quietZone) + "h" + std::to_string(run) +
              "v1h-" + std::to_string(run) + "z";
      x += run;
    }
  }
  const std::string s = std::to_string(side);
  return "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 " + s + " " + s + "' shape-rendering='crispEdges'>" +
         "<rect width='" + s + "' height='" + s + "' fill='" + background.css() + "'/>" + "<path fill='" +
         foreground.css() + "' d='" + path + "'/></svg>";
}

void QrCode::describe(NodeDescription& d) const {
  d.tag = "img";
  if (auto matrix = QrMatrix::encode(data, errorCorrection))
    d.attr("src", "data:image/svg+xml;base64," + base64(matrix->svg(color, backgroundColor)));
  d.css("width", css::px(size));
  d.css("height", css::px(size));
  // Keeps a crowded flex row from squeezing the code out of square.
  d.css("flex-shrink", "0");
  d.css("image-rendering", "pixelated");
  d.attr("alt", semanticLabel.empty() ? "QR code" : semanticLabel);
  d.prop("data", data);
}

Size QrCode::performLayout(RenderElement&, const BoxConstraints& c) const { return c.constrain({size, size}); }

}  // namespace plannora::ui
