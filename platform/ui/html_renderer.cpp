#include "platform/ui/html_renderer.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <charconv>
#include <cstdint>

#include "platform/ui/accessible_name.h"
#include "platform/ui/css.h"
#include "platform/ui/render_changes.h"
#include "platform/ui/render_element.h"

namespace plannora::ui {

namespace html {

namespace {

bool isAsciiAlpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isAsciiDigit(char c) { return c >= '0' && c <= '9'; }
char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool startsWithIgnoringCase(std::string_view s, std::string_view prefix) {
  if (s.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i)
    if (lower(s[i]) != prefix[i]) return false;
  return true;
}

// What each byte is to the writer, looked up once per character.
enum CharClass : std::uint8_t {
  kEscapeInText = 1,       // & < >
  kEscapeInAttribute = 2,  // & < > " '
  kCssSpecial = 4,         // what isSafeCssValue must look at closely
  kCssName = 8,            // letters, digits and '-'
};

constexpr std::array<std::uint8_t, 256> kCharClass = [] {
  std::array<std::uint8_t, 256> t{};
  for (unsigned char c : std::string_view("&<>")) t[c] |= kEscapeInText | kEscapeInAttribute;
  for (unsigned char c : std::string_view("\"'")) t[c] |= kEscapeInAttribute;
  for (unsigned char c : std::string_view("\"'()\\;{}</:\n\r\f")) t[c] |= kCssSpecial;
  t[0] |= kCssSpecial;
  for (int c = 0; c < 256; ++c)
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-') t[c] |= kCssName;
  return t;
}();

const char* replacementFor(char c) {
  switch (c) {
    case '&': return "&amp;";
    case '<': return "&lt;";
    case '>': return "&gt;";
    case '"': return "&quot;";
    default: return "&#39;";
  }
}

// Appends s with the characters of class `escape` replaced, copying the runs between them whole.
void appendEscaped(std::string& out, std::string_view s, CharClass escape) {
  const char* run = s.data();
  const char* end = run + s.size();
  for (const char* p = run; p != end; ++p) {
    if (!(kCharClass[static_cast<unsigned char>(*p)] & escape)) continue;
    out.append(run, static_cast<std::size_t>(p - run));
    out.append(replacementFor(*p));
    run = p + 1;
  }
  out.append(run, static_cast<std::size_t>(end - run));
}

}  // namespace

bool isUrlAttribute(std::string_view name) {
  static constexpr std::array kNames{"src", "href", "action", "formaction", "poster", "background", "xlink:href", "cite"};
  return std::any_of(kNames.begin(), kNames.end(), [&](const char* n) { return name == n; });
}

void appendEscapedText(std::string& out, std::string_view text) { appendEscaped(out, text, kEscapeInText); }

void appendEscapedAttribute(std::string& out, std::string_view value) {
  appendEscaped(out, value, kEscapeInAttribute);
}

std::string escapeText(std::string_view text) {
  std::string out;
  appendEscapedText(out, text);
  return out;
}

std::string escapeAttribute(std::string_view value) {
  std::string out;
  appendEscapedAttribute(out, value);
  return out;
}

bool isSafeTag(std::string_view tag) {
  if (tag == "div" || tag == "span") return true;  // nearly every node
  // The elements the primitives use; anything else (script, style, iframe, svg, ...) is not
  // drawn as itself.
  static constexpr std::array kTags{"div", "span", "p", "i", "b", "em", "strong", "img", "input", "textarea",
                                    "hr", "br", "button", "label", "a", "ul", "ol", "li", "section", "header",
                                    "footer", "nav", "main", "h1", "h2", "h3", "h4", "h5", "h6", "progress"};
  return std::any_of(kTags.begin(), kTags.end(), [&](const char* t) { return tag == t; });
}

bool isSafeAttributeName(std::string_view name) {
  if (name.empty() || !isAsciiAlpha(name[0])) return false;
  for (char c : name)
    if (!isAsciiAlpha(c) && !isAsciiDigit(c) && c != '-' && c != '_' && c != ':' && c != '.') return false;
  if (startsWithIgnoringCase(name, "on")) return false;  // event handlers run script
  // The renderer owns these.
  return name != "id" && name != "style" && name != "srcdoc" && name != "srcset";
}

bool isSafeCssProperty(std::string_view name) {
  if (name.empty()) return false;
  return std::all_of(name.begin(), name.end(), [](char c) { return kCharClass[static_cast<unsigned char>(c)] & kCssName; });
}

bool isPlainCssValue(std::string_view value) {
  return std::none_of(value.begin(), value.end(), [](char c) {
    return kCharClass[static_cast<unsigned char>(c)] & (kCssSpecial | kEscapeInAttribute);
  });
}

bool isSafeCssValue(std::string_view value) {
  if (isPlainCssValue(value)) return true;
  // Whether the text just before position i spells `word` (any case); script URLs and IE's
  // expression() are refused even inside quotes.
  auto precededBy = [&](std::size_t i, std::string_view word) {
    return i >= word.size() && startsWithIgnoringCase(value.substr(i - word.size()), word);
  };
  char quote = 0;
  int depth = 0;
  for (std::size_t i = 0; i < value.size(); ++i) {
    char c = value[i];
    // A line break ends a CSS string early, so what follows would be read outside it.
    if (c == '\n' || c == '\r' || c == '\f' || c == '\0') return false;
    if (c == ':' && (precededBy(i, "javascript") || precededBy(i, "vbscript"))) return false;
    if (c == '(' && precededBy(i, "expression")) return false;
    if (c == '\\') {
      if (++i >= value.size()) return false;
      continue;
    }
    if (quote) {
      if (c == quote) quote = 0;
      continue;
    }
    switch (c) {
      case '"':
      case '\'': quote = c; break;
      case '(': ++depth; break;
      case ')':
        if (--depth < 0) return false;
        break;
      case ';':
      case '{':
      case '}':
      case '<': return false;
      case '/':
        if (i + 1 < value.size() && value[i + 1] == '*') return false;  // a comment would hide what follows
        break;
      default: break;
    }
  }
  return quote == 0 && depth == 0;
}

bool isSafeUrl(std::string_view url) {
  // Browsers ignore leading spaces and controls, and tabs and line breaks anywhere in a URL.
  std::string cleaned;
  cleaned.reserve(std::min<std::size_t>(url.size(), 32));
  for (char c : url) {
    if (static_cast<unsigned char>(c) <= 0x20 && (cleaned.empty() || c == '\t' || c == '\n' || c == '\r')) continue;
    cleaned += c;
    if (cleaned.size() >= 32) break;  // enough to see the scheme
  }
  std::size_t colon = cleaned.find(':');
  std::size_t end = cleaned.find_first_of("/?#");
  if (colon == std::string::npos || (end != std::string::npos && end < colon)) return true;  // relative
  std::string_view scheme = std::string_view(cleaned).substr(0, colon);
  if (scheme.empty() || !isAsciiAlpha(scheme[0])) return false;
  static constexpr std::array kSchemes{"http", "https", "mailto", "tel", "sms"};
  for (const char* s : kSchemes)
    if (scheme.size() == std::string_view(s).size() && startsWithIgnoringCase(scheme, s)) return true;
  return startsWithIgnoringCase(cleaned, "data:image/");
}

}  // namespace html

namespace {

bool isVoidTag(std::string_view tag) {
  return tag == "input" || tag == "img" || tag == "hr" || tag == "br";
}

void appendNumber(std::string& out, std::uint64_t n) {
  char buf[24];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, n);
  out.append(buf, end);
}

// Whether the element lays its children out as boxes (flex or grid), where white space between
// them shows nothing.
bool laysOutBoxes(const NodeDescription& d) {
  for (const auto& [name, value] : d.style)
    if (name == "display") return value == "flex" || value == "grid" || value == "inline-flex" || value == "inline-grid";
  const std::string* classes = d.attrValue("class");
  return classes && classes->find("pl-fill") != std::string::npos;
}

// Calls f for the render element of each child (the nearest primitive below it).
template <class F>
void forEachRenderChild(const Element& e, F&& f) {
  e.visitChildren([&f](Element& c) {
    if (RenderElement* r = c.renderElement()) f(*r);
  });
}

}  // namespace

