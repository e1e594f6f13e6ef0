/*
 * Builds widget views as a tree of plain nodes and writes that tree as HTML or as text. The
 * factory functions make nodes with a role, CSS declarations and data attributes; the chained
 * modifiers append further declarations to a node before it is moved into its parent. Rendering,
 * text collection, the outline and the lookups then walk the finished tree without changing it,
 * telling nodes apart by role. Timed views are drawn for the moment passed in and also carry their
 * start and end as attributes. Declarations keep their order, since a later one overrides an
 * earlier one of the same property.
 */
#include "widgets/common/widget_view.h"

#include <fmt/format.h>

#include "widgets/common/widget_time.h"

namespace plannora::widgets {
namespace {

// The g format drops trailing zeros: 12.0 gives "12px" and 0.5 gives "0.5px".
std::string px(double v) { return fmt::format("{:g}px", v); }

// The result is used as the align-items of a column, where the cross axis runs horizontally.
std::string justify(HAlign a) {
  switch (a) {
    case HAlign::leading: return "flex-start";
    case HAlign::center: return "center";
    case HAlign::trailing: return "flex-end";
  }
  return "flex-start";
}

std::string alignItems(VAlign a) {
  switch (a) {
    case VAlign::top: return "flex-start";
    case VAlign::center: return "center";
    case VAlign::bottom: return "flex-end";
    case VAlign::lastBaseline: return "last baseline";
  }
  return "center";
}

// Writes the face twice: as CSS family and weight for drawing, and as a data-face name that keeps
// the exact face.
void applyFace(View& v, Face face) {
  const bool system = face == Face::system || face == Face::systemMedium || face == Face::systemBold ||
                      face == Face::systemHeavy;
  int weight = 400;
  switch (face) {
    case Face::regular: case Face::system: weight = 400; break;
    case Face::medium: case Face::systemMedium: weight = 500; break;
    case Face::semiBold: weight = 600; break;
    case Face::bold: case Face::systemBold: weight = 700; break;
    case Face::systemHeavy: weight = 800; break;
  }
  v.style.emplace_back("font-family", system ? "system-ui,-apple-system,sans-serif" : "Poppins,sans-serif");
  v.style.emplace_back("font-weight", std::to_string(weight));
  // Indexed by the number of the enumerator, so the order here has to follow the declaration of
  // Face. A new face needs an entry here as well as a weight in the switch above.
  static constexpr const char* kFaceNames[] = {"Poppins-Regular", "Poppins-Medium", "Poppins-SemiBold",
                                               "Poppins-Bold",    "system",         "system-medium",
                                               "system-bold",     "system-heavy"};
  v.attributes.emplace_back("data-face", kFaceNames[static_cast<int>(face)]);
}

// Applies the look of a run only: the caller sets the text itself and handles the line limit.
// Kerning, digit style, strikethrough and scale are written only when they differ from plain text.
void applyRun(View& v, const TextRun& run) {
  applyFace(v, run.face);
  v.style.emplace_back("font-size", px(run.size));
  v.style.emplace_back("color", run.color.css());
  if (run.kerning != 0) v.style.emplace_back("letter-spacing", px(run.kerning));
  if (run.monospacedDigits) v.style.emplace_back("font-variant-numeric", "tabular-nums");
  if (run.strikethrough) v.style.emplace_back("text-decoration", "line-through");
  // The smallest scale is only recorded as an attribute; no CSS written here shrinks the text.
  if (run.minScale < 1) v.attributes.emplace_back("data-min-scale", fmt::format("{:g}", run.minScale));
}

// A limit of zero or less adds nothing, so the text wraps freely.
void applyLineLimit(View& v, int lineLimit) {
  if (lineLimit == 1) {
    v.style.emplace_back("white-space", "nowrap");
    v.style.emplace_back("overflow", "hidden");
    v.style.emplace_back("text-overflow", "ellipsis");
  } else if (lineLimit > 1) {
    // A word longer than the line breaks inside it, as on the phone, instead of running past
    // the widget's edge.
    v.style.emplace_back("overflow-wrap", "anywhere");
    // The clamp works only together with this display value and the vertical orientation; the
    // hidden overflow then cuts off the lines beyond the limit.
    v.style.emplace_back("display", "-webkit-box");
    v.style.emplace_back("-webkit-box-orient", "vertical");
    v.style.emplace_back("-webkit-line-clamp", std::to_string(lineLimit));
    v.style.emplace_back("overflow", "hidden");
  }
}

// Works character by character on the source, so the ampersand of an entity just written is not
// escaped again. Quotes matter only inside an attribute value and stay as they are in element
// text.
void escapeInto(std::string& out, std::string_view s, bool attribute) {
  for (char c : s) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': if (attribute) out += "&quot;"; else out += c; break;
      case '\'': if (attribute) out += "&#39;"; else out += c; break;
      default: out += c;
    }
  }
}

