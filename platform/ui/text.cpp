/*
 * Resolves a Text's style and turns it into a RichText, which describes itself to the page as tags
 * and CSS. Text::build() merges the styles and settles the options; RichText then either writes
 * its plain text itself or hands out flat TextRun children. Its layout estimates size from
 * character counts, not font metrics, so sizes are approximate.
 */
#include "platform/ui/text.h"

#include <cmath>

#include "platform/ui/css.h"
#include "platform/ui/media_query.h"
#include "platform/ui/text_editing_controller.h"
#include "platform/ui/theme.h"

namespace plannora::ui {

std::string TextSpan::plainText() const {
  // Own text comes before the children, depth first, which is reading order.
  std::string out = text;
  for (const auto& c : children) out += c.plainText();
  return out;
}

namespace {

const TextSpan* findSpan(const TextSpan& s, std::string_view wanted) {
  // The text must match exactly and the span must have onTap; a plain span with the same words is
  // passed over. The first match in reading order wins, and the pointer refers into the searched
  // tree.
  if (s.onTap && s.text == wanted) return &s;
  for (const auto& c : s.children)
    if (const TextSpan* f = findSpan(c, wanted)) return f;
  return nullptr;
}

}  // namespace

const TextSpan* RichText::findTappableSpan(std::string_view spanText) const { return findSpan(text, spanText); }

void TextRun::describe(NodeDescription& d) const {
  d.tag = "span";
  d.text = text;
  style.appendCss(d.style);
  if (onTap) {
    d.attr("data-tap", "1");
    d.css("cursor", "pointer");
    // A tappable span is a link in the sentence around it, reached by the keyboard too.
    d.attr("role", "link");
    d.attr("tabindex", "0");
  }
}

void RichText::renderChildren(std::vector<Widget>& out) const {
  if (!hasRuns()) return;
  // Runs are flat (the page nests nothing), so each carries what its enclosing spans added; the
  // root span's style is on the rich text itself, which the runs inherit.
  auto walk = [&](auto& self, const TextSpan& s, const TextStyle& inherited) -> void {
    // A span without text makes no run, yet its style still reaches its children through the
    // recursion.
    if (!s.text.empty()) out.push_back(TextRun{.text = s.text, .style = inherited, .onTap = s.onTap});
    for (const auto& c : s.children) self(self, c, inherited.merge(c.style));
  };
  walk(walk, text, TextStyle{});
}

void RichText::describe(NodeDescription& d) const {
  d.tag = "span";
  // Rich content is in the runs (children); plain text is written here.
  if (!hasRuns()) d.text = text.text;
  text.style.appendCss(d.style);
  d.css("display", "block");
  d.css("flex-shrink", "1");
  switch (textAlign) {
    case TextAlign::center: d.css("text-align", "center"); break;
    case TextAlign::right:
    case TextAlign::end: d.css("text-align", "right"); break;
    case TextAlign::justify: d.css("text-align", "justify"); break;
    default: break;
  }
  if (!softWrap) d.css("white-space", "nowrap");
  else d.css("white-space", "pre-wrap");
  if (maxLines) {
    if (*maxLines == 1) {
      // A single line must not wrap even with softWrap on. setCss is used for white-space and
      // display because both were already written above.
      d.setCss("white-space", "nowrap");
      d.css("overflow", "hidden");
    } else {
      // Browsers apply the line clamp only together with this display value and a vertical
      // orientation.
      d.setCss("display", "-webkit-box");
      d.css("-webkit-box-orient", "vertical");
      d.css("-webkit-line-clamp", std::to_string(*maxLines));
      d.css("overflow", "hidden");
    }
    if (overflow == TextOverflow::ellipsis) d.css("text-overflow", "ellipsis");
  }
  if (d.wantsProperties) d.prop("text", "\"" + plainText() + "\"");
}

Size RichText::performLayout(RenderElement&, const BoxConstraints& c) const {
  const double fontSize = text.style.fontSize.value_or(14) * textScaleFactor;
  const double charWidth = fontSize * 0.55 + text.style.letterSpacing.value_or(0);
  const double lineHeight = fontSize * text.style.height.value_or(1.2);
  double widest = 0;
  int lines = 0;
  std::string all = plainText();
  std::size_t start = 0;
  while (true) {
    // The piece after the last newline counts too, so empty text is one line high and text ending
    // in a newline gets an extra line.
    std::size_t nl = all.find('\n', start);
    std::string_view line(all.data() + start, (nl == std::string::npos ? all.size() : nl) - start);
    double w = static_cast<double>(utf8Length(line)) * charWidth;
    int wrapped = 1;
    if (softWrap && c.hasBoundedWidth() && c.maxWidth > 0 && w > c.maxWidth) {
      wrapped = static_cast<int>(std::ceil(w / c.maxWidth));
      w = c.maxWidth;
    }
    widest = std::max(widest, w);
    lines += wrapped;
    if (nl == std::string::npos) break;
    start = nl + 1;
  }
  // Caps only the height; the width is still the widest of all lines, including those cut off.
  if (maxLines) lines = std::min(lines, *maxLines);
  return c.constrain({std::ceil(widest), lines * lineHeight});
}

Widget Text::build(BuildContext& context) const {
  const DefaultTextStyle* inherited = context.dependOnInheritedWidgetOfExactType<DefaultTextStyle>();
  const ThemeData& theme = Theme::of(context);
  // Later merges win: theme defaults, then the surrounding DefaultTextStyle, then the widget's own
  // style.
  TextStyle base{.fontFamily = theme.fontFamily, .fontSize = 14, .fontWeight = kFontNormal, .color = theme.textColor};
  if (inherited) base = base.merge(inherited->style);
  TextStyle effective = base.merge(style);
  const MediaQueryData* media = MediaQuery::maybeOf(context);
  // A given span becomes the only child of a root without text, so the root's style is the text's
  // own and the span's differences stay below it.
  TextSpan root = span ? TextSpan{.style = effective, .children = {*span}} : TextSpan{.text = data, .style = effective};
  if (span) {
    // Children carry their own partial styles; resolve them against the text's style.
    std::function<void(TextSpan&, const TextStyle&)> resolve = [&](TextSpan& s, const TextStyle& parent) {
      s.style = parent.merge(s.style);
      for (auto& c : s.children) resolve(c, s.style);
    };
    for (auto& c : root.children) resolve(c, effective);
  }
  // textAlign and maxLines fall back to the DefaultTextStyle when unset, while overflow and
  // softWrap go straight to fixed defaults.
  return RichText{
      .text = std::move(root),
      .textAlign = textAlign.value_or(inherited ? inherited->textAlign : TextAlign::start),
      .maxLines = maxLines ? maxLines : (inherited ? inherited->maxLines : std::nullopt),
      .overflow = overflow.value_or(TextOverflow::clip),
      .softWrap = softWrap.value_or(true),
      .textScaleFactor = media ? media->textScaleFactor : 1.0,
  };
}

}  // namespace plannora::ui
