/*
 * Builds a text-only PDF in memory, without a PDF library. addLine and addGap move a writing
 * position, y_, down the page, and addLine opens a new page when the next line would not fit. Text
 * is escaped when it is added, so bytes() can copy it straight into the page contents. bytes()
 * changes nothing in the document and may be called again after more lines.
 */
#include "backend/pdf_document.h"

#include <cstdio>

namespace plannora {

namespace {

constexpr double kPageWidth = 595, kPageHeight = 842, kMargin = 56;

double sizeOf(PdfDocument::Style style) {
  switch (style) {
    case PdfDocument::Style::Title: return 18;
    case PdfDocument::Style::Heading: return 12;
    case PdfDocument::Style::Body: return 10;
  }
  // Reached only by a value outside the enum, which is set like body text.
  return 10;
}

// UTF-8 to a WinAnsi PDF string body: Latin-1 kept, other characters "?", and the three
// characters that are special inside (...) escaped.
std::string escape(const std::string& utf8) {
  std::string out;
  for (std::size_t i = 0; i < utf8.size();) {
    const unsigned char c = static_cast<unsigned char>(utf8[i]);
    unsigned code = c;
    std::size_t length = 1;
    // "é" arrives as C3 A9 and becomes (3 << 6) | 0x29 = E9, its Latin-1 code. A lead byte at the
    // very end of the text has no partner and falls through to "?".
    if (c >= 0xC0 && c < 0xE0 && i + 1 < utf8.size()) {
      code = ((c & 0x1Fu) << 6) | (static_cast<unsigned char>(utf8[i + 1]) & 0x3Fu);
      length = 2;
    } else if (c >= 0xE0) {
      // The whole sequence is skipped at once, so the three bytes of "€" give one "?" and not
      // three.
      length = c < 0xF0 ? 3 : 4;
      code = 0x110000;  // outside Latin-1
    } else if (c >= 0x80) {
      code = 0x110000;
    }
    i += length;
    if (code == '(' || code == ')' || code == '\\') {
      out += '\\';
      out += static_cast<char>(code);
    } else if (code < 0x20) {
      // Line breaks and tabs become spaces, which keeps each Line on one printed line.
      out += ' ';
    } else if (code < 0x100 && !(code >= 0x7F && code < 0xA0)) {
      out += static_cast<char>(code);
    } else {
      out += '?';
    }
  }
  return out;
}

std::string number(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.1f", v);
  return buf;
}

}  // namespace

void PdfDocument::addLine(const std::string& utf8Text, Style style) {
  const double size = sizeOf(style);
  const double lead = size * 1.5;
  // y_ is 0 until the first line opens a page. A body line takes 10 * 1.5 = 15 points and must not
  // end below the bottom margin.
  if (y_ == 0 || y_ - lead < kMargin) {
    pages_.emplace_back();
    // PDF counts heights from the bottom edge, so a page starts at 842 - 56 = 786 and y_ falls
    // from there.
    y_ = kPageHeight - kMargin;
  }
  y_ -= lead;
  // Cut to 200 bytes before escaping, so the cut cannot part a backslash from its character; a
  // split UTF-8 character turns into "?".
  pages_.back().push_back(Line{escape(utf8Text.substr(0, 200)), style, y_});
}

void PdfDocument::addGap(double points) {
  // A gap before the first line is ignored, and a gap never opens a page itself; the next addLine
  // does.
  if (y_ != 0) y_ -= points;
}

std::string PdfDocument::bytes() const {
  std::vector<std::vector<Line>> pages = pages_;
  // A document without lines still gets one blank page.
  if (pages.empty()) pages.emplace_back();
  // Objects: 1 catalog, 2 page tree, 3 regular font, 4 bold font, then per page: page, content.
  std::vector<std::string> objects(4);
  std::string kids;
  for (std::size_t p = 0; p < pages.size(); ++p) {
    // Relies on the order of the two push_back calls below: page 0 is object 5 with content 6,
    // page 1 is object 7 with content 8.
    const std::size_t pageObject = 5 + 2 * p;
    kids += std::to_string(pageObject) + " 0 R ";
    std::string stream;
    for (const Line& line : pages[p]) {
      const bool bold = line.style != Style::Body;
      stream += "BT /" + std::string(bold ? "F2 " : "F1 ") + number(sizeOf(line.style)) + " Tf " + number(kMargin) +
                " " + number(line.y) + " Td (" + line.text + ") Tj ET\n";
    }
    objects.push_back("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 " + number(kPageWidth) + " " +
                      number(kPageHeight) + "] /Resources << /Font << /F1 3 0 R /F2 4 0 R >> >> /Contents " +
                      std::to_string(pageObject + 1) + " 0 R >>");
    objects.push_back("<< /Length " + std::to_string(stream.size()) + " >>\nstream\n" + stream + "endstream");
  }
  // The first four places were reserved up front; the page tree can be written only now that the
  // kids are known.
  objects[0] = "<< /Type /Catalog /Pages 2 0 R >>";
  objects[1] = "<< /Type /Pages /Kids [" + kids + "] /Count " + std::to_string(pages.size()) + " >>";
  objects[2] = "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>";
  objects[3] = "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica-Bold /Encoding /WinAnsiEncoding >>";

  std::string out = "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n";
  std::vector<std::size_t> offsets;
  for (std::size_t i = 0; i < objects.size(); ++i) {
    // The offset is taken before the object is appended, since the xref table must point at its
    // first byte.
    offsets.push_back(out.size());
    out += std::to_string(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
  }
  const std::size_t xref = out.size();
  out += "xref\n0 " + std::to_string(objects.size() + 1) + "\n0000000000 65535 f \n";
  for (std::size_t offset : offsets) {
    char entry[24];
    // An xref entry must be exactly 20 bytes, line end included, hence the padded digits and the
    // space before the newline.
    std::snprintf(entry, sizeof entry, "%010zu 00000 n \n", offset);
    out += entry;
  }
  out += "trailer\n<< /Size " + std::to_string(objects.size() + 1) + " /Root 1 0 R >>\nstartxref\n" +
         std::to_string(xref) + "\n%%EOF\n";
  return out;
}

}  // namespace plannora