std::string_view HtmlRenderer::baseCss() {
  return ".pl-screen{position:relative;overflow:hidden;background:#fff;color:#000;"
         "font-family:'Poppins',system-ui,-apple-system,'Segoe UI',Roboto,sans-serif;font-size:14px;"
         "line-height:1.2;-webkit-font-smoothing:antialiased}\n"
         ".pl-screen *{box-sizing:border-box;margin:0;padding:0;min-width:0;min-height:0}\n"
         ".pl-screen>*{width:100%;height:100%;display:flex;flex-direction:column}\n"
         ".pl-screen>*>*{flex:1 1 auto}\n"
         ".pl-screen input,.pl-screen textarea{font:inherit;color:inherit;resize:none}\n"
         ".pl-screen hr{flex-shrink:0}\n"
         // Rows keep their content's height; columns may go narrower than the content (ellipsis).
         ".pl-screen .pl-fill{display:grid;grid-template:1fr / minmax(0,1fr)}\n"
         ".pl-screen i.icon{display:inline-flex;align-items:center;justify-content:center;overflow:hidden;"
         "flex-shrink:0}\n";
}

std::string HtmlRenderer::render(const RenderElement& root, Size screen) {
  std::string out;
  renderTo(root, screen, out);
  return out;
}

namespace {
// Renderer tokens and page ids are unique in the process: two renderers never take each other's
// slices for their own, and two elements on one page never share an id.
std::atomic<std::uint64_t> nextToken{1};
std::atomic<std::uint64_t> nextId{1};
}  // namespace

