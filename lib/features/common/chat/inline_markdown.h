#pragma once
// InlineMarkdown: the assistant's text with light inline formatting. parseInlineMarkdown reads
// "**bold**" / "__bold__" as bold (weight 700) and "*italic*" / "_italic_" as italic; a marker
// must touch non-space characters ("2 * 3 * 4" stays plain); markers are removed and nothing
// else is interpreted.
//
// Threading: UI loop only (the widget); the parser is a pure function.
//
//   parseInlineMarkdown("a **big** step");  // {"a ", plain}, {"big", bold}, {" step", plain}
//   InlineMarkdown{.text = message.content, .style = poppinsRegular14(context)};
#include <string>
#include <vector>

#include "platform/ui/build_context.h"
#include "platform/ui/text_style.h"
#include "platform/ui/widget.h"

namespace plannora {

struct MarkdownRun {
  enum class Kind { plain, bold, italic };
  std::string text;
  Kind kind = Kind::plain;
  bool operator==(const MarkdownRun&) const = default;
};

std::vector<MarkdownRun> parseInlineMarkdown(const std::string& text);

struct InlineMarkdown {
  ui::Key key;
  std::string text;
  ui::TextStyle style;
  ui::Widget build(ui::BuildContext& context) const;
};

}  // namespace plannora
