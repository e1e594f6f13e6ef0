/*
 * Draws shapes and laid-out text onto a Cairo PDF surface and collects the bytes it writes in
 * memory. The constructor takes the process-wide lock, then makes the surface, the context and one
 * Pango layout, which text(), markup() and measure() all reuse through draw(). newPage() closes
 * the page before it; finish() closes the last one and hands the bytes over. The lock stays held
 * until the document is destroyed, even after finish(), so a thread must not make a second
 * document while its first is alive.
 */
#include "backend/export/pdf_document.h"

#include <cairo-pdf.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <stdexcept>

namespace plannora {

namespace {

// Noto first (it covers most scripts and prints well), DejaVu where Noto is missing;
// fontconfig falls back further, character by character, to whatever covers the text.
constexpr const char* kFamilies = "Noto Sans, DejaVu Sans, sans-serif";

std::mutex& drawingLock() {
  static std::mutex lock;
  return lock;
}

// One font map for the process, made on first use under drawingLock(): its font and shaping
// caches then serve every export. It lives until the process ends, on purpose.
PangoFontMap* sharedFontMap() {
  static PangoFontMap* map = [] {
    PangoFontMap* created = pango_cairo_font_map_new();
    // Font sizes are points, and the page's unit is the point.
    pango_cairo_font_map_set_resolution(PANGO_CAIRO_FONT_MAP(created), 72);
    return created;
  }();
  return map;
}

// Cairo's write callback. The closure is the address of the document's bytes_, so the document
// must stay in place while the surface is open; calls can come until cairo_surface_finish()
// returns.
cairo_status_t appendTo(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

void setColour(cairo_t* cr, Rgb c) { cairo_set_source_rgb(cr, c.r, c.g, c.b); }

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

// "#FF2A5C99" loses the hash and the leading FF, then 2A, 5C and 99 become 42/255, 92/255 and
// 153/255. Short forms such as "#abc" and non-hex digits give the fallback.
Rgb Rgb::fromHex(std::string_view hex, Rgb fallback) {
  if (hex.starts_with('#')) hex.remove_prefix(1);
  if (hex.size() == 8) hex.remove_prefix(2);  // alpha first, as the app writes colours
  if (hex.size() != 6) return fallback;
  double channels[3];
  for (int i = 0; i < 3; ++i) {
    const int high = hexDigit(hex[2 * i]), low = hexDigit(hex[2 * i + 1]);
    if (high < 0 || low < 0) return fallback;
    channels[i] = (high * 16 + low) / 255.0;
  }
  return {channels[0], channels[1], channels[2]};
}

Rgb Rgb::towardsWhite(double amount) const {
  return {r + (1 - r) * amount, g + (1 - g) * amount, b + (1 - b) * amount};
}

// lock_ is the first member, so it is taken before the Cairo and Pango calls below and released
// after the destructor has freed their objects.
PdfDocument::PdfDocument(PageSize size) : lock_(drawingLock()), size_(size) {
  surface_ = cairo_pdf_surface_create_for_stream(appendTo, &bytes_, size.width, size.height);
  cr_ = cairo_create(surface_);
  // cairo_create() does not return null: a failed surface shows as an error status on the context,
  // so one check covers both calls.
  if (cairo_status(cr_) != CAIRO_STATUS_SUCCESS) throw std::runtime_error("The PDF surface could not be made");
  cairo_pdf_surface_set_metadata(surface_, CAIRO_PDF_METADATA_CREATOR, "Plannora");

  PangoContext* context = pango_font_map_create_context(sharedFontMap());
  cairo_font_options_t* options = cairo_font_options_create();
  // Unhinted metrics: text is placed for print, not snapped to a screen's pixels.
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
  pango_cairo_context_set_font_options(context, options);
  cairo_font_options_destroy(options);
  pango_cairo_update_context(cr_, context);
  layout_ = pango_layout_new(context);
  g_object_unref(context);
}

// After finish() all three pointers are null; the checks serve a document dropped before it, as
// when drawing throws.
PdfDocument::~PdfDocument() {
  if (layout_) g_object_unref(layout_);
  if (cr_) cairo_destroy(cr_);
  if (surface_) cairo_surface_destroy(surface_);
}

void PdfDocument::setTitle(const std::string& title) {
  cairo_pdf_surface_set_metadata(surface_, CAIRO_PDF_METADATA_TITLE, title.c_str());
}

void PdfDocument::setAuthor(const std::string& author) {
  cairo_pdf_surface_set_metadata(surface_, CAIRO_PDF_METADATA_AUTHOR, author.c_str());
}

// Cairo starts with a page open, so the first call only counts it. Later calls emit the page
// before, and closing the surface in finish() emits the last.
void PdfDocument::newPage() {
  if (finished_) throw std::logic_error("PdfDocument::newPage() after finish(): make a new document");
  if (pages_ > 0) cairo_show_page(cr_);
  ++pages_;
}

void PdfDocument::fillRect(const Box& box, Rgb colour) {
  setColour(cr_, colour);
  cairo_rectangle(cr_, box.x, box.y, box.width, box.height);
  cairo_fill(cr_);
}

void PdfDocument::strokeRect(const Box& box, Rgb colour, double lineWidth) {
  setColour(cr_, colour);
  cairo_set_line_width(cr_, lineWidth);
  cairo_rectangle(cr_, box.x, box.y, box.width, box.height);
  cairo_stroke(cr_);
}

void PdfDocument::line(double x1, double y1, double x2, double y2, Rgb colour, double lineWidth) {
  setColour(cr_, colour);
  cairo_set_line_width(cr_, lineWidth);
  cairo_move_to(cr_, x1, y1);
  cairo_line_to(cr_, x2, y2);
  cairo_stroke(cr_);
}

double PdfDocument::text(const std::string& utf8, const Box& box, const TextStyle& style) {
  return draw(utf8, false, box, style, true);
}

double PdfDocument::markup(const std::string& markup, const Box& box, const TextStyle& style) {
  return draw(markup, true, box, style, true);
}

double PdfDocument::measure(const std::string& utf8, double width, const TextStyle& style) {
  return draw(utf8, false, {0, 0, width, 1e6}, style, false);
}

// The one path for all text. Measuring and painting share it, so a height from measure() holds for
// text drawn at the same width and style. layout_ keeps its settings between calls, which is why
// font, width, fit and alignment are set afresh each time.
double PdfDocument::draw(const std::string& content, bool isMarkup, const Box& box, const TextStyle& style,
                         bool paint) {
  if (finished_ || box.width <= 0 || box.height <= 0) return 0;
  PangoFontDescription* font = pango_font_description_from_string(kFamilies);
  pango_font_description_set_size(font, static_cast<int>(style.size * PANGO_SCALE));
  pango_font_description_set_weight(font, style.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
  pango_font_description_set_style(font, style.italic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
  pango_layout_set_font_description(layout_, font);
  pango_font_description_free(font);

  pango_layout_set_width(layout_, static_cast<int>(box.width * PANGO_SCALE));
  if (style.fit == TextStyle::Fit::Ellipsis) {
    pango_layout_set_ellipsize(layout_, PANGO_ELLIPSIZE_END);
    pango_layout_set_height(layout_, -1);  // one line
  } else {
    pango_layout_set_ellipsize(layout_, PANGO_ELLIPSIZE_NONE);
    pango_layout_set_height(layout_, -1);
    pango_layout_set_wrap(layout_, PANGO_WRAP_WORD);
  }
  pango_layout_set_alignment(layout_, style.align == TextStyle::Align::Centre ? PANGO_ALIGN_CENTER
                                      : style.align == TextStyle::Align::End  ? PANGO_ALIGN_RIGHT
                                                                              : PANGO_ALIGN_LEFT);
  if (isMarkup) {
    // Markup goes in as it is, so text placed in it must have gone through escapeMarkup() first.
    pango_layout_set_markup(layout_, content.c_str(), static_cast<int>(content.size()));
  } else {
    // Drops the attributes an earlier markup() call left on the layout; plain text would otherwise
    // inherit its bold and smaller runs.
    pango_layout_set_attributes(layout_, nullptr);
    const std::string valid = validUtf8(content);
    pango_layout_set_text(layout_, valid.c_str(), static_cast<int>(valid.size()));
  }
  int width = 0, height = 0;
  pango_layout_get_size(layout_, &width, &height);
  const double used = std::min(box.height, static_cast<double>(height) / PANGO_SCALE);
  if (!paint) return used;

  // A clip can only shrink, so the save and restore around it give the next call the whole page
  // again.
  cairo_save(cr_);
  cairo_rectangle(cr_, box.x, box.y, box.width, box.height);
  cairo_clip(cr_);
  setColour(cr_, style.colour);
  cairo_move_to(cr_, box.x, box.y);
  pango_cairo_show_layout(cr_, layout_);
  cairo_restore(cr_);
  return used;
}

std::string PdfDocument::finish() {
  if (finished_) throw std::logic_error("PdfDocument::finish() twice: the bytes were answered the first time");
  // Must come before finished_ is set, as newPage() throws once it is.
  if (pages_ == 0) newPage();
  finished_ = true;
  g_object_unref(layout_);
  layout_ = nullptr;
  cairo_destroy(cr_);
  cr_ = nullptr;
  // Closing the surface writes what Cairo still holds into bytes_. The status is read before the
  // surface is destroyed, and the pointers are already null when the throw below happens, so the
  // destructor frees nothing twice.
  cairo_surface_finish(surface_);
  const cairo_status_t status = cairo_surface_status(surface_);
  cairo_surface_destroy(surface_);
  surface_ = nullptr;
  if (status != CAIRO_STATUS_SUCCESS)
    throw std::runtime_error(std::string("The PDF could not be written: ") + cairo_status_to_string(status));
  return std::move(bytes_);
}

std::string validUtf8(std::string_view text) {
  // GLib counts a NUL inside the given length as invalid too, so the result holds none and c_str()
  // shows all of it.
  if (g_utf8_validate(text.data(), static_cast<gssize>(text.size()), nullptr)) return std::string(text);
  gchar* mended = g_utf8_make_valid(text.data(), static_cast<gssize>(text.size()));
  std::string out(mended);
  g_free(mended);
  return out;
}

// Going byte by byte leaves multi-byte characters whole: their bytes are all 0x80 or above, and
// the cast to unsigned char keeps them from looking like control characters where char is signed.
// A tab becomes a space.
std::string escapeMarkup(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : validUtf8(text)) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&#39;"; break;
      default:
        // Control characters are not allowed in markup; a line break stays one.
        out += static_cast<unsigned char>(c) < 0x20 && c != '\n' ? ' ' : c;
    }
  }
  return out;
}

}  // namespace plannora