void HtmlRenderer::renderTo(const RenderElement& root, Size screen, std::string& out) {
  stamp_ = render_changes::takeStamp();
  changes_.whole = &root != lastRoot_ || token_ == 0 || screen != lastScreen_;
  changes_.subtrees.clear();
  copies_.clear();
  lastScreen_ = screen;
  if (&root != lastRoot_ || token_ == 0) {
    // Another tree: nothing of the last output can be reused.
    token_ = nextToken++;
    lastRoot_ = &root;
    last_.clear();
  }
  // The screen changes little from frame to frame: grow the buffer once, not piece by piece.
  std::size_t start = out.size();
  out.reserve(start + lastSize_ + lastSize_ / 8);
  out += "<div class=\"pl-screen\" style=\"width:";
  out += css::px(screen.width);
  out += ";height:";
  out += css::px(screen.height);
  out += "\">";
  NodeDescription scratch;
  scratch.wantsProperties = false;  // the tree dump's; the page has no use for them
  const std::size_t treeStart = out.size();
  const std::size_t rootBefore = render_changes::record(root).renderer == token_ && !last_.empty() ? 0 : kNowhere;
  renderNode(root, scratch, out, treeStart, rootBefore);
  // The root's own change is the whole screen.
  if (rootBefore == kNowhere || (!changes_.subtrees.empty() && changes_.subtrees.front().start == treeStart &&
                                 !changes_.subtrees.front().openingTagOnly))
    changes_.whole = true;
  if (changes_.whole) changes_.subtrees.clear();
  // Each replaced subtree keeps the copies inside it (both lists are in document order, and no
  // copy straddles a change's end).
  std::size_t copy = 0;
  for (Change& c : changes_.subtrees) {
    if (c.openingTagOnly) continue;
    while (copy < copies_.size() && copies_[copy].start < c.start) ++copy;
    while (copy < copies_.size() && copies_[copy].start < c.start + c.length) c.kept.push_back(copies_[copy++]);
  }
  last_.assign(out, treeStart, out.size() - treeStart);
  out += "</div>";
  lastSize_ = out.size() - start;
}

std::string HtmlRenderer::renderDocument(const RenderElement& root, Size screen, std::string_view title) {
  std::string out = "<!doctype html>\n<html><head><meta charset=\"utf-8\"><title>";
  html::appendEscapedText(out, title);
  out += "</title>\n<style>body{margin:0}\n";
  out += baseCss();
  out += "</style></head>\n<body>";
  renderTo(root, screen, out);
  out += "</body></html>\n";
  return out;
}

