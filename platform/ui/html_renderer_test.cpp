// The HTML renderer: structure, escaping of everything that comes from data, and ids that
// follow elements across rebuilds.
#include "platform/ui/html_renderer.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "platform/ui/container.h"
#include "platform/ui/divider.h"
#include "platform/ui/editable_text_view.h"
#include "platform/ui/flex.h"
#include "platform/ui/gesture_detector.h"
#include "platform/ui/layout_boxes.h"
#include "platform/ui/refresh_indicator.h"
#include "platform/ui/icon.h"
#include "platform/ui/render_element.h"
#include "platform/ui/scroll_views.h"
#include "platform/ui/semantics.h"
#include "platform/ui/stack.h"
#include "platform/ui/state.h"
#include "platform/ui/testing/page_patch.h"
#include "platform/ui/testing/widget_tester.h"
#include "platform/ui/text.h"
#include "platform/ui/material_icons.h"

namespace plannora::ui {
namespace html_renderer_test {
namespace {

// Renders the tester's live tree at one fixed size. The size matters when a test renders twice
// with the same renderer: renderTo() sets changes().whole whenever the screen size differs from
// the last call, so a different size here would hide the partial changes the tests look at.
std::string renderScreen(WidgetTester& tester, HtmlRenderer& renderer) {
  return renderer.render(*tester.binding().rootRender(), {393, 852});
}

// A primitive whose description is whatever the test says (to feed the renderer bad names).
struct RawNode {
  Key key;
  NodeDescription description;
  // With HitRule::deferToChildren, renderNode() would add pointer-events:none to a node without
  // text or children, and an exact match such as style="color:red" would no longer hold.
  HitRule hitRule() const { return HitRule::self; }  // drawn, so the page's pointer may land on it
  // The assignment replaces the renderer's whole scratch description, not just the fields a test
  // filled in, so nothing renderNode() set up beforehand survives it.
  void describe(NodeDescription& d) const { d = description; }
};

// Covers the plain shape of the output: the frame div, the root element inside it, and the
// children in tree order.
TEST(HtmlRenderer, WritesPrimitivesAsNestedElementsInTheScreenFrame) {
  WidgetTester tester;
  tester.pumpWidget(Row{.children = {Text{.data = "Maths"}, Divider{}, Text{.data = "Physics"}}});
  HtmlRenderer renderer;
  std::string html = renderScreen(tester, renderer);

  EXPECT_TRUE(html.starts_with("<div class=\"pl-screen\" style=\"width:393px;height:852px\">")) << html;
  // Two closing tags end the output: the root element's own and then the frame's, which renderTo()
  // appends after it has saved the tree's HTML for the next render.
  EXPECT_TRUE(html.ends_with("</div></div>")) << html;
  EXPECT_NE(html.find("flex-direction:row"), std::string::npos) << html;
  std::size_t maths = html.find(">Maths</span>"), hr = html.find("<hr "), physics = html.find(">Physics</span>");
  ASSERT_NE(maths, std::string::npos) << html;
  ASSERT_NE(physics, std::string::npos) << html;
  // No separate check that the divider was found is needed. A failed find gives npos, the largest
  // size_t, and the next line would then fail because npos is not below physics.
  EXPECT_LT(maths, hr);
  EXPECT_LT(hr, physics);
  EXPECT_EQ(html.find("</hr>"), std::string::npos) << "void elements have no closing tag";
}

TEST(HtmlRenderer, AColumnsChildrenStayWithinItsWidth) {
  // A one-line title in a column beside buttons must end in its ellipsis, not run under them:
  // in the page an unstretched flex item would take its text's whole width.
  struct Case {
    const char* note;
    Widget tree;
    // Whether the title's span must carry max-width:100%. Stretched columns and rows expect it to
    // be absent, so the test fails on a cap in the wrong place as well as on a missing one.
    bool capped;
  };
  const auto title = [] { return Text{.data = "Wednesday, 17 September", .maxLines = 1, .overflow = TextOverflow::ellipsis}; };
  const Case cases[] = {
      {"column, start", Column{.crossAxisAlignment = CrossAxisAlignment::start, .children = {title()}}, true},
      {"column, centre", Column{.children = {title()}}, true},
      {"column, end", Column{.crossAxisAlignment = CrossAxisAlignment::end, .children = {title()}}, true},
      {"column, stretched: already the column's width", Column{.crossAxisAlignment = CrossAxisAlignment::stretch, .children = {title()}}, false},
      {"row: the main axis is the flex's own", Row{.children = {title()}}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    WidgetTester tester;
    tester.pumpWidget(c.tree);
    HtmlRenderer renderer;
    const std::string html = renderScreen(tester, renderer);
    const std::size_t text = html.find(">Wednesday, 17 September</span>");
    ASSERT_NE(text, std::string::npos) << html;
    // Searches backwards from the text to the nearest opening span, which is the title's own. The
    // cut stops just before the tag's closing '>', so only its attributes and style are checked.
    const std::size_t open = html.rfind("<span ", text);
    const std::string span = html.substr(open, text - open);
    // Comparing a bool with c.capped checks presence in some rows and absence in others with one
    // line.
    EXPECT_EQ(span.find("max-width:100%") != std::string::npos, c.capped) << span;
    EXPECT_NE(span.find("text-overflow:ellipsis"), std::string::npos) << span;
  }
}

TEST(HtmlRenderer, StackChildrenPlacedByOppositeEdgesSpanBetweenThem) {
  struct Case {
    const char* note;
    Positioned child;
    // Expected justify-self, the horizontal placement in a grid cell; align below is align-self,
    // the vertical one. A child stretches along an axis only when both of its edges on that axis
    // are given and no size overrides them, as the row with a width of 40 shows.
    const char* justify;
    const char* align;
  };
  const Case cases[] = {
      {"all four edges: both ways", Positioned::fill(SizedBox{}), "stretch", "stretch"},
      {"left and right only: across", Positioned{.left = 0, .top = 10, .right = 0}, "stretch", "start"},
      {"top and bottom only: down", Positioned{.left = 4, .top = 0, .bottom = 0}, "start", "stretch"},
      {"an edge and a width keep the width", Positioned{.left = 0, .right = 0, .width = 40}, "start", "start"},
      {"one corner: shrinks to the content", Positioned{.left = 0, .top = 0}, "start", "start"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    WidgetTester tester;
    // The 100 by 100 box is a plain child that gives the stack something to be sized by, next to
    // the positioned child under test.
    tester.pumpWidget(Stack{.children = {SizedBox{.width = 100, .height = 100}, c.child}});
    NodeDescription d;
    // Asks the render element for its description directly, without an HtmlRenderer, so a failure
    // here points at the stack's layout description and not at the HTML writing.
    tester.element(find::byType<Positioned>()).renderElement()->describe(d);
    // Returns the first declaration with that name, or an empty string when there is none. As
    // every expected value is a word, a missing property fails the comparison.
    auto value = [&](std::string_view name) {
      for (const auto& [k, v] : d.style)
        if (k == name) return v;
      return std::string();
    };
    EXPECT_EQ(value("justify-self"), c.justify);
    EXPECT_EQ(value("align-self"), c.align);
    EXPECT_EQ(value("position"), "absolute");
  }
}

// A box that fills along an axis the layout left open (a column's child, a scroll view's
// content) is as long as its content in the layout; the page must not stretch it to its
// container, or everything after it moves away from where the App hits it.
TEST(HtmlRenderer, BoxesFillOnlyAlongAxesTheLayoutBounded) {
  struct Case {
    const char* note;
    Widget tree;
    // Whether the inner box must say 100% for that axis. False means the axis was left open by the
    // layout, so the box has to keep its content's length there.
    bool fillsHeight, fillsWidth;
  };
  const Case cases[] = {
      {"a full-height column inside a column: its content's height",
       Column{.children = {Column{.key = ValueKey<std::string>("inner"), .children = {Text{.data = "WHEN"}}}}}, false, false},
      {"a centred box inside a column: its content's height, the column's width",
       Column{.children = {Center{.key = ValueKey<std::string>("inner"), .child = Text{.data = "Save"}}}}, false, true},
      {"a scroll view's full-height content column: its content's height",
       SingleChildScrollView{.child = Column{.key = ValueKey<std::string>("inner"), .children = {Text{.data = "Notes"}}}}, false,
       false},
      {"an expanded column inside a column: the column's height",
       Column{.children = {Expanded{.child = Column{.key = ValueKey<std::string>("inner"), .children = {Text{.data = "List"}}}}}},
       true, false},
      {"the screen's own column: the screen", Column{.key = ValueKey<std::string>("inner"), .children = {Text{.data = "Home"}}},
       true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    WidgetTester tester;
    tester.pumpWidget(c.tree);
    // The primitive under the keyed widget (a centred box is an Align).
    RenderElement* inner = tester.element(find::byKey(ValueKey<std::string>("inner"))).renderElement();
    // Stops the case here, since the next lines dereference the pointer.
    ASSERT_NE(inner, nullptr);
    NodeDescription d;
    inner->describe(d);
    // Looks for a value of exactly 100%, not just for the property: a box may well carry a height
    // or width in pixels, and that does not count as filling.
    auto has = [&](std::string_view name) {
      for (const auto& [k, v] : d.style)
        if (k == name && v == "100%") return true;
      return false;
    };
    EXPECT_EQ(has("height"), c.fillsHeight);
    EXPECT_EQ(has("width"), c.fillsWidth);
  }
}

// renderNode() adds pointer-events:none only when a node has no text, no render children and the
// hit rule deferToChildren. The coloured and the empty box are both childless, so it is the hit
// rule that tells them apart, while the holder is spared by its child.
TEST(HtmlRenderer, BoxesTheToolkitNeverHitsLetThePagesPointerThrough) {
  struct Case {
    const char* note;
    const char* key;
    bool passesThrough;
  };
  const Case cases[] = {
      {"an empty slot laid over the layers below", "empty", true},
      {"a coloured box is hit where it is drawn", "coloured", false},
      {"a box with content is hit through its content", "holder", false},
      {"text is hit", "text", false},
  };
  WidgetTester tester;
  tester.pumpWidget(Stack{.fit = StackFit::expand,
                          .children = {Container{.key = ValueKey(std::string("coloured")), .color = Color{0xFF3366CC}},
                                       SizedBox{.key = ValueKey(std::string("holder")),
                                                .child = Text{.key = ValueKey(std::string("text")), .data = "Maths"}},
                                       SizedBox{.key = ValueKey(std::string("empty"))}}});
  HtmlRenderer renderer;
  const std::string html = renderScreen(tester, renderer);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    // idOf() is empty until an element has been drawn, so the render above has to come first.
    const std::string id = renderer.idOf(*tester.element(find::byKey(ValueKey(std::string(c.key)))).renderElement());
    ASSERT_FALSE(id.empty());
    // The closing quote is part of the search, so that looking for n1 cannot stop at n12.
    const std::size_t at = html.find("id=\"" + id + "\"");
    ASSERT_NE(at, std::string::npos) << html;
    // The first '>' after the id ends the opening tag, because attribute and style values are
    // written with '>' escaped.
    const std::string tag = html.substr(at, html.find('>', at) - at);
    EXPECT_EQ(tag.find("pointer-events:none") != std::string::npos, c.passesThrough) << tag;
  }
}

TEST(HtmlRenderer, EscapesTextAndAttributeValuesFromData) {
  struct Case {
    const char* note;
    Widget widget;
    const char* expected;   // must appear
    const char* forbidden;  // must not appear
  };
  // Holds all five characters the renderer escapes, and begins with a quote and '>' so that,
  // written raw, it would end an attribute value and its tag before the new markup.
  const std::string attack = "\"><img src=x onerror=alert(1)>&<script>alert('x')</script>";
  // The same data has two right forms. In text only & < > are replaced, so the leading quote stays
  // as it is; in an attribute it becomes &quot; and the apostrophes become &#39;. A text area
  // writes its value as content, so its row follows the text form, and its own closing tag must
  // come out as &lt;/textarea&gt;.
  const Case cases[] = {
      {"text content", Text{.data = attack}, ">\"&gt;&lt;img src=x onerror=alert(1)&gt;&amp;&lt;script&gt;", "<script"},
      {"text field value", EditableTextView{.text = attack},
       "value=\"&quot;&gt;&lt;img src=x onerror=alert(1)&gt;&amp;&lt;script&gt;alert(&#39;x&#39;)", "<img"},
      {"placeholder", EditableTextView{.hintText = attack}, "placeholder=\"&quot;&gt;&lt;img", "<img"},
      {"text area content", EditableTextView{.text = "</textarea><b>bold</b>", .maxLines = 3},
       ">&lt;/textarea&gt;&lt;b&gt;bold&lt;/b&gt;</textarea>", "<b>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    WidgetTester tester;
    tester.pumpWidget(c.widget);
    HtmlRenderer renderer;
    std::string html = renderScreen(tester, renderer);
    EXPECT_NE(html.find(c.expected), std::string::npos) << html;
    EXPECT_EQ(html.find(c.forbidden), std::string::npos) << html;
  }
}

// Feeds the renderer descriptions an ordinary widget would not produce. What is refused is left
// out on its own: the element is still drawn, which is why each row has something expected as well
// as something forbidden.
TEST(HtmlRenderer, DropsUnsafeNamesUrlsAndStyleValues) {
  struct Case {
    const char* note;
    NodeDescription description;
    const char* expected;
    const char* forbidden;
  };
  // Builds a description in one expression so it can sit in the table: fill receives a fresh
  // NodeDescription, changes it in place, and the result is returned by value.
  auto desc = [](auto&& fill) {
    NodeDescription d;
    fill(d);
    return d;
  };
  // In the background row the ';' comes after the closing quote and bracket, so isSafeCssValue()
  // refuses that value, yet the color after it is still written: one bad declaration does not cost
  // the others. The newline row is refused at the line break even though the scan is inside a
  // quote there, and the id row is refused because isSafeAttributeName() keeps that name for the
  // renderer.
  const Case cases[] = {
      {"script tag drawn as a div", desc([](auto& d) { d.tag = "script"; d.text = "x"; }), "<div id=", "<script"},
      {"event handler attribute", desc([](auto& d) { d.attr("onclick", "alert(1)"); }), "<div id=", "onclick"},
      {"attribute name with markup", desc([](auto& d) { d.attr("a><b", "1"); }), "<div id=", "<b"},
      {"javascript URL", desc([](auto& d) { d.tag = "img"; d.attr("src", " JavaScript:alert(1)"); }), "<img id=",
       "alert"},
      {"a style value closing its declaration",
       desc([](auto& d) { d.css("background", "url('a.png');position:fixed"); d.css("color", "red"); }),
       "style=\"color:red\"", "fixed"},
      {"a style value opening a comment", desc([](auto& d) { d.css("color", "red /*"); }), "<div id=", "red"},
      {"a style value breaking its string with a newline",
       desc([](auto& d) { d.css("background", "url('a\n');position:fixed"); }), "<div id=", "fixed"},
      {"the renderer's own id kept", desc([](auto& d) { d.attr("id", "evil"); }), "<div id=\"n", "evil"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    WidgetTester tester;
    // The raw node is the whole widget tree, so the forbidden text could only come from its
    // description.
    tester.pumpWidget(RawNode{.description = c.description});
    HtmlRenderer renderer;
    std::string html = renderScreen(tester, renderer);
    EXPECT_NE(html.find(c.expected), std::string::npos) << html;
    EXPECT_EQ(html.find(c.forbidden), std::string::npos) << html;
  }
}

TEST(HtmlRenderer, UrlAndStyleChecks) {
  struct Case {
    const char* value;
    bool safeUrl;
  };
  // HTTP passes because schemes are compared without regard to case. In relative/path:with-colon
  // the slash at index 8 comes before the colon at 13, so there is no scheme and the URL counts as
  // relative. Leading spaces and the tab inside java\tscript are removed before the scheme is
  // read, which leaves javascript in both rows. A data: URL passes only when it goes on with
  // image/.
  const Case urls[] = {
      {"/assets/logo.svg", true},         {"https://example.com/a.png", true}, {"HTTP://x", true},
      {"data:image/png;base64,AAAA", true}, {"relative/path:with-colon", true}, {"javascript:alert(1)", false},
      {"  javascript:alert(1)", false},   {"java\tscript:alert(1)", false},    {"vbscript:x", false},
      {"data:text/html,<b>", false},
  };
  for (const Case& c : urls) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(html::isSafeUrl(c.value), c.safeUrl);
  }
  struct CssCase {
    const char* value;
    bool safe;
  };
  // The scan must end with no open quote and a bracket depth of 0. The svg value passes since its
  // ';' lies inside quotes and its '/' is not followed by '*'. An unclosed url( ends at depth 1, a
  // lone ')' takes the depth to -1, and expression( and javascript: are recognised by the word
  // just before the '(' or ':'.
  const CssCase values[] = {
      {"rgba(0,0,0,0.5)", true},
      {"url('data:image/svg+xml;base64,AA==') center / contain no-repeat", true},
      {"'Poppins', sans-serif", true},
      {"linear-gradient(90deg, rgba(1,2,3,1) 0%, rgba(4,5,6,1) 100%)", true},
      {"red; position: fixed", false},
      {"url('a.png'", false},
      {"a)", false},
      {"'unclosed", false},
      {"expression(alert(1))", false},
      {"url(javascript:alert(1))", false},
      {"x}body{color:red", false},
  };
  for (const CssCase& c : values) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(html::isSafeCssValue(c.value), c.safe);
  }
}

struct Counter {
  Key key;
  using State = class CounterState;
};
// A small stateful screen: the label's text depends on taps, while the box stays the same, so one
// rebuild gives a changed and an unchanged element side by side.
class CounterState : public State<Counter> {
 public:
  int taps = 0;
  Widget build(BuildContext&) override {
    return Column{.children = {Text{.key = ValueKey("label"), .data = "Taps: " + std::to_string(taps)},
                               Container{.key = ValueKey("box"), .color = Colors::red}}};
  }
};

TEST(HtmlRenderer, IdsFollowElementsAcrossRebuildsAndFindResolvesThem) {
  WidgetTester tester;
  tester.pumpWidget(Counter{});
  HtmlRenderer renderer;
  renderScreen(tester, renderer);
  // These pointers are kept across the rebuild and compared again at the end, which shows that the
  // elements were updated in place and not replaced.
  RenderElement* label = tester.element(find::text("Taps: 0")).renderElement();
  RenderElement* box = tester.element(find::byKey(ValueKey("box"))).renderElement();
  std::string labelId = renderer.idOf(*label), boxId = renderer.idOf(*box);
  ASSERT_FALSE(labelId.empty());
  EXPECT_NE(labelId, boxId);

  // setState() changes the count and pump() runs the frame that rebuilds; only then does the next
  // render see the new text.
  auto& state = tester.state<CounterState>(find::byType<Counter>());
  state.setState([&] { state.taps = 1; });
  tester.pump();
  std::string html = renderScreen(tester, renderer);

  EXPECT_NE(html.find("id=\"" + labelId + "\""), std::string::npos) << html;
  EXPECT_NE(html.find(">Taps: 1<"), std::string::npos) << html;
  EXPECT_EQ(renderer.find(*tester.binding().rootRender(), labelId), label);
  EXPECT_EQ(renderer.find(*tester.binding().rootRender(), boxId), box);
  // A well-formed id that no element carries: find() walks the whole tree and comes back empty.
  // The next one lacks the leading n, so serialOf() gives 0 and the tree is not walked at all.
  EXPECT_EQ(renderer.find(*tester.binding().rootRender(), "n99999999999"), nullptr);
  EXPECT_EQ(renderer.find(*tester.binding().rootRender(), "x1"), nullptr);
}

TEST(HtmlRenderer, IdsOfKeyedChildrenMoveWithThemAndRemovedOnesAreNotFound) {
  // Each text is keyed by its own name, which lets the framework match it to its old element after
  // the order changes. Ids live with the elements, so they move along with the match.
  auto list = [](std::vector<std::string> names) {
    std::vector<Widget> children;
    for (const auto& n : names) children.push_back(Text{.key = ValueKey(n), .data = n});
    return Column{.children = std::move(children)};
  };
  WidgetTester tester;
  tester.pumpWidget(list({"a", "b", "c"}));
  HtmlRenderer renderer;
  renderScreen(tester, renderer);
  // Looks the element up anew on each call, so after the second pump it answers for the tree as it
  // is then.
  auto idOfText = [&](const char* t) { return renderer.idOf(*tester.element(find::text(t)).renderElement()); };
  std::string a = idOfText("a"), b = idOfText("b"), c = idOfText("c");

  // One step covers both a move and a removal: c now stands before a, and b is gone.
  tester.pumpWidget(list({"c", "a"}));
  std::string html = renderScreen(tester, renderer);

  EXPECT_EQ(idOfText("a"), a);
  EXPECT_EQ(idOfText("c"), c);
  EXPECT_LT(html.find("id=\"" + c + "\""), html.find("id=\"" + a + "\"")) << html;
  // find() searches the live tree for the id's number, so the id of a removed element gives
  // nullptr instead of a stale pointer.
  EXPECT_EQ(renderer.find(*tester.binding().rootRender(), b), nullptr);
}

// Input the page sent before it heard that an element left finds where the element was: each
// primitive of a subtree that leaves keeps the place on screen it had, however deep it sat.
TEST(HtmlRenderer, EveryPrimitiveOfASubtreeThatLeavesKeepsItsPlaceOnScreen) {
  // The key is the only thing that differs between two calls. Changing it makes the framework drop
  // the whole padded subtree and build a new one of the same shape, so every element noted below
  // leaves the tree.
  auto screen = [](int key) {
    return Column{.children = {SizedBox{.height = 30},
                               Padding{.key = ValueKey(key),
                                       .padding = EdgeInsets::all(10),
                                       .child = Padding{.padding = EdgeInsets{7, 3, 0, 0},
                                                        .child = Row{.children = {SizedBox{.width = 40},
                                                                                  Container{.width = 100, .height = 50,
                                                                                            .child = Text{.data = "deep"}}}}}}}};
  };
  WidgetTester tester;
  tester.pumpWidget(screen(1));
  HtmlRenderer renderer;
  renderScreen(tester, renderer);
  std::vector<std::pair<std::string, Rect>> drawn;
  // The lambda takes itself as an argument because it cannot name itself. It notes a parent before
  // its children, which puts the deepest element of the last branch at the end of the list.
  const auto note = [&](const auto& self, RenderElement& e) -> void {
    drawn.emplace_back(renderer.idOf(e), e.rect());
    for (RenderElement* c : e.renderChildren()) self(self, *c);
  };
  // Climbs three render parents up from the text, so the list covers boxes at several depths and
  // not just the leaf.
  note(note, *tester.element(find::text("deep")).renderElement()->renderParent()->renderParent()->renderParent());
  ASSERT_GE(drawn.size(), 4u);
  // The left edge is the outer padding 10, the inner padding 7 and the 40 wide box before it, 57
  // in all. The top is the 30 high box above, then 10 and 3, giving 43. Checking this first makes
  // sure the noted places are right before they serve as the expected values.
  ASSERT_EQ(drawn.back().second, (Rect{10 + 7 + 40, 30 + 10 + 3, 100, 50})) << "the text fills its box";

  tester.pumpWidget(screen(2));
  for (const auto& [id, rect] : drawn) {
    SCOPED_TRACE(id);
    // No render happens between the removal and this call. gone() is static and only turns the id
    // into its number and looks that up, so it needs no particular renderer.
    const std::optional<GoneElement> gone = HtmlRenderer::gone(id);
    ASSERT_TRUE(gone.has_value());
    EXPECT_EQ(gone->rect, rect);
  }
}

// The opening tag of the <span> whose whole content is `text` (already escaped).
std::string runTag(const std::string& html, const std::string& text) {
  std::size_t end = html.find(">" + text + "</span>");
  // An empty result lets the caller fail with the HTML in its message, instead of cutting at npos.
  if (end == std::string::npos) return {};
  std::size_t start = html.rfind("<span", end);
  return html.substr(start, end - start + 1);
}

std::string idIn(const std::string& tag) {
  // The renderer writes the id as the first attribute, so the first match is the element's own.
  // For <span id="n7"> the match is at 6, the value starts at 10 and the quote is at 12, so 12 - 6
  // - 4 = 2 characters are taken.
  std::size_t at = tag.find("id=\"");
  return at == std::string::npos ? std::string() : tag.substr(at + 4, tag.find('"', at + 4) - at - 4);
}

TEST(HtmlRenderer, RichTextWritesEachSpanWithItsOwnStyleAndStableIds) {
  WidgetTester tester;
  // Only the link's colour varies, so the second build changes one span's style and leaves the
  // structure alone.
  auto screen = [](Color linkColor) {
    return RichText{
        .text = TextSpan{
            .text = "Read ",
            .style = {.fontSize = 14},
            .children = {
                TextSpan{.text = "the <terms> & 'rules'",
                         .style = {.color = linkColor, .decoration = TextDecoration::underline},
                         .onTap = [] {}},
                TextSpan{.style = {.fontWeight = kFontBold},
                         .children = {TextSpan{.text = "bold ", .children = {}},
                                      TextSpan{.text = "bold italic", .style = {.fontStyle = FontStyle::italic}}}},
            }}};
  };
  tester.pumpWidget(screen(Colors::blue));
  HtmlRenderer renderer;
  std::string html = renderScreen(tester, renderer);

  struct Case {
    const char* note;
    std::string text;
    // Fragments the run's opening tag must contain and must not contain. The second list catches a
    // style or tap mark that leaked from one span to another.
    std::vector<std::string> has, hasNot;
  };
  const Case cases[] = {
      {"the root's own text: only the rich text's style, inherited", "Read ", {}, {"font-size", "data-tap"}},
      {"a tappable span: its colour and underline, marked for taps, escaped",
       "the &lt;terms&gt; &amp; 'rules'",
       {"text-decoration-line:underline", "color:", "data-tap=\"1\"", "cursor:pointer"},
       {"font-weight"}},
      {"a child of a bold span without text of its own: bold", "bold ", {"font-weight:700"}, {"data-tap"}},
      {"a grandchild: bold from its parent and its own italic", "bold italic", {"font-weight:700", "font-style:italic"}, {}},
  };
  // Filled in the order of the cases, so that after the restyling ids[i] can be compared with the
  // run of cases[i].
  std::vector<std::string> ids;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    std::string tag = runTag(html, c.text);
    ASSERT_FALSE(tag.empty()) << html;
    for (const auto& part : c.has) EXPECT_NE(tag.find(part), std::string::npos) << part << " in " << tag;
    for (const auto& part : c.hasNot) EXPECT_EQ(tag.find(part), std::string::npos) << part << " in " << tag;
    ids.push_back(idIn(tag));
  }
  // A set drops duplicates, so equal sizes mean that no two runs share an id.
  EXPECT_EQ(std::set<std::string>(ids.begin(), ids.end()).size(), ids.size()) << "each run has its own id";
  // The rich text itself holds the runs, not a flat copy of the text.
  EXPECT_EQ(html.find("Read the"), std::string::npos) << html;

  // A rebuild that restyles a span keeps every run's id, and find() resolves them.
  tester.pumpWidget(screen(Colors::red));
  html = renderScreen(tester, renderer);
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].note);
    EXPECT_EQ(idIn(runTag(html, cases[i].text)), ids[i]);
    RenderElement* run = renderer.find(*tester.binding().rootRender(), ids[i]);
    ASSERT_NE(run, nullptr);
    // The id must lead to the single run and not to the rich text around it, so that a tap on one
    // span can be told from a tap on its neighbour.
    EXPECT_TRUE(run->widget().is<TextRun>());
  }
}

TEST(HtmlRenderer, DocumentEmbedsTheBaseStyleSheetAndEscapesItsTitle) {
  WidgetTester tester;
  tester.pumpWidget(Icon{.icon = IconData{material_icons::kHome}, .color = Colors::blue});
  HtmlRenderer renderer;
  std::string doc = renderer.renderDocument(*tester.binding().rootRender(), {393, 852}, "A <b> title");
  EXPECT_TRUE(doc.starts_with("<!doctype html>"));
  EXPECT_NE(doc.find("<title>A &lt;b&gt; title</title>"), std::string::npos);
  EXPECT_NE(doc.find(HtmlRenderer::baseCss()), std::string::npos);
  EXPECT_NE(doc.find("<i id=\"n"), std::string::npos) << doc;
  // The glyph is ordinary text content of the <i> element. Its bytes pass through unchanged
  // because escaping touches only & < > in text.
  EXPECT_NE(doc.find(">\xee\xa2\x8a</i>"), std::string::npos) << "the glyph as UTF-8 text\n" << doc;
}

}  // namespace
}  // namespace html_renderer_test
}  // namespace plannora::ui

