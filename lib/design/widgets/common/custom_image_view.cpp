/*
 * Turns a path string into a picture on the screen. The build method first drops empty paths, then
 * asks sourceFor where the picture is loaded from and wraps the result in label, margin and
 * rounded clip. Nothing is stored between builds, so a changed path simply gives another source on
 * the next build.
 */
#include "lib/design/widgets/common/custom_image_view.h"

#include <algorithm>
#include <cctype>
#include <string_view>

#include "lib/model/rules/utils.h"
#include "platform/ui/container.h"
#include "platform/ui/layout_boxes.h"
#include "platform/ui/paint_effects.h"
#include "platform/ui/semantics.h"

namespace plannora {

using namespace ui;

namespace {

// "Photo.SVG" from a server is as much a vector picture as "photo.svg".
bool isSvgPath(std::string_view path) {
  // Must stay in lower case, because the comparison lowers just the path's characters. The length
  // check comes first since size() - 4 would wrap round for a shorter path and make substr throw.
  constexpr std::string_view kSvg = ".svg";
  if (path.size() < kSvg.size()) return false;
  return std::ranges::equal(path.substr(path.size() - kSvg.size()), kSvg,
                            [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
}

}  // namespace

// The order matters: web addresses are tested first, so isFile has no effect on them. An .svg path
// goes to the asset source even with isFile set.
ImageSource CustomImageView::sourceFor(const std::string& path, bool isFile) {
  // A bare "www..." address is fetched over https, by the same rule as every other link.
  if (path.starts_with("http")) return ImageSource::network(path);
  if (path.starts_with("www")) return ImageSource::network(Utils::normalizeUrl(path));
  if (isFile && !isSvgPath(path)) return ImageSource::file(path);
  return ImageSource::asset(path);
}

Widget CustomImageView::build(BuildContext&) const {
  // Returns before the margin and the given width and height are applied, so an empty path leaves
  // no gap in the layout.
  if (imagePath.empty()) return SizedBox{.width = 0, .height = 0};
  return Semantics{.label = semanticLabel,
                   .role = SemanticsRole::image,
                   .child = Container{.decoration = BoxDecoration{.borderRadius = radius},
                                      .margin = margin,
                                      .child = ClipRRect{.borderRadius = radius,
                                                         .child = Image{.source = sourceFor(imagePath, isFile),
                                                                        .width = width,
                                                                        .height = height,
                                                                        .fit = fit,
                                                                        .color = color,
                                                                        .semanticLabel = semanticLabel}}}};
}

}  // namespace plannora