bool HtmlRenderer::renderNode(const RenderElement& node, NodeDescription& d, std::string& out, std::size_t parentStart,
                              std::size_t parentBefore) {
  RenderRecord& slice = render_changes::record(node);
  const std::size_t start = out.size();
  // Where this element's HTML sat in the last output (its slice is kept relative to its
  // parent's, so it stays right while an unchanged ancestor is copied whole).
  const std::size_t before =
      parentBefore != kNowhere && slice.renderer == token_ ? parentBefore + slice.start : kNowhere;
  if (before != kNowhere && slice.changedAt <= slice.drawnAt && before + slice.length <= last_.size()) {
    out.append(last_, before, slice.length);
    copies_.push_back({slice.htmlId, start, slice.length});
    slice.start = start - parentStart;
    slice.drawnAt = stamp_;
    return true;
  }

  // What the page shows of this element: its old length, and the changes found below it so far.
  const std::size_t oldLength = before != kNowhere ? slice.length : 0;
  const std::size_t changesBefore = changes_.subtrees.size();
  const std::size_t copiesBefore = copies_.size();

  d.tag = "div";
  d.style.clear();
  d.attributes.clear();
  d.properties.clear();
  d.text.clear();
  node.describe(d);
  // The toolkit never hits an empty layout box; neither may the page, or such a box (the empty
  // slot of a stack, drawn over the layers below it) swallows the real clicks and drags meant
  // for what lies under it.
  if (d.text.empty() && node.hitRule() == HitRule::deferToChildren) {
    bool empty = true;
    forEachRenderChild(node, [&](RenderElement&) { empty = false; });
    if (empty) d.css("pointer-events", "none");
  }

  const std::string tag = html::isSafeTag(d.tag) ? d.tag : std::string("div");
  const bool isTextarea = tag == "textarea";
  if (slice.htmlId == 0) slice.htmlId = nextId++;
  out += '<';
  out += tag;
  out += " id=\"n";
  appendNumber(out, slice.htmlId);
  out += '"';
  std::string_view textareaValue;
  for (const auto& [name, value] : d.attributes) {
    if (isTextarea && name == "value") {
      textareaValue = value;  // a text area's value is its content
      continue;
    }
    if (!html::isSafeAttributeName(name)) continue;
    if (!html::isUrlAttribute(name) || html::isSafeUrl(value)) {
      out += ' ';
      out += name;
      out += "=\"";
      html::appendEscapedAttribute(out, value);
      out += '"';
    }
  }
  bool styleOpen = false;
  for (const auto& [name, value] : d.style) {
    if (!html::isSafeCssProperty(name)) continue;
    // One pass tells plain values (most of them) apart: nothing to check closely, nothing to
    // escape.
    bool plain = html::isPlainCssValue(value);
    if (!plain && !html::isSafeCssValue(value)) continue;
    out += styleOpen ? ";" : " style=\"";
    styleOpen = true;
    out += name;
    out += ':';
    if (plain) out += value;
    else html::appendEscapedAttribute(out, value);
  }
  if (styleOpen) out += '"';
  out += '>';
  const std::size_t openingTagLength = out.size() - start;
  const bool drawsChildren = !isVoidTag(tag) && !isTextarea;
  if (!drawsChildren) {
    // The children are not in this output, so what they kept of an earlier one is stale.
    forEachRenderChild(node, [](RenderElement& child) { render_changes::record(child).renderer = 0; });
  }
  if (isTextarea) html::appendEscapedText(out, textareaValue);
  else if (drawsChildren) html::appendEscapedText(out, d.text);
  // The element keeps its place on the page when its text is as it was and the same children
  // follow in the same order (each then answers for its own change); its attributes alone may
  // have changed. oldNext: where the next child's HTML started in the last output, relative to
  // this element's.
  const std::size_t ownLength = out.size() - start;
  bool kept = before != kNowhere && before + oldLength <= last_.size() && ownLength <= oldLength &&
              last_.compare(before, tag.size() + 2, out, start, tag.size() + 2) == 0;  // "<tag "
  std::size_t oldOpeningTagLength = 0;
  if (kept) {
    oldOpeningTagLength = last_.find('>', before) + 1 - before;  // values never hold '>'
    const std::size_t textLength = ownLength - openingTagLength;
    kept = oldOpeningTagLength + textLength <= oldLength &&
           last_.compare(before + oldOpeningTagLength, textLength, out, start + openingTagLength, textLength) == 0;
  }
  std::size_t oldNext = oldOpeningTagLength + (ownLength - openingTagLength);
  bool childrenAsBefore = true;
  if (drawsChildren && !isTextarea) {
    // What a labelled control shows is part of its name: a space between its boxes keeps the
    // words of one from running into the next for whatever reads the page's text (the boxes
    // show no space between them).
    const bool wasInsideLabelledControl = insideLabelledControl_;
    insideLabelledControl_ = insideLabelledControl_ || accessible_name::isLabelledControl(d);
    const bool spaced = insideLabelledControl_ && laysOutBoxes(d);
    bool firstChild = true;
    forEachRenderChild(node, [&](RenderElement& child) {
      if (spaced && !firstChild) {
        out += ' ';
        ++oldNext;
      }
      firstChild = false;
      if (kept) {
        const RenderRecord& was = render_changes::record(child);
        kept = was.renderer == token_ && was.start == oldNext && lastHoldsElement(before + oldNext, was.htmlId);
        oldNext += was.length;
      }
      childrenAsBefore = renderNode(child, d, out, start, before) && childrenAsBefore;
    });
    insideLabelledControl_ = wasInsideLabelledControl;
  }
  const std::size_t closeStart = out.size();
  if (!isVoidTag(tag)) {  // void elements have no closing tag
    out += "</";
    out += tag;
    out += '>';
  }
  // Drawn again but as it was (an ancestor rebuilt it with the same content): to the page it is
  // as good as copied.
  bool asBefore = false;
  if (!kept || oldNext + (out.size() - closeStart) != oldLength || (isVoidTag(tag) || isTextarea)) {
    // The page replaces this element whole, which covers every change found below it (an
    // element without children is as small as its opening tag).
    asBefore = kept && oldLength == out.size() - start && last_.compare(before, oldLength, out, start, oldLength) == 0;
    if (!asBefore) {
      changes_.subtrees.resize(changesBefore);
      changes_.subtrees.push_back({slice.htmlId, start, out.size() - start});
    }
  } else if (last_.compare(before, oldOpeningTagLength, out, start, openingTagLength) != 0) {
    changes_.subtrees.insert(changes_.subtrees.begin() + static_cast<std::ptrdiff_t>(changesBefore),
                             {slice.htmlId, start, openingTagLength, true});
  } else {
    asBefore = childrenAsBefore;
  }
  if (asBefore) {
    copies_.resize(copiesBefore);  // the element stands for what it holds
    copies_.push_back({slice.htmlId, start, out.size() - start});
  }
  slice.renderer = token_;
  slice.drawnAt = stamp_;
  slice.start = start - parentStart;
  slice.length = out.size() - start;
  return asBefore;
}