// Writes a node depth first: opening tag, its own text, its children in order, closing tag. Values
// and text are escaped, but tag and attribute names go out as they are and must already be valid
// HTML names.
void render(const View& v, std::string& out) {
  out += '<';
  out += v.tag;
  if (!v.role.empty()) {
    out += " data-role=\"";
    escapeInto(out, v.role, true);
    out += '"';
  }
  for (const auto& [name, value] : v.attributes) {
    out += ' ';
    out += name;
    out += "=\"";
    escapeInto(out, value, true);
    out += '"';
  }
  if (!v.style.empty()) {
    out += " style=\"";
    for (const auto& [property, value] : v.style) {
      // The whole declaration is escaped as attribute text, so a quoted font name or URL in a
      // value cannot end the style attribute early.
      std::string declaration = property + ":" + value + ";";
      escapeInto(out, declaration, true);
    }
    out += '"';
  }
  out += '>';
  escapeInto(out, v.text, false);
  for (const auto& child : v.children) render(child, out);
  out += "</";
  out += v.tag;
  out += '>';
}

// A symbol is not counted as text, so its glyph stays out of the collected texts and the outline.
bool isTextRole(const View& v) { return v.role == "text" || v.role == "rich-text" || v.role == "countdown"; }

// Puts a node's own text before that of its children, which joins the spans of a rich text into
// one string.
std::string joinedText(const View& v) {
  std::string s = v.text;
  for (const auto& c : v.children) s += joinedText(c);
  return s;
}

// A text node gives one string for its whole subtree and ends the descent there.
void collectTexts(const View& v, std::vector<std::string>& out) {
  if (isTextRole(v)) {
    out.push_back(joinedText(v));
    return;
  }
  for (const auto& c : v.children) collectTexts(c, out);
}

// Stacks and shapes print nothing and add no depth; only links, buttons and widgets indent what
// they hold. A text in a stack in a link in a widget is at depth 2 and gets four blanks.
void writeOutline(const View& v, int depth, std::string& out) {
  const std::string indent(static_cast<std::size_t>(depth) * 2, ' ');
  if (isTextRole(v)) {
    out += indent + joinedText(v) + "\n";
    return;
  }
  int childDepth = depth;
  if (v.role == "link") {
    out += indent + "link " + attribute(v, "data-url") + "\n";
    ++childDepth;
  } else if (v.role == "button") {
    out += indent + "button " + attribute(v, "data-intent-url") + "\n";
    ++childDepth;
  } else if (v.role == "widget") {
    out += indent + "widget " + attribute(v, "data-kind") + " " + attribute(v, "data-family") + " " +
           attribute(v, "data-scheme") + " " + attribute(v, "data-url") + "\n";
    ++childDepth;
  }
  for (const auto& c : v.children) writeOutline(c, childDepth, out);
}

// Visits a node before its children, so matches come in document order and may include the
// starting node.
void collectRole(const View& v, std::string_view role, std::vector<const View*>& out) {
  if (v.role == role) out.push_back(&v);
  for (const auto& c : v.children) collectRole(c, role, out);
}

