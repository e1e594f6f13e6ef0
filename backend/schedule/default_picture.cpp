/*
 * Paints a linear gradient from the top-left to the bottom-right corner of a cairo image surface
 * and encodes it as PNG into a string, which a function-local static keeps for later calls.
 */
#include "backend/schedule/default_picture.h"

#include <cairo.h>

namespace plannora {

namespace {

constexpr int kWidth = 800;
constexpr int kHeight = 400;

// cairo hands over the PNG in successive pieces, so each call must append, not assign.
cairo_status_t appendPng(void* out, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(out)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

std::string drawDefaultPicture() {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kWidth, kHeight);
  cairo_t* cr = cairo_create(surface);
  cairo_pattern_t* gradient = cairo_pattern_create_linear(0, 0, kWidth, kHeight);
  cairo_pattern_add_color_stop_rgb(gradient, 0, 0x8E / 255.0, 0xC5 / 255.0, 0xFC / 255.0);
  cairo_pattern_add_color_stop_rgb(gradient, 1, 0x5B / 255.0, 0x7F / 255.0, 0xE0 / 255.0);
  cairo_set_source(cr, gradient);
  cairo_paint(cr);
  // cairo_set_source took its own reference, so the creator's is still to be dropped here.
  cairo_pattern_destroy(gradient);
  cairo_destroy(cr);
  std::string png;
  cairo_surface_write_to_png_stream(surface, appendPng, &png);
  cairo_surface_destroy(surface);
  return png;
}

}  // namespace

const std::string& defaultPicturePng() {
  static const std::string png = drawDefaultPicture();
  return png;
}

}  // namespace plannora