std::string HtmlRenderer::pageHtml(std::string_view output, const Change& c) {
  std::string html;
  html.reserve(c.length);
  std::size_t at = c.start;
  for (const Kept& k : c.kept) {
    html.append(output, at, k.start - at);
    html += "<span data-keep=\"n";
    appendNumber(html, k.id);
    html += "\"></span>";
    at = k.start + k.length;
  }
  html.append(output, at, c.start + c.length - at);
  return html;
}

bool HtmlRenderer::lastHoldsElement(std::size_t at, std::uint64_t id) const {
  // "<tag id=\"n<id>\"": the renderer writes the id first.
  if (at >= last_.size() || last_[at] != '<' || id == 0) return false;
  std::size_t space = last_.find(' ', at);
  if (space == std::string::npos) return false;
  char expected[32] = " id=\"n";
  auto [end, ec] = std::to_chars(expected + 6, expected + sizeof expected - 1, id);
  *end++ = '"';
  return last_.compare(space, static_cast<std::size_t>(end - expected), expected, static_cast<std::size_t>(end - expected)) == 0;
}

namespace {
// The number in a page id ("n12" -> 12), 0 when it is not one.
std::uint64_t serialOf(std::string_view id) {
  if (id.size() < 2 || id[0] != 'n') return 0;
  std::uint64_t serial = 0;
  auto [end, ec] = std::from_chars(id.data() + 1, id.data() + id.size(), serial);
  return ec == std::errc() && end == id.data() + id.size() ? serial : 0;
}
}  // namespace

std::optional<GoneElement> HtmlRenderer::gone(std::string_view id) {
  const std::uint64_t serial = serialOf(id);
  return serial == 0 ? std::nullopt : render_changes::gone(serial);
}

RenderElement* HtmlRenderer::find(const RenderElement& root, std::string_view id) const {
  const std::uint64_t serial = serialOf(id);
  if (serial == 0) return nullptr;
  // Walk the live tree rather than trusting a stored pointer: the element may be gone.
  RenderElement* found = nullptr;
  auto visit = [&](auto& self, const RenderElement& node) -> void {
    if (found) return;
    if (render_changes::record(node).htmlId == serial) {
      found = const_cast<RenderElement*>(&node);
      return;
    }
    forEachRenderChild(node, [&](RenderElement& child) { self(self, child); });
  };
  visit(visit, root);
  return found;
}

std::string HtmlRenderer::idOf(const RenderElement& element) const {
  const std::uint64_t serial = render_changes::record(element).htmlId;
  if (serial == 0) return {};
  return "n" + std::to_string(serial);
}

}  // namespace plannora::ui
