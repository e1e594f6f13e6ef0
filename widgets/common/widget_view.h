#pragma once
// The view primitives the widget programs draw with, and their HTML: stacks, spacers, frames,
// padding, capsules, rounded rectangles, gradients, text runs (faces, line limits, minimum
// scale, monospaced digits), timer-driven countdown texts and progress bars over a date
// interval, link regions and background-intent buttons. A view is a plain tree of values; the
// host page lays it out with CSS flex boxes and animates the timer views from their data
// attributes, so a widget needs no redraw while a countdown runs.
//
// Tests and the command line read a view back as its texts (texts(), outline()), links and
// buttons included.
//
// Lifetime: plain values. Threading: any.
//
//   View card = vstack(HAlign::leading, 8, {
//       text({.text = "NOW", .face = Face::semiBold, .size = 11, .color = secondary}),
//       spacer(),
//   });
//   std::string html = renderHtml(widgetRoot({.kind = "GlanceWidget", ...}, card));
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/date_time.h"
#include "widgets/common/background_intent.h"
#include "widgets/common/widget_color.h"
#include "widgets/common/widget_timeline.h"

namespace plannora::widgets {

enum class Face { regular, medium, semiBold, bold, system, systemMedium, systemBold, systemHeavy };
enum class HAlign { leading, center, trailing };
enum class VAlign { top, center, bottom, lastBaseline };

struct TextRun {
  std::string text;
  Face face = Face::regular;
  double size = 12;
  Color color;
  double kerning = 0;
  int lineLimit = 0;        // 0: no limit
  double minScale = 1;      // how far the text may shrink to fit its line(s)
  bool monospacedDigits = false;
  bool strikethrough = false;
};

struct View {
  std::string tag = "div";
  std::string role;  // "text", "link", "button", "countdown", "progress", "spacer", "image", ...
  std::string text;  // the text of a leaf text run
  std::vector<std::pair<std::string, std::string>> style;
  std::vector<std::pair<std::string, std::string>> attributes;
  std::vector<View> children;

  View&& css(std::string property, std::string value) &&;
  View&& attr(std::string name, std::string value) &&;
  // A fixed width and/or height; alignment of the content inside.
  View&& frame(std::optional<double> width, std::optional<double> height, HAlign align = HAlign::center) &&;
  View&& maxWidth(double width) &&;
  View&& fullWidth() &&;
  View&& padding(double all) &&;
  View&& padding(double vertical, double horizontal) &&;
  View&& padding(double top, double trailing, double bottom, double leading) &&;
  View&& offset(double x, double y) &&;
  View&& fill(const std::string& cssBackground) &&;
  View&& opacity(double value) &&;
};

View vstack(HAlign align, double spacing, std::vector<View> children);
View hstack(VAlign align, double spacing, std::vector<View> children);
// Children placed from the top-leading corner (each may be offset); the first sets no size.
View zstack(std::vector<View> children);
// Children centred on each other.
View overlay(std::vector<View> children);
// Flexible space along the enclosing stack's axis.
View spacer(double minLength = 0);
// Fixed empty space.
View gap(double width, double height);

View text(TextRun run);
// One line made of several runs.
View richText(std::vector<TextRun> runs, int lineLimit = 1);
// A named system symbol ("checkmark", "play.fill", "graduationcap.fill").
View symbol(std::string name, double size, Face face, Color color);
// A named image asset ("WidgetGradCapMark"), tinted.
View image(std::string asset, Color tint);

View capsule(const std::string& fill, std::optional<double> width, std::optional<double> height);
View roundedRect(double radius, const std::string& fill, std::optional<double> width, std::optional<double> height);
View circle(const std::string& fill, double diameter);
View ring(const Color& color, double lineWidth, double diameter);
// CSS for a linear gradient from the top-leading to the bottom-trailing corner.
std::string diagonalGradient(const Color& from, const Color& to);

// A region that opens `url` when tapped.
View link(std::string url, View label);
// A button that runs `intent` in the background when tapped.
View intentButton(const BackgroundIntent& intent, View label);

// The platform's timer text over [start, end] counting down, without an hours field, drawn as
// of `now` and kept running by the page.
View countdown(const DateTime& start, const DateTime& end, const DateTime& now, TextRun style, double width);
// A linear progress bar over [start, end]: it fills up as time passes, or starts full and
// empties when `countsDown`.
View timerProgress(const DateTime& start, const DateTime& end, const DateTime& now, bool countsDown,
                   const Color& tint, const Color& track);
// A circular progress ring over [start, end] counting down.
View timerRing(const DateTime& start, const DateTime& end, const DateTime& now, const Color& tint,
               double diameter, double lineWidth);

// The whole widget: its size by family, background, colour scheme and tap URL.
struct WidgetChrome {
  std::string kind;
  WidgetFamily family = WidgetFamily::small;
  ColorScheme scheme = ColorScheme::light;
  std::string background;  // CSS
  std::string url;         // empty: the app opens without a deep link
};
View widgetRoot(const WidgetChrome& chrome, View content);
// Point sizes of the families (a 393-point-wide phone).
double familyWidth(WidgetFamily family);
double familyHeight(WidgetFamily family);

std::string renderHtml(const View& view);
// Every text of the tree in document order (a rich text as one string).
std::vector<std::string> texts(const View& view);
// One line per text, link and button: "text", "link <url>", "button <url>", with nesting by
// two spaces of indent per link or button.
std::string outline(const View& view);
// Views of a role, in document order.
std::vector<const View*> findAll(const View& view, std::string_view role);
// The value of an attribute, or empty.
std::string attribute(const View& view, std::string_view name);
// The value of a style property, or empty.
std::string styleOf(const View& view, std::string_view property);

}  // namespace plannora::widgets
