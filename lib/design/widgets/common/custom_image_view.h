#pragma once
// CustomImageView: every picture of the app goes through here. An empty path draws nothing
// (a zero-size box). Otherwise the picture is clipped to the corner radius inside a container
// with the margin, under a semantics node with the label. The source follows the path: "http",
// "https" or "www" at the start is a network picture ("www..." fetched over https); then an
// ".svg" end (any case) is a vector picture, tinted with `color` when given; otherwise a file
// (with isFile) or an asset. Network bitmaps are drawn at their display size, not decoded to a
// fixed small width, so a large photo stays sharp.
//
//   CustomImageView{.imagePath = "assets/images/pnr_green_logo.png", .width = 26, .height = 26}
//
// Threading: UI loop only.
#include <optional>
#include <string>

#include "platform/ui/box_decoration.h"
#include "platform/ui/geometry.h"
#include "platform/ui/icon.h"
#include "platform/ui/layout_boxes.h"
#include "platform/ui/widget.h"

namespace plannora {

struct CustomImageView {
  ui::Key key;
  std::string imagePath;
  std::optional<double> width, height;
  double scale = 1.0;
  ui::BoxFit fit = ui::BoxFit::contain;
  ui::EdgeInsets margin;
  ui::BorderRadius radius;
  std::optional<ui::Color> color;
  bool isFile = false;
  std::string semanticLabel;
  ui::Widget build(ui::BuildContext& context) const;

  // Where the picture comes from, by the rules above.
  static ui::ImageSource sourceFor(const std::string& path, bool isFile);
};

}  // namespace plannora