namespace plannora::ui {
namespace html_renderer_test {
namespace {

TEST(ImageSource, EveryPictureLoadsFromTheHostsOwnOrigin) {
  struct Case {
    ImageSource source;
    const char* url;
  };
  // In the network row the picture's URL becomes the value of the host's url parameter, so its own
  // % and & are encoded once more: %20 turns into %2520 and & into %26. With a raw & the host
  // would read x=1 as a parameter of its own and lose it from the picture's URL.
  const Case cases[] = {
      {ImageSource::asset("assets/icons/logo.svg"), "/assets/icons/logo.svg"},
      {ImageSource::file("Pictures/cat.png"), "/files/Pictures/cat.png"},
      // The backend's picture goes through the host, which adds the session's token.
      {ImageSource::network("http://127.0.0.1:8081/uploads/a%20b.png?size=2&x=1"),
       "/network-image?url=http://127.0.0.1:8081/uploads/a%2520b.png?size=2%26x=1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    EXPECT_EQ(c.source.url(), c.url);
  }
}

// A box that counts how often the renderer describes it.
struct CountedBox {
  Key key;
  // Points at a counter owned by the test and shared by all its boxes. It must be set before the
  // box is drawn, since describe() writes through it without a check. Being a pointer, it can also
  // be counted up from a const method.
  int* describes = nullptr;
  Widget child;
  void describe(NodeDescription& d) const {
    ++*describes;
    d.childFills();
  }
};

// A leaf whose text and tag the test changes between frames.
class SwitchingLeafState;
struct SwitchingLeaf {
  Key key;
  using State = SwitchingLeafState;
};
class SwitchingLeafState : public State<SwitchingLeaf> {
 public:
  // Read when the leaf builds, so a test changes it inside setState() and then pumps a frame.
  std::string text = "first";
  Widget build(BuildContext&) override { return Text{.data = text}; }
};

// What the page does with a frame's changes: each changed element of `shown` takes its new HTML
// from `html`. "<missing nX>" when the page has no such element.
TEST(HtmlRenderer, ChangesAreTheSubtreesToReplaceAndTheWholeScreenWhenThePageCannotPatch) {
  // The fifty rows are ballast: they make the screen large enough for a change to one leaf to be
  // clearly smaller than the whole.
  std::vector<Widget> rows;
  for (int i = 0; i < 50; ++i) rows.push_back(Text{.data = "row " + std::to_string(i)});
  rows.push_back(SwitchingLeaf{});
  WidgetTester tester;
  tester.pumpWidget(Column{.children = rows});
  HtmlRenderer renderer;
  const std::string first = renderScreen(tester, renderer);
  EXPECT_TRUE(renderer.changes().whole) << "a page has nothing to patch before the first frame";

  // Nothing changed since the first render, so the root is copied from the last output in one
  // piece and no change is recorded.
  renderScreen(tester, renderer);
  EXPECT_FALSE(renderer.changes().whole);
  EXPECT_TRUE(renderer.changes().subtrees.empty()) << "nothing changed";

  auto& leaf = tester.state<SwitchingLeafState>(find::byType<SwitchingLeaf>());
  leaf.setState([&] { leaf.text = "second"; });
  tester.pump();
  const std::string second = renderScreen(tester, renderer);
  // Taken by value, because changes() refers to the renderer's own object and the next render
  // overwrites it.
  const HtmlRenderer::Changes changes = renderer.changes();
  ASSERT_FALSE(changes.whole);
  ASSERT_EQ(changes.subtrees.size(), 1u);
  EXPECT_NE(second.substr(changes.subtrees[0].start, changes.subtrees[0].length).find(">second<"), std::string::npos);
  // The change must come to less than a twentieth of the screen's HTML.
  EXPECT_LT(changedBytes(second, changes) * 20, second.size()) << "one leaf, not the screen";
  EXPECT_EQ(applyChanges(first, second, changes), second);

  // Same tree, other size: the frame div carries the size in its style and lies outside the
  // element subtrees that can be patched, so the page has to take everything.
  renderer.render(*tester.binding().rootRender(), {400, 800});
  EXPECT_TRUE(renderer.changes().whole) << "another screen size";

  WidgetTester another;
  another.pumpWidget(Column{.children = rows});
  // The size is kept at 400 by 800 here, so that only the other root can be the reason for a whole
  // screen.
  renderer.render(*another.binding().rootRender(), {400, 800});
  EXPECT_TRUE(renderer.changes().whole) << "another tree";
}

TEST(HtmlRenderer, AFrameDescribesAgainOnlyWhatChanged) {
  int describes = 0;
  std::vector<Widget> rows;
  for (int i = 0; i < 50; ++i)
    rows.push_back(CountedBox{.describes = &describes, .child = Text{.data = "row " + std::to_string(i)}});
  rows.push_back(SwitchingLeaf{});
  WidgetTester tester;
  tester.pumpWidget(Column{.children = std::move(rows)});
  HtmlRenderer renderer;
  renderScreen(tester, renderer);
  // The baseline is one description per box on the first frame. The count must stay at 50 after
  // the second.
  ASSERT_EQ(describes, 50);

  auto& leaf = tester.state<SwitchingLeafState>(find::byType<SwitchingLeaf>());
  // The & makes the new text differ from its HTML, so the check below also covers escaping in a
  // redrawn leaf.
  leaf.setState([&] { leaf.text = "second & last"; });
  tester.pump();
  const std::string html = renderScreen(tester, renderer);

  EXPECT_EQ(describes, 50) << "the unchanged rows are copied from the last frame";
  EXPECT_NE(html.find(">second &amp; last</span>"), std::string::npos) << html;
  EXPECT_EQ(html.find(">first<"), std::string::npos) << html;
  // A second renderer gives identical HTML, ids included, because the ids are kept in the
  // elements' records and not in a renderer. It cannot use the first one's slices, since they
  // carry another token, so it describes all 50 boxes again and the count reaches 100.
  HtmlRenderer fresh;
  EXPECT_EQ(html, renderScreen(tester, fresh));
  EXPECT_EQ(describes, 100) << "a renderer of its own draws everything";
}

// Each change, made after a first frame, gives the HTML a renderer drawing everything anew gives.
TEST(HtmlRenderer, TheNextFrameEqualsAFullRenderAfterEachKindOfChange) {
  // Describes one screen as plain data, so that a case can alter a field and build again. The
  // scroll controller is passed in from outside and so keeps its offset from one build to the
  // next.
  struct Screen {
    std::vector<std::string> names{"a", "b", "c"};
    Alignment stackAlignment = Alignment::topLeft();
    bool field = false;  // the last row is a one-line field (a void <input>) instead of a text area
    Widget build(ScrollController& scroll) const {
      std::vector<Widget> items;
      for (const auto& n : names) items.push_back(Text{.key = ValueKey(n), .data = n});
      return Column{
          .children = {Expanded{.child = SingleChildScrollView{.controller = &scroll,
                                                               .child = Column{.children = std::move(items)}}},
                       Stack{.alignment = stackAlignment, .children = {Text{.data = "layer"}, Container{.width = 4}}},
                       EditableTextView{.text = "typed", .maxLines = field ? 1 : 3}}};
    }
  };
  struct Case {
    const char* name;
    std::function<void(Screen&, ScrollController&)> change;
    const char* shows;  // in the new frame
    bool small;         // the change goes to the page in a few hundred bytes, not the list's
  };
  // The first three change which children a list has or their order, so renderNode() cannot keep
  // the list's place and the list is replaced. The others stay small: a new alignment alters only
  // styles, the field has another tag than the text area and is replaced by itself, and scrolling
  // changes an attribute of the scroll view.
  const Case cases[] = {
      {"a child added", [](Screen& s, ScrollController&) { s.names.push_back("d"); }, ">d</span>", false},
      {"a child removed", [](Screen& s, ScrollController&) { s.names.erase(s.names.begin() + 1); }, ">c</span>", false},
      {"children reordered", [](Screen& s, ScrollController&) { std::swap(s.names[0], s.names[2]); }, ">a</span>",
       false},
      {"a parent restyling its children",
       [](Screen& s, ScrollController&) { s.stackAlignment = Alignment::bottomRight(); }, ">layer</span>", true},
      {"a text area turned into a field", [](Screen& s, ScrollController&) { s.field = true; }, "<input", true},
      {"scrolled without a rebuild", [](Screen&, ScrollController& c) { c.jumpTo(10); }, "data-scroll-offset=\"10\"",
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Screen screen;
    screen.names = {"a", "b", "c"};
    // Sixty extra rows make it measurable whether a list goes out in full or with references to
    // the rows the page already shows.
    for (int i = 0; i < 60; ++i) screen.names.push_back("filler " + std::to_string(i));
    ScrollController scroll;
    WidgetTester tester;
    tester.pumpWidget(screen.build(scroll));
    HtmlRenderer renderer;
    const std::string before = renderScreen(tester, renderer);

    c.change(screen, scroll);
    tester.pumpWidget(screen.build(scroll));
    const std::string after = renderScreen(tester, renderer);

    EXPECT_NE(after, before);
    EXPECT_NE(after.find(c.shows), std::string::npos) << after;
    // The page that showed `before` shows `after` by applying what changed: a change of a
    // list's children sends the list, one of a box's own attributes just its opening tag.
    ASSERT_FALSE(renderer.changes().whole);
    // The strongest check here: patching the old HTML with the reported changes must give the new
    // HTML exactly, byte for byte.
    EXPECT_EQ(applyChanges(before, after, renderer.changes()), after);
    if (c.small) EXPECT_LT(changedBytes(after, renderer.changes()), 400u) << after.size() << " bytes in all";
    // A list whose children changed goes whole, but the rows the page shows go as references.
    else {
      EXPECT_LT(changedBytes(after, renderer.changes()) * 2, after.size()) << "the kept rows are not sent";
      for (const HtmlRenderer::Change& change : renderer.changes().subtrees) {
        const std::string sent = HtmlRenderer::pageHtml(after, change);
        // This row sits in the middle of the list and is touched by none of the cases, so its text
        // must not be sent again.
        EXPECT_EQ(sent.find(">filler 30<"), std::string::npos) << sent;
        // A change of the opening tag alone has no content and renderTo() collects no kept
        // elements for it, so references are expected only in replaced elements.
        if (!change.openingTagOnly) EXPECT_NE(sent.find("<span data-keep=\"n"), std::string::npos) << sent;
      }
    }
    // The fresh renderer comes last because drawing marks the elements' records with its own
    // token, after which the first renderer could no longer copy from its last output.
    HtmlRenderer fresh;
    EXPECT_EQ(after, renderScreen(tester, fresh));
  }
}

// Whatever reads the page's text (a checker of names, a reader's search) gets the words of a
// labelled control's boxes apart; the boxes show no space between them, and the frames after
// stay right.
TEST(HtmlRenderer, ALabelledControlsBoxesAreSpacedAndItsFramesStayRight) {
  std::vector<std::string> due = {"today", "tomorrow", "Friday"};
  auto screen = [&] {
    std::vector<Widget> rows;
    for (std::size_t i = 0; i < due.size(); ++i)
      rows.push_back(Semantics{.key = ValueKey(static_cast<int>(i)), .label = "Task " + std::to_string(i),
                               .role = SemanticsRole::button,
                               .child = GestureDetector{.onTap = [] {}, .child = Row{.children = {
                                   Icon{.icon = IconData{material_icons::kSchool}}, Text{.data = "Essay"},
                                   Column{.children = {Text{.data = "due"}, Text{.data = due[i]}}}}}}});
    // A row outside any labelled control, placed after three of them, also shows that the
    // renderer's insideLabelledControl_ flag is put back once a control has been drawn.
    rows.push_back(Row{.children = {Text{.data = "plain"}, Text{.data = "row"}}});
    return Column{.children = std::move(rows)};
  };
  WidgetTester tester;
  tester.pumpWidget(screen());
  HtmlRenderer renderer;
  const std::string before = renderScreen(tester, renderer);
  EXPECT_NE(before.find(">Essay</span> <div"), std::string::npos) << before;
  // The inner column is not labelled itself. It gets its space because the flag stays set for
  // everything below the control.
  EXPECT_NE(before.find(">due</span> <span"), std::string::npos) << "all the way down: " << before;
  EXPECT_NE(before.find("aria-label=\"Task 0, Essay due today\""), std::string::npos) << before;
  EXPECT_NE(before.find(">plain</span><span"), std::string::npos) << "nothing else changes: " << before;

  // The new text is one character longer than tomorrow, so the HTML of the rows after it moves and
  // must still be recognised as unchanged.
  due[1] = "next week";
  tester.pumpWidget(screen());
  const std::string after = renderScreen(tester, renderer);
  EXPECT_NE(after.find("aria-label=\"Task 1, Essay due next week\""), std::string::npos) << after;
  ASSERT_FALSE(renderer.changes().whole);
  // The added spaces belong to no child. renderNode() counts each one when it works out where the
  // next child used to start; without that, the children after a space would look moved.
  EXPECT_EQ(applyChanges(before, after, renderer.changes()), after);
  EXPECT_LT(changedBytes(after, renderer.changes()) * 2, after.size()) << "only the changed row is sent";
  HtmlRenderer fresh;
  EXPECT_EQ(after, renderScreen(tester, fresh));
}

TEST(HtmlRenderer, FramesBuildOnOneAnotherAndTwoRenderersOnOneTreeStayRight) {
  std::vector<std::string> texts = {"one", "two", "three", "four"};
  auto screen = [&] {
    std::vector<Widget> rows;
    for (std::size_t i = 0; i < texts.size(); ++i)
      rows.push_back(Row{.key = ValueKey(static_cast<int>(i)),
                         .children = {Icon{.icon = IconData{material_icons::kSchool}}, Text{.data = texts[i]}}});
    return Column{.children = std::move(rows)};
  };
  WidgetTester tester;
  tester.pumpWidget(screen());
  // Both renderers draw the same elements, and an element's record holds the slice of only one
  // renderer at a time, the last that drew it.
  HtmlRenderer renderer, other;
  renderScreen(tester, renderer);
  // Each frame changes another row, so later frames copy rows kept from several frames back.
  for (std::size_t i = 0; i < texts.size(); ++i) {
    texts[i] += " changed";
    tester.pumpWidget(screen());
    const std::string html = renderScreen(tester, renderer);
    for (std::size_t j = 0; j < texts.size(); ++j)
      EXPECT_NE(html.find(">" + texts[j] + "</span>"), std::string::npos) << j << ": " << html;
  }
  // Rendering again without a change gives a pure copy, which is then compared with what the other
  // renderer writes from scratch.
  const std::string mine = renderScreen(tester, renderer);
  EXPECT_EQ(mine, renderScreen(tester, other));
  // Another renderer drew in between: this one draws right again.
  texts[0] = "last";
  tester.pumpWidget(screen());
  // The records now carry the other renderer's token, so this one finds none of its slices and
  // draws in full instead of copying from places that are no longer its own.
  const std::string after = renderScreen(tester, renderer);
  EXPECT_NE(after.find(">last</span>"), std::string::npos) << after;
  EXPECT_EQ(after, renderScreen(tester, other));
}

// A ring with a value draws that share of the circle (the focus timer's dial at 15:00, 13:54
// and 11:08 of a 15-minute interval) and tells assistive technology how far along it is; one
// without a value is the spinner.
TEST(HtmlRenderer, ADeterminateProgressRingDrawsItsValue) {
  struct Case {
    const char* note;
    std::optional<double> value;
    const char* arc;  // empty: no arc drawn from the value
    const char* now;
  };
  // 13:54 is 834 seconds of 900, a share of 0.9267, which makes 333.60 degrees and rounds to 93
  // percent. 11:08 is 668 seconds, giving 267.20 degrees and 74 percent. A value below 0 is drawn
  // and announced as 0.
  const Case cases[] = {
      {"full at the start", 1.0, "360.00deg", "100"},
      {"13:54 left of 15:00", 834.0 / 900, "333.60deg", "93"},
      {"11:08 left of 15:00", 668.0 / 900, "267.20deg", "74"},
      {"empty at the end", 0.0, "0.00deg", "0"},
      {"past the end", -0.5, "0.00deg", "0"},
      {"spinner", std::nullopt, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    WidgetTester tester;
    tester.pumpWidget(CircularProgressIndicator{.value = c.value, .strokeWidth = 14, .color = Color{0xFF2196F3}, .size = 200});
    HtmlRenderer renderer;
    const std::string html = renderScreen(tester, renderer);
    // The spinner's arc is an empty string, so its first character is the terminator and the case
    // goes to the other branch.
    if (*c.arc) {
      EXPECT_NE(html.find("conic-gradient("), std::string::npos) << html;
      // The space in front and the comma behind make the match exact: without the space, 0.00deg
      // would also be found at the end of 360.00deg. The quotes around the percentage below do the
      // same for 0 and 100.
      EXPECT_NE(html.find(std::string(" ") + c.arc + ","), std::string::npos) << html;
      EXPECT_NE(html.find(std::string("aria-valuenow=\"") + c.now + "\""), std::string::npos) << html;
    } else {
      // Without a value there must be no progress number either, as it would announce a share that
      // is not known.
      EXPECT_EQ(html.find("conic-gradient("), std::string::npos) << html;
      EXPECT_EQ(html.find("aria-valuenow"), std::string::npos) << html;
    }
  }
}


// A list under pull-to-refresh is as tall as the room it is given, not as its content: the page
// scrolls inside it (a long list grown past the screen could not be scrolled at all).
TEST(HtmlRenderer, AListUnderARefreshIndicatorFillsItsRoom) {
  WidgetTester tester;
  std::vector<Widget> rows;
  // Forty rows of 60 make 2400 pixels of content, while the 852 high screen leaves 752 below the
  // box of 100, so a list grown to its content would clearly outgrow its room.
  for (int i = 0; i < 40; ++i) rows.push_back(SizedBox{.height = 60, .child = Text{.data = "Row " + std::to_string(i)}});
  tester.pumpWidget(Column{.children = {SizedBox{.height = 100},
                                        Expanded{.child = RefreshIndicator{.onRefresh = []() -> Task<void> { co_return; },
                                                                           .child = ListView{.children = rows}}}}});
  HtmlRenderer renderer;
  const std::string html = renderScreen(tester, renderer);
  // The list's gesture box is the stack's one plain child: it stretches over the stack's cell.
  const auto drag = html.find("data-drag");
  ASSERT_NE(drag, std::string::npos) << html;
  // Cuts out the one opening tag that holds the data-drag attribute, from the '<' before it to the
  // '>' after it, so that another element's align-self cannot satisfy the check.
  const std::string tag = html.substr(html.rfind('<', drag), html.find('>', drag) - html.rfind('<', drag));
  const auto last = tag.rfind("align-self:");  // the last declaration holds
  ASSERT_NE(last, std::string::npos) << tag;
  // Compares just the 18 characters of align-self:stretch from that position on, whatever follows
  // them in the tag.
  EXPECT_EQ(tag.compare(last, 18, "align-self:stretch"), 0) << tag;
}

}  // namespace
}  // namespace html_renderer_test
}  // namespace plannora::ui