View box(std::string role) {
  View v;
  v.role = std::move(role);
  return v;
}

}  // namespace

// The modifiers are callable only on an rvalue and return a reference to that same object. A chain
// on a temporary therefore has to be stored or moved on within the same full expression.
View&& View::css(std::string property, std::string value) && {
  style.emplace_back(std::move(property), std::move(value));
  return std::move(*this);
}

View&& View::attr(std::string name, std::string value) && {
  attributes.emplace_back(std::move(name), std::move(value));
  return std::move(*this);
}

View&& View::frame(std::optional<double> width, std::optional<double> height, HAlign align) && {
  if (width) {
    style.emplace_back("width", px(*width));
    // Without this a flex parent short of room would squeeze the fixed size.
    style.emplace_back("flex-shrink", "0");
  }
  if (height) {
    style.emplace_back("height", px(*height));
    style.emplace_back("flex-shrink", "0");
  }
  // A centred frame writes no text-align and keeps what it inherits.
  if (align == HAlign::trailing) style.emplace_back("text-align", "right");
  else if (align == HAlign::leading) style.emplace_back("text-align", "left");
  return std::move(*this);
}

View&& View::maxWidth(double width) && {
  style.emplace_back("max-width", px(width));
  return std::move(*this);
}

// Overrides the parent's align-items for this child alone; in a column such as vstack that means
// the full width.
View&& View::fullWidth() && {
  style.emplace_back("align-self", "stretch");
  return std::move(*this);
}

View&& View::padding(double all) && { return std::move(*this).padding(all, all, all, all); }
View&& View::padding(double vertical, double horizontal) && {
  return std::move(*this).padding(vertical, horizontal, vertical, horizontal);
}
// The order is that of CSS, clockwise from the top, with trailing as right and leading as left.
// padding(4, 8) arrives here as 4, 8, 4, 8.
View&& View::padding(double top, double trailing, double bottom, double leading) && {
  style.emplace_back("padding", fmt::format("{} {} {} {}", px(top), px(trailing), px(bottom), px(leading)));
  return std::move(*this);
}

// Moves the drawing but not the place kept in the flow. Inside a zstack the same left and top
// become the child's absolute position.
View&& View::offset(double x, double y) && {
  style.emplace_back("position", "relative");
  style.emplace_back("left", px(x));
  style.emplace_back("top", px(y));
  return std::move(*this);
}

View&& View::fill(const std::string& cssBackground) && {
  style.emplace_back("background", cssBackground);
  return std::move(*this);
}

View&& View::opacity(double value) && {
  style.emplace_back("opacity", fmt::format("{:g}", value));
  return std::move(*this);
}

// The zero min-width lets the stack become narrower than its content inside a flex parent, which a
// one-line text needs to end in its ellipsis.
View vstack(HAlign align, double spacing, std::vector<View> children) {
  View v = box("vstack");
  v.style = {{"display", "flex"}, {"flex-direction", "column"}, {"align-items", justify(align)}, {"gap", px(spacing)},
             {"min-width", "0"}};
  v.children = std::move(children);
  return v;
}

View hstack(VAlign align, double spacing, std::vector<View> children) {
  View v = box("hstack");
  v.style = {{"display", "flex"}, {"flex-direction", "row"}, {"align-items", alignItems(align)}, {"gap", px(spacing)},
             {"min-width", "0"}};
  v.children = std::move(children);
  return v;
}

