#pragma once
// PdfDocument: a small PDF 1.4 writer for text pages (Helvetica, A4 portrait), enough for the
// schedule export. Lines are laid out top-down; a page that is full starts the next one.
// Texts are written as WinAnsi strings: characters outside Latin-1 become "?".
// Lifetime: a value; build it, then bytes(). Threading: none of its own.
#include <string>
#include <vector>

namespace plannora {

class PdfDocument {
 public:
  enum class Style { Title, Heading, Body };

  void addLine(const std::string& utf8Text, Style style = Style::Body);
  void addGap(double points);
  std::string bytes() const;  // the whole file, "%PDF-1.4" .. "%%EOF"

 private:
  struct Line {
    std::string text;  // already escaped for a PDF string
    Style style;
    double y;
  };
  std::vector<std::vector<Line>> pages_;
  double y_ = 0;  // next baseline on the current page; 0 = no page yet
};

}  // namespace plannora
