#include "platform/ui/icon.h"

#include <boost/url/url.hpp>

#include <fmt/format.h>

#include "platform/ui/css.h"

namespace plannora::ui {

namespace {
std::string utf8(int cp) {
  std::string out;
  auto c = static_cast<unsigned>(cp);
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
  return out;
}
}  // namespace

void Icon::describe(NodeDescription& d) const {
  d.tag = "i";
  d.attr("class", "icon");
  d.attr("data-font", icon.fontFamily);
  // The glyph itself as UTF-8: description text is plain text, which the renderer escapes.
  d.text = utf8(icon.codePoint);
  d.css("font-family", "'" + icon.fontFamily + "'");
  d.css("font-size", css::px(size));
  d.css("width", css::px(size));
  d.css("height", css::px(size));
  d.css("font-style", "normal");
  d.css("line-height", "1");
  if (color) d.css("color", color->css());
  if (auto name = materialIconName(icon.codePoint); !name.empty()) d.attr("data-icon", std::string(name));
  // The glyph is a private-use character: a named icon is a picture, any other is decoration.
  if (!semanticLabel.empty()) {
    d.attr("role", "img");
    d.attr("aria-label", semanticLabel);
  } else {
    d.attr("aria-hidden", "true");
  }
  if (d.wantsProperties) d.prop("icon", fmt::format("0x{:x}", icon.codePoint));
}

Size Icon::performLayout(RenderElement&, const BoxConstraints& c) const { return c.constrain({size, size}); }

bool ImageSource::isSvg() const {
  std::string_view p = path;
  if (auto q = p.find('?'); q != std::string_view::npos) p = p.substr(0, q);
  return p.size() >= 4 && p.substr(p.size() - 4) == ".svg";
}

std::string ImageSource::url() const {
  switch (kind) {
    case ImageSourceKind::asset: return "/" + path;
    case ImageSourceKind::file: return "/files/" + path;
    case ImageSourceKind::network: {
      // Through the host's image loader: the page never talks to the backend itself.
      boost::urls::url target("/network-image");
      target.params().append({"url", path});
      return std::string(target.buffer());
    }
  }
  return path;
}

void Image::describe(NodeDescription& d) const {
  if (color && source.isSvg()) {
    // A tinted SVG: the picture is the mask, the tint the fill.
    d.tag = "div";
    d.css("background-color", color->css());
    d.css("mask", "url('" + source.url() + "') center / contain no-repeat");
    d.css("-webkit-mask", "url('" + source.url() + "') center / contain no-repeat");
    if (!semanticLabel.empty()) d.attr("role", "img");
    else d.attr("aria-hidden", "true");
  } else {
    d.tag = "img";
    d.attr("src", source.url());
    static const char* fits[] = {"fill", "contain", "cover", "contain", "contain", "none", "scale-down"};
    d.css("object-fit", fits[static_cast<int>(fit)]);
  }
  if (width) d.css("width", css::px(*width));
  if (height) d.css("height", css::px(*height));
  d.css("flex-shrink", "0");
  // A picture without a label is decoration (an empty alt); a tinted one is a box, named by
  // aria-label.
  if (d.tag == "img") d.attr("alt", semanticLabel);
  else if (!semanticLabel.empty()) d.attr("aria-label", semanticLabel);
  d.prop("source", source.path);
}

Size Image::performLayout(RenderElement&, const BoxConstraints& c) const {
  double w = width.value_or(height.value_or(24));
  double h = height.value_or(width.value_or(24));
  return c.constrain({w, h});
}

}  // namespace plannora::ui