// Absolute children take no room in the flow, so they give the stack no size; it has to come from
// a frame or from the parent.
View zstack(std::vector<View> children) {
  View v = box("zstack");
  v.style = {{"position", "relative"}};
  for (auto& c : children) {
    c.style.emplace_back("position", "absolute");
    v.children.push_back(std::move(c));
  }
  // Absolute children are placed by their own left/top; a relative offset would add twice.
  for (auto& c : v.children) {
    std::string left = "0px", top = "0px";
    // The predicate also notes the left and top it removes, so the last of several offsets wins. A
    // child with offset(10, 20) ends up with left 10px and top 20px, one without an offset with
    // 0px for both. The absolute position added above stays.
    std::erase_if(c.style, [&](const auto& p) {
      if (p.first == "left") left = p.second;
      if (p.first == "top") top = p.second;
      return p.first == "left" || p.first == "top" || (p.first == "position" && p.second == "relative");
    });
    c.style.emplace_back("left", left);
    c.style.emplace_back("top", top);
  }
  return v;
}

// The children share one grid cell, so unlike in a zstack the largest sets the size; later ones
// are painted over earlier ones.
View overlay(std::vector<View> children) {
  View v = box("overlay");
  v.style = {{"display", "grid"}, {"place-items", "center"}};
  for (auto& c : children) {
    c.style.emplace_back("grid-area", "1/1");
    v.children.push_back(std::move(c));
  }
  return v;
}

// Grows along whichever way the surrounding stack runs, so the minimum is given for both axes.
View spacer(double minLength) {
  View v = box("spacer");
  v.style = {{"flex", "1 1 0"}, {"min-width", px(minLength)}, {"min-height", px(minLength)}};
  return v;
}

View gap(double width, double height) {
  View v = box("gap");
  v.style = {{"width", px(width)}, {"height", px(height)}, {"flex-shrink", "0"}};
  return v;
}

// The limit comes from the run itself, unlike in richText, which takes one for the whole block.
View text(TextRun run) {
  View v = box("text");
  v.text = run.text;
  applyRun(v, run);
  applyLineLimit(v, run.lineLimit);
  // A text is never wider than the stack it sits in: one that does not fit shrinks or ends in
  // its ellipsis there, instead of running over what lies beside the stack.
  v.style.emplace_back("max-width", "100%");
  return v;
}

// The line limit belongs to the outer box, as the spans flow inline within it; the lineLimit of
// each run is not read.
View richText(std::vector<TextRun> runs, int lineLimit) {
  View v = box("rich-text");
  applyLineLimit(v, lineLimit);
  v.style.emplace_back("max-width", "100%");
  for (auto& run : runs) {
    View span;
    span.tag = "span";
    span.text = run.text;
    applyRun(span, run);
    v.children.push_back(std::move(span));
  }
  return v;
}

View symbol(std::string name, double size, Face face, Color color) {
  View v = box("symbol");
  v.tag = "span";
  v.attributes.emplace_back("data-symbol", name);
  applyFace(v, face);
  v.style.emplace_back("font-size", px(size));
  v.style.emplace_back("color", color.css());
  static const std::pair<std::string_view, std::string_view> kGlyphs[] = {
      {"checkmark", "\u2713"}, {"checkmark.circle.fill", "\u2714"}, {"play.fill", "\u25B6"},
      {"pause.fill", "\u275A\u275A"}, {"graduationcap.fill", "\U0001F393"}};
  // A name without a glyph leaves the text empty; data-symbol still carries the name.
  for (const auto& [n, glyph] : kGlyphs)
    if (n == name) v.text = std::string(glyph);
  return v;
}

// The picture is a block of the tint colour seen through a mask. The mask's shape comes from a CSS
// variable the surrounding page has to define; the asset name is only recorded in data-asset.
View image(std::string asset, Color tint) {
  View v = box("image");
  v.attributes.emplace_back("data-asset", std::move(asset));
  // The mask shorthand must come before the origin and clip settings, because it resets both.
  v.style = {{"background", tint.css()}, {"-webkit-mask", "var(--pl-grad-cap-mark) center/contain no-repeat"},
             {"width", "100%"}, {"height", "100%"},
             // A padded image keeps the size of its frame and draws its mark inside the padding,
             // as a badge's mark sits inset in its square; the padding is not added to the frame.
             {"box-sizing", "border-box"}, {"-webkit-mask-origin", "content-box"}, {"-webkit-mask-clip", "content-box"}};
  return v;
}

