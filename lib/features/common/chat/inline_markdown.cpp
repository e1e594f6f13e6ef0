/*
 * Splits a message into plain, bold and italic runs with one regular expression, then turns the
 * runs, in text order, into styled child spans of a single RichText.
 */
#include "lib/features/common/chat/inline_markdown.h"

#include <regex>

#include "platform/ui/text.h"

namespace plannora {

using namespace ui;

std::vector<MarkdownRun> parseInlineMarkdown(const std::string& text) {
  // Groups 1 and 3 hold the marker, which the back-reference demands again at the end. The double
  // markers must come first: tried the other way round, "**a**" would match as italic "*a".
  static const std::regex kMarkers(R"((\*\*|__)(\S(?:.*?\S)?)\1|(\*|_)(\S(?:.*?\S)?)\3)");
  std::vector<MarkdownRun> runs;
  auto at = text.cbegin();
  for (auto it = std::sregex_iterator(text.begin(), text.end(), kMarkers); it != std::sregex_iterator(); ++it) {
    const std::smatch& m = *it;
    // `at` is the end of the previous match; adjacent matches leave no gap and so no empty run.
    if (m[0].first > at) runs.push_back({std::string(at, m[0].first), MarkdownRun::Kind::plain});
    if (m[2].matched) runs.push_back({m[2].str(), MarkdownRun::Kind::bold});
    else runs.push_back({m[4].str(), MarkdownRun::Kind::italic});
    at = m[0].second;
  }
  if (at != text.cend()) runs.push_back({std::string(at, text.cend()), MarkdownRun::Kind::plain});
  return runs;
}

Widget InlineMarkdown::build(BuildContext&) const {
  std::vector<TextSpan> spans;
  for (const auto& run : parseInlineMarkdown(text)) {
    TextStyle runStyle;
    if (run.kind == MarkdownRun::Kind::bold) runStyle.fontWeight = FontWeight::w700;
    if (run.kind == MarkdownRun::Kind::italic) runStyle.fontStyle = FontStyle::italic;
    spans.push_back(TextSpan{.text = run.text, .style = runStyle});
  }
  return RichText{.text = TextSpan{.style = style, .children = std::move(spans)}};
}

}  // namespace plannora
