// What the host page does with a frame's changes, for tests that check them: the element with a
// given id in the screen's HTML (the HTML renderer's output, whose text and attribute values
// never hold '<' or '>') is replaced by its new HTML, or takes a new opening tag.
//
//   std::string shown = firstFrame;
//   for (const auto& [id, html] : changes) ASSERT_TRUE(replacePageElement(shown, id, html));
//   EXPECT_EQ(shown, secondFrame);
//   EXPECT_EQ(applyChanges(firstFrame, secondFrame, renderer.changes()), secondFrame);
// A change may name elements the page keeps (<span data-keep="nID"></span>): those come
// from what the page showed before the frame.
#pragma once

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include "platform/ui/html_renderer.h"

namespace plannora::ui {

// The length of the element whose opening tag starts at `open`, npos when it does not end.
inline std::size_t pageElementLength(std::string_view html, std::size_t open) {
  static constexpr std::array<std::string_view, 4> kVoid{"input", "img", "hr", "br"};
  int depth = 0;
  for (std::size_t at = open; at < html.size(); at = html.find('<', at)) {
    const std::size_t close = html.find('>', at);
    if (close == std::string_view::npos) break;
    const bool closing = html[at + 1] == '/';
    const std::size_t nameStart = at + (closing ? 2 : 1);
    const std::string_view name = html.substr(nameStart, html.find_first_of(" >", nameStart) - nameStart);
    if (closing) --depth;
    else if (std::find(kVoid.begin(), kVoid.end(), name) == kVoid.end()) ++depth;
    if (depth == 0) return close + 1 - open;
    at = close;
  }
  return std::string_view::npos;
}

// Replaces the element `id` ("n12") of `screen` with `html`; false when there is no such element.
inline bool replacePageElement(std::string& screen, std::string_view id, std::string_view html) {
  const std::size_t idAt = screen.find(" id=\"" + std::string(id) + "\"");
  if (idAt == std::string::npos) return false;
  const std::size_t open = screen.rfind('<', idAt);
  const std::size_t length = pageElementLength(screen, open);
  if (length == std::string_view::npos) return false;
  screen.replace(open, length, html);
  return true;
}

// Gives the element `id` of `screen` the opening tag `tag` (its attributes change, its content
// stays); false when there is no such element.
inline bool replacePageOpeningTag(std::string& screen, std::string_view id, std::string_view tag) {
  const std::size_t idAt = screen.find(" id=\"" + std::string(id) + "\"");
  if (idAt == std::string::npos) return false;
  const std::size_t open = screen.rfind('<', idAt);
  screen.replace(open, screen.find('>', open) + 1 - open, tag);
  return true;
}

// The HTML of the element `id` of `screen`; "" when there is none.
inline std::string pageElementHtml(std::string_view screen, std::string_view id) {
  const std::size_t idAt = screen.find(" id=\"" + std::string(id) + "\"");
  if (idAt == std::string_view::npos) return "";
  const std::size_t open = screen.rfind('<', idAt);
  const std::size_t length = pageElementLength(screen, open);
  return length == std::string_view::npos ? "" : std::string(screen.substr(open, length));
}

// A change's HTML with each reference to a kept element (<span data-keep="nID"></span>)
// replaced by that element as `shown` has it; false when `shown` lacks one.
inline bool resolveKeptElements(std::string& change, std::string_view shown) {
  static constexpr std::string_view kOpen = "<span data-keep=\"";
  static constexpr std::string_view kClose = "\"></span>";
  for (std::size_t at; (at = change.find(kOpen)) != std::string::npos;) {
    const std::size_t idStart = at + kOpen.size();
    const std::size_t idEnd = change.find('"', idStart);
    const std::string element = pageElementHtml(shown, std::string_view(change).substr(idStart, idEnd - idStart));
    if (element.empty()) return false;
    change.replace(at, idEnd + kClose.size() - at, element);
  }
  return true;
}

// What a page that shows `shown` shows after taking a render's changes (`html`: that render's
// output) as the page is sent them (kept elements as references to what it shows); "<missing nN>"
// when a change names an element the page does not have.
inline std::string applyChanges(std::string shown, const std::string& html, const HtmlRenderer::Changes& changes) {
  // References name elements as the page showed them before this frame.
  const std::string before = shown;
  for (const HtmlRenderer::Change& c : changes.subtrees) {
    const std::string id = "n" + std::to_string(c.id);
    std::string change = HtmlRenderer::pageHtml(html, c);
    if (!resolveKeptElements(change, before)) return "<missing kept element in " + id + ">";
    if (!(c.openingTagOnly ? replacePageOpeningTag(shown, id, change) : replacePageElement(shown, id, change)))
      return "<missing " + id + ">";
  }
  return shown;
}

// The bytes a render's changes send to the page.
inline std::size_t changedBytes(const std::string& html, const HtmlRenderer::Changes& changes) {
  std::size_t bytes = 0;
  for (const HtmlRenderer::Change& c : changes.subtrees) bytes += HtmlRenderer::pageHtml(html, c).size();
  return bytes;
}

}  // namespace plannora::ui
