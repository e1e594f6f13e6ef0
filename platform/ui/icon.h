// Icons and images. Icon draws a glyph of an icon font (Material code points); Image draws a
// picture from an asset, the network or a file, bitmap or SVG (told by the ".svg" ending).
// The host serves assets and files to the page. Threading: UI loop only.
#pragma once

#include <optional>
#include <string>

#include "platform/ui/color.h"
#include "platform/ui/layout_boxes.h"
#include "platform/ui/material_icons.h"

namespace plannora::ui {

struct IconData {
  int codePoint = 0;
  std::string fontFamily = "MaterialIcons";
  bool operator==(const IconData&) const = default;
};

struct Icon {
  Key key;
  IconData icon;
  double size = 24;
  std::optional<Color> color;
  std::string semanticLabel;
  HitRule hitRule() const { return HitRule::self; }
  void describe(NodeDescription& d) const;
  Size performLayout(RenderElement& self, const BoxConstraints& c) const;
};

enum class ImageSourceKind { asset, network, file };

struct ImageSource {
  ImageSourceKind kind = ImageSourceKind::asset;
  std::string path;  // asset path, URL or file path
  static ImageSource asset(std::string p) { return {ImageSourceKind::asset, std::move(p)}; }
  static ImageSource network(std::string url) { return {ImageSourceKind::network, std::move(url)}; }
  static ImageSource file(std::string p) { return {ImageSourceKind::file, std::move(p)}; }
  bool isSvg() const;
  // The address the page loads it from, all on the host's origin: assets under "/assets/",
  // files under "/files/", network pictures as "/network-image?url=<URL>" (the host fetches
  // them with the session's token).
  std::string url() const;
  bool operator==(const ImageSource&) const = default;
};

struct Image {
  Key key;
  ImageSource source;
  std::optional<double> width;
  std::optional<double> height;
  BoxFit fit = BoxFit::contain;
  std::optional<Color> color;  // tint (SVG icons are tinted this way)
  std::string semanticLabel;
  HitRule hitRule() const { return HitRule::self; }
  void describe(NodeDescription& d) const;
  Size performLayout(RenderElement& self, const BoxConstraints& c) const;
};

}  // namespace plannora::ui
