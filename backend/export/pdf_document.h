#pragma once
// PdfDocument: a PDF drawn with Cairo, its text laid out by Pango, so any script shows as typed
// (fontconfig picks a font for each character from the fonts installed on the machine).
// Coordinates are points from the top-left corner of the page; every page has the same size.
// Lifetime: build it, draw page by page (newPage() before the first drawing), then finish()
// once. Threading: one document per thread at a time; text layout shares one font map, so
// documents are drawn one after another (the constructor takes a process-wide lock that the
// destructor releases).
//
//   PdfDocument pdf(kA4Landscape);
//   pdf.newPage();
//   pdf.text("Résumé 日本語", {36, 36, 300, 20}, {.size = 14, .bold = true});
//   std::string bytes = pdf.finish();
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

typedef struct _cairo cairo_t;
typedef struct _cairo_surface cairo_surface_t;
typedef struct _PangoLayout PangoLayout;

namespace plannora {

struct PageSize {
  double width, height;  // points
};
inline constexpr PageSize kA4Landscape{841.89, 595.28};

struct Rgb {
  double r = 0, g = 0, b = 0;
  // "#RRGGBB" (or "RRGGBB", "#AARRGGBB"); `fallback` for anything else.
  static Rgb fromHex(std::string_view hex, Rgb fallback);
  // The colour lightened towards white by `amount` (0 = as is, 1 = white).
  Rgb towardsWhite(double amount) const;
};

struct Box {
  double x, y, width, height;
};

struct TextStyle {
  enum class Align { Start, Centre, End };
  enum class Fit { Wrap, Ellipsis };  // Wrap breaks at word boundaries, Ellipsis keeps one line
  double size = 9;  // points
  bool bold = false;
  bool italic = false;
  Rgb colour{0.13, 0.13, 0.15};
  Align align = Align::Start;
  Fit fit = Fit::Wrap;
};

class PdfDocument {
 public:
  explicit PdfDocument(PageSize size);
  ~PdfDocument();
  PdfDocument(const PdfDocument&) = delete;
  PdfDocument& operator=(const PdfDocument&) = delete;

  PageSize size() const { return size_; }
  void setTitle(const std::string& title);
  void setAuthor(const std::string& author);

  void newPage();  // ends the page before, if any
  void fillRect(const Box& box, Rgb colour);
  void strokeRect(const Box& box, Rgb colour, double lineWidth);
  void line(double x1, double y1, double x2, double y2, Rgb colour, double lineWidth);

  // Draws `utf8` inside `box` (clipped to it); answers the height the text took, at most the box's.
  double text(const std::string& utf8, const Box& box, const TextStyle& style);
  // The same with Pango markup (see escapeMarkup) for mixed styles within one block of text.
  double markup(const std::string& markup, const Box& box, const TextStyle& style);
  // Height `utf8` would take when wrapped at `width`.
  double measure(const std::string& utf8, double width, const TextStyle& style);

  // Ends the document and answers its bytes; the document draws nothing after it.
  std::string finish();

 private:
  double draw(const std::string& content, bool isMarkup, const Box& box, const TextStyle& style, bool paint);

  std::unique_lock<std::mutex> lock_;
  PageSize size_;
  std::string bytes_;
  cairo_surface_t* surface_ = nullptr;
  cairo_t* cr_ = nullptr;
  PangoLayout* layout_ = nullptr;
  int pages_ = 0;
  bool finished_ = false;
};

// The text with each byte sequence that is not UTF-8 replaced by U+FFFD.
std::string validUtf8(std::string_view text);
// Text (made valid UTF-8, control characters blanked) with the characters special in Pango
// markup escaped.
std::string escapeMarkup(std::string_view text);

}  // namespace plannora
