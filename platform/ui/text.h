// Text and RichText. Text is what screens write; it resolves its style against the inherited
// DefaultTextStyle and the theme and builds a RichText, the primitive that is laid out,
// hit-tested (tappable spans) and rendered.
//
// Nominal text metrics: each character is 0.55 x the font size wide (plus letter spacing),
// a line is font size x height (1.2 by default) tall, text wraps at the available width and
// stops at maxLines.
// Threading: UI loop only.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/render_element.h"
#include "platform/ui/text_style.h"

namespace plannora::ui {

struct TextSpan {
  std::string text;
  TextStyle style;
  std::vector<TextSpan> children;
  std::function<void()> onTap;  // a tappable span (links in running text)
  std::string semanticsLabel;

  // All the text of this span and its children.
  std::string plainText() const;
};

// One styled run of a rich text, as the page shows it (a <span> inside the text, with an id of
// its own while the spans keep their shape). It takes no room in the nominal layout: the rich
// text measures the whole. `style` is what the span adds to the rich text's own style (the page
// inherits the rest); `onTap` is the span's recognizer, which the host view calls for a tap on
// the run.
struct TextRun {
  std::string text;
  TextStyle style;
  std::function<void()> onTap;
  void describe(NodeDescription& d) const;
  Size performLayout(RenderElement&, const BoxConstraints&) const { return {}; }
};

struct RichText {
  Key key;
  TextSpan text;
  TextAlign textAlign = TextAlign::start;
  std::optional<int> maxLines;
  TextOverflow overflow = TextOverflow::clip;
  bool softWrap = true;
  double textScaleFactor = 1;

  std::string plainText() const { return text.plainText(); }
  // The first span (depth first) whose own text equals `spanText` and that has an onTap.
  const TextSpan* findTappableSpan(std::string_view spanText) const;
  // Rich content (spans with their own styles, tappable spans) is shown as runs; plain text
  // needs none.
  bool hasRuns() const { return !text.children.empty() || text.onTap; }
  void renderChildren(std::vector<Widget>& out) const;
  HitRule hitRule() const { return HitRule::self; }
  void describe(NodeDescription& d) const;
  Size performLayout(RenderElement& self, const BoxConstraints& c) const;
};

// The style texts below inherit (set by screens, dialogs and buttons).
struct DefaultTextStyle {
  Key key;
  TextStyle style;
  TextAlign textAlign = TextAlign::start;
  std::optional<int> maxLines;
  Widget child;
  bool updateShouldNotify(const DefaultTextStyle& old) const {
    return !(style == old.style) || textAlign != old.textAlign || maxLines != old.maxLines;
  }
};

struct Text {
  Key key;
  std::string data;
  TextStyle style;
  std::optional<TextAlign> textAlign;
  std::optional<int> maxLines;
  std::optional<TextOverflow> overflow;
  std::optional<bool> softWrap;
  std::string semanticsLabel;
  // Rich content instead of `data` (Text.rich).
  std::optional<TextSpan> span;

  static Text rich(TextSpan span, TextStyle style = {}) { return Text{.style = style, .span = std::move(span)}; }
  Widget build(BuildContext& context) const;
};

}  // namespace plannora::ui