// The radius is far more than half of a widget's side, which makes the ends fully round. A side
// left out is not fixed and follows the layout.
View capsule(const std::string& fill, std::optional<double> width, std::optional<double> height) {
  View v = box("capsule");
  v.style = {{"background", fill}, {"border-radius", "999px"}};
  return std::move(v).frame(width, height);
}

View roundedRect(double radius, const std::string& fill, std::optional<double> width, std::optional<double> height) {
  View v = box("rounded-rect");
  v.style = {{"background", fill}, {"border-radius", px(radius)}};
  return std::move(v).frame(width, height);
}

View circle(const std::string& fill, double diameter) {
  View v = box("circle");
  v.style = {{"background", fill}, {"border-radius", "50%"}};
  return std::move(v).frame(diameter, diameter);
}

View ring(const Color& color, double lineWidth, double diameter) {
  View v = box("ring");
  v.style = {{"border", px(lineWidth) + " solid " + color.css()}, {"border-radius", "50%"}};
  return std::move(v).frame(diameter, diameter);
}

// At 135 degrees the first colour lies at the top left and the second at the bottom right.
std::string diagonalGradient(const Color& from, const Color& to) {
  return "linear-gradient(135deg," + from.css() + "," + to.css() + ")";
}

// The address is a data attribute, not an anchor's target, so whoever shows the HTML has to act on
// a tap.
View link(std::string url, View label) {
  View v = box("link");
  v.attributes.emplace_back("data-url", std::move(url));
  v.style = {{"display", "flex"}, {"flex-direction", "column"}, {"cursor", "pointer"}, {"min-width", "0"}};
  v.children.push_back(std::move(label));
  return v;
}

View intentButton(const BackgroundIntent& intent, View label) {
  View v = box("button");
  v.tag = "button";
  // A missing URL or app group becomes an empty value, so both attributes are present on the
  // button.
  v.attributes.emplace_back("data-intent-url", intent.url.value_or(""));
  v.attributes.emplace_back("data-app-group", intent.appGroup.value_or(""));
  v.style = {{"border", "none"}, {"background", "none"}, {"padding", "0"}, {"cursor", "pointer"}};
  v.children.push_back(std::move(label));
  return v;
}

// Replaces whatever text the style brought along. Digits of equal width keep the text from
// shifting as the seconds change.
View countdown(const DateTime& start, const DateTime& end, const DateTime& now, TextRun style, double width) {
  style.text = countdownText(start, end, now);
  style.monospacedDigits = true;
  View v = text(std::move(style));
  // The role is changed only after text() has built the node; isTextRole knows the new one too, so
  // the countdown still appears among the texts.
  v.role = "countdown";
  v.attributes.emplace_back("data-start-ms", std::to_string(start.millisecondsSinceEpoch()));
  v.attributes.emplace_back("data-end-ms", std::to_string(end.millisecondsSinceEpoch()));
  return std::move(v).frame(width, std::nullopt, HAlign::trailing);
}

View timerProgress(const DateTime& start, const DateTime& end, const DateTime& now, bool countsDown,
                   const Color& tint, const Color& track) {
  const double elapsed = elapsedFraction(start, end, now);
  // With 15 of 75 minutes gone, elapsed is 0.2; counting down shows 0.8, written as a width of
  // 80.00% and a data-value of 0.800.
  const double shown = countsDown ? 1 - elapsed : elapsed;
  View bar = box("progress-fill");
  bar.style = {{"background", tint.css()}, {"border-radius", "999px"}, {"height", "100%"},
               {"width", fmt::format("{:.2f}%", shown * 100)}};
  View v = box("progress");
  v.attributes = {{"data-start-ms", std::to_string(start.millisecondsSinceEpoch())},
                  {"data-end-ms", std::to_string(end.millisecondsSinceEpoch())},
                  {"data-counts-down", countsDown ? "true" : "false"},
                  {"data-value", fmt::format("{:.3f}", shown)}};
  // The hidden overflow clips the fill to the rounded ends of the track.
  v.style = {{"background", track.css()}, {"border-radius", "999px"}, {"height", "4px"}, {"align-self", "stretch"},
             {"overflow", "hidden"}};
  v.children.push_back(std::move(bar));
  return v;
}

