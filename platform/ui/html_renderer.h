// HtmlRenderer: writes a laid-out element tree as HTML with inline CSS, for the host page and
// for screenshots. Only primitives (render elements) appear; each becomes one HTML element
// built from its NodeDescription, and the browser does the flex layout.
//
// Ids: every primitive gets an id ("n" + a number, unique in the process) when it is first
// drawn, and keeps it for as long as its element lives, so the page can patch the screen in
// place (a text field keeps its focus and caret, a scroll view its offset) and send events back
// naming the element they hit; find() turns such an id back into the live element.
//
// Speed: a frame usually changes a small part of the screen. The renderer keeps its last
// output, and a subtree with no change since it was drawn (render_changes.h) is copied
// from there whole instead of being described again; only the primitives on the way to what
// changed are written anew. The result is the same HTML a full render gives.
//
// Changes: a render also tells what a page showing the render before it must replace to show
// this one: the subtrees whose own HTML (tag, text, which children in which order) changed, by
// id, each the whole HTML of that element, and the elements whose attributes alone changed,
// each its new opening tag. Applying them gives this render exactly; the page morphs only
// those, and a tap costs what it changed, not the size of the screen.
//
// Safety: text and attribute values are escaped; tag, attribute and property names outside a
// safe alphabet, event-handler attributes ("on..."), script-capable tags and URLs, and CSS
// values that could close their declaration are dropped, so nothing a user typed can add
// markup, script or styles to the page.
//
//   HtmlRenderer renderer;
//   std::string body = renderer.render(*binding.rootRender());    // after a frame
//   RenderElement* hit = renderer.find(*binding.rootRender(), "n12");
//
// Lifetime: one per screen (it keeps the last output); drawing another tree, or the same tree
// with another renderer in between, just draws in full once. Threading: UI loop only.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/geometry.h"
#include "platform/ui/render_changes.h"

namespace plannora::ui {

class RenderElement;
struct NodeDescription;

class HtmlRenderer {
 public:
  // The HTML of the tree under `root`, wrapped in the screen's frame
  // (<div class="pl-screen" ...>...</div>) of the given size.
  std::string render(const RenderElement& root, Size screen);
  // The same, appended to `out` (the benchmark and the host reuse one buffer).
  void renderTo(const RenderElement& root, Size screen, std::string& out);
  // A whole page showing the tree: the base style sheet and the screen, for screenshots.
  std::string renderDocument(const RenderElement& root, Size screen, std::string_view title = "Plannora");

  // An element of the output at [start, start + length) drawn exactly as in the last render.
  struct Kept {
    std::uint64_t id = 0;
    std::size_t start = 0;
    std::size_t length = 0;
  };
  // One change: the element `id` ("n" + id) becomes the span [start, start + length) of the
  // output the render appended to; or, when `openingTagOnly`, only its attributes change (the
  // span is its new opening tag) and its content stays (a scroll view's offset, a fading box).
  // `kept`: the outermost elements inside a replaced span that the page already shows as they
  // are (a list that gained a row keeps its other rows), in document order; the page takes
  // those from what it shows (pageHtml()).
  struct Change {
    std::uint64_t id = 0;
    std::size_t start = 0;
    std::size_t length = 0;
    bool openingTagOnly = false;
    std::vector<Kept> kept;
  };
  // What the last render changed against the one before it, in document order, none inside
  // another. `whole`: the page must take the whole screen (the first render, another tree or
  // screen size, or the root element itself changed).
  struct Changes {
    bool whole = true;
    std::vector<Change> subtrees;
  };
  const Changes& changes() const { return changes_; }
  // What the page is sent for change `c` of the render `output`: its span, with each element it
  // kept as a reference to the element the page shows, <span data-keep="nID"></span>.
  // So a change costs the page what is new in it, not the size of what it holds.
  static std::string pageHtml(std::string_view output, const Change& c);

  // The live render element under `root` that carries `id` in the last render, or nullptr.
  RenderElement* find(const RenderElement& root, std::string_view id) const;
  // The id `element` carried in the last render ("" when it was not rendered).
  std::string idOf(const RenderElement& element) const;
  // What the element that carried `id` left behind when it left the tree: where it was, and
  // what field it was (nullopt: unknown, or still there).
  static std::optional<GoneElement> gone(std::string_view id);

  // The style sheet the screen's HTML expects (served by the host, embedded by renderDocument).
  // It sets box-sizing:border-box on every element, so descriptions need not.
  static std::string_view baseCss();

 private:
  // Writes node's HTML at the end of out. parentStart: where its parent's HTML starts in out;
  // parentBefore: where the parent's HTML started in last_, or kNowhere when it was not there.
  // True when the element's HTML is the same as in the last render (the page has it as it is).
  bool renderNode(const RenderElement& node, NodeDescription& scratch, std::string& out, std::size_t parentStart,
                  std::size_t parentBefore);

  // Whether the HTML at `at` in last_ opens the element with page id `id`.
  bool lastHoldsElement(std::size_t at, std::uint64_t id) const;

  static constexpr std::size_t kNowhere = static_cast<std::size_t>(-1);
  std::uint64_t token_ = 0;              // what this renderer's slices in the elements carry
  const RenderElement* lastRoot_ = nullptr;
  std::uint64_t stamp_ = 0;              // of the frame being drawn
  std::string last_;                     // the tree's HTML in the last render
  std::size_t lastSize_ = 0;             // of the last render, to size the next one's buffer
  Size lastScreen_{-1, -1};              // the screen size of the last render
  Changes changes_;
  std::vector<Kept> copies_;             // the outermost subtrees drawn as in the last render, in order
  bool insideLabelledControl_ = false;   // while drawing what a labelled control shows
};

namespace html {

// Text content: & < > escaped.
void appendEscapedText(std::string& out, std::string_view text);
// An attribute value inside double quotes: & < > " ' escaped.
void appendEscapedAttribute(std::string& out, std::string_view value);
std::string escapeText(std::string_view text);
std::string escapeAttribute(std::string_view value);

// Name checks used by the renderer (exposed for tests).
bool isSafeTag(std::string_view tag);
bool isSafeAttributeName(std::string_view name);
bool isSafeCssProperty(std::string_view name);
// A CSS value that stays inside its declaration: balanced quotes and brackets, no ';', '{',
// '}' or '<' outside a quoted string, no "javascript:" or "expression(".
bool isSafeCssValue(std::string_view value);
// A value of words, numbers and colours only ("12px", "#ff0000", "center"): safe, and nothing
// in it needs escaping in an attribute.
bool isPlainCssValue(std::string_view value);
// A URL a page may load: relative, http(s), or a data: image (no javascript:, vbscript:, ...).
bool isSafeUrl(std::string_view url);
// Attributes that hold a URL the browser may load or follow (src, href, ...).
bool isUrlAttribute(std::string_view name);

}  // namespace html

}  // namespace plannora::ui