View timerRing(const DateTime& start, const DateTime& end, const DateTime& now, const Color& tint, double diameter,
               double lineWidth) {
  const double remaining = 1 - elapsedFraction(start, end, now);
  View v = box("progress-ring");
  v.attributes = {{"data-start-ms", std::to_string(start.millisecondsSinceEpoch())},
                  {"data-end-ms", std::to_string(end.millisecondsSinceEpoch())},
                  {"data-counts-down", "true"},
                  {"data-value", fmt::format("{:.3f}", remaining)}};
  // The final stop at 0 is raised to the one before it, which gives the arc a hard end. The mask
  // cuts the disc into a ring: a diameter of 40 and a line of 4 hide everything within 16px of the
  // centre.
  v.style = {{"border-radius", "50%"},
             {"background", fmt::format("conic-gradient({} {:.1f}%, transparent 0)", tint.css(), remaining * 100)},
             {"-webkit-mask", fmt::format("radial-gradient(circle, transparent {}px, #000 {}px)",
                                          diameter / 2 - lineWidth, diameter / 2 - lineWidth)}};
  return std::move(v).frame(diameter, diameter);
}

// Together with familyHeight this gives 170 by 170 for small, 364 by 170 for medium and 364 by 382
// for large.
double familyWidth(WidgetFamily family) { return family == WidgetFamily::small ? 170 : 364; }
double familyHeight(WidgetFamily family) { return family == WidgetFamily::large ? 382 : 170; }

View widgetRoot(const WidgetChrome& chrome, View content) {
  View v = box("widget");
  v.attributes = {{"data-kind", chrome.kind},
                  {"data-family", std::string(widgetFamilyName(chrome.family))},
                  {"data-scheme", chrome.scheme == ColorScheme::dark ? "dark" : "light"},
                  {"data-url", chrome.url}};
  v.style = {{"width", px(familyWidth(chrome.family))}, {"height", px(familyHeight(chrome.family))},
             {"background", chrome.background}, {"border-radius", "22px"}, {"overflow", "hidden"},
             {"display", "flex"}, {"flex-direction", "column"}, {"position", "relative"}};
  // The content fills the widget's height, and the zero min-height lets it shrink to that height
  // when it would be taller.
  content.style.emplace_back("flex", "1 1 auto");
  content.style.emplace_back("min-height", "0");
  v.children.push_back(std::move(content));
  return v;
}

std::string renderHtml(const View& view) {
  std::string out;
  render(view, out);
  return out;
}

std::vector<std::string> texts(const View& view) {
  std::vector<std::string> out;
  collectTexts(view, out);
  return out;
}

std::string outline(const View& view) {
  std::string out;
  writeOutline(view, 0, out);
  return out;
}

// The pointers lead into the given tree and are valid only while it lives and its child lists are
// unchanged.
std::vector<const View*> findAll(const View& view, std::string_view role) {
  std::vector<const View*> out;
  collectRole(view, role, out);
  return out;
}

// The first match wins; an absent attribute and an empty one both give an empty string.
std::string attribute(const View& view, std::string_view name) {
  for (const auto& [n, v] : view.attributes)
    if (n == name) return v;
  return {};
}

// Takes the last match, as CSS does for a repeated property, where attribute() takes the first.
std::string styleOf(const View& view, std::string_view property) {
  std::string found;
  for (const auto& [p, v] : view.style)
    if (p == property) found = v;
  return found;
}

}  // namespace plannora::widgets
