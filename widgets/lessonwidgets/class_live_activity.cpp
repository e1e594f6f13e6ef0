/*
 * Turns the sync payload of a class into attributes and a content state, and draws the two as one
 * view tree with a lock-screen region and a Dynamic Island region. Parsing is strict and comes
 * first; the drawing works on the resulting values and keeps no state between calls. Title,
 * details and tap link are worked out once and shared by both halves, while the tint is picked per
 * colour scheme. The timers get the class interval and the caller's time, with the end first
 * passed through safeEnd.
 */
#include "widgets/lessonwidgets/class_live_activity.h"

#include "widgets/common/strict_json.h"
#include "widgets/common/widget_url.h"

namespace plannora::widgets {
namespace {

// The number is read as UTC milliseconds. The clock times shown to the user arrive as ready-made
// labels, so no zone conversion is needed for them.
DateTime dateFromMillis(const boost::json::object& o, std::string_view key) {
  return DateTime::fromMillisecondsSinceEpoch(requireInt(o, key), /*isUtc=*/true);
}

// The wrapper adds no spacing (0) and exists to carry data-region, the name by which a single
// presentation can be found in the finished tree.
View section(std::string name, View content) {
  View v = vstack(HAlign::leading, 0, {std::move(content)});
  v.role = "region";
  v.attributes.emplace_back("data-region", std::move(name));
  return v;
}

View badge() {
  return overlay({roundedRect(5, diagonalGradient(Color::rgb(0x44, 0x9B, 0xF1), Color::rgb(0x1D, 0x6F, 0xCF)), 18, 18),
                  symbol("graduationcap.fill", 9, Face::systemBold, Color::rgb(255, 255, 255))});
}

// The bar has a width of 4 and no height of its own; align-self: stretch makes it as tall as the
// row it stands in, with or without a details line.
View accentBar(const Color& tint) { return roundedRect(2, tint.css(), 4, std::nullopt).css("align-self", "stretch"); }

// A class interval that runs backwards draws as an empty interval at its start.
DateTime safeEnd(const ClassActivityAttributes::ContentState& s) { return s.end < s.start ? s.start : s.end; }

// Goes through safeEnd, so a class given as 10:00 to 09:00 counts over 10:00 to 10:00 and the
// timer is not handed a backwards interval.
View countdownText(const ClassActivityAttributes::ContentState& s, const DateTime& now, double width, TextRun style) {
  return countdown(s.start, safeEnd(s), now, std::move(style), width);
}

// The bar fills as the class goes on, since countsDown is false, while countdownText runs the
// other way over the same interval. In the row below, the spacer pushes the start and end labels
// to opposite edges.
View progressBlock(const ClassActivityAttributes::ContentState& s, const Color& tint, ColorScheme scheme, const DateTime& now) {
  const TextRun label{.face = Face::semiBold, .size = 11, .color = WidgetPalette::textSecondary().in(scheme)};
  TextRun a = label, b = label;
  a.text = s.startLabel;
  b.text = s.endLabel;
  return vstack(HAlign::leading, 4,
                {timerProgress(s.start, safeEnd(s), now, /*countsDown=*/false, tint, WidgetPalette::divider().in(scheme)),
                 hstack(VAlign::center, 0, {text(a), spacer(), text(b)}).fullWidth()})
      .fullWidth();
}

}  // namespace

// Reads what toJson writes, so a state survives the round trip. The dates are under "start" and
// "end" here, whereas the sync payload uses "startEpochMs" and "endEpochMs"; the two formats can't
// be swapped.
ClassActivityAttributes::ContentState ClassActivityAttributes::ContentState::fromJson(const boost::json::value& json) {
  const auto& o = asObject(json, "the content state");
  return {.subjectName = requireString(o, "subjectName"),
          .subjectColorHex = requireString(o, "subjectColorHex"),
          .room = requireString(o, "room"),
          .teacher = requireString(o, "teacher"),
          .start = dateFromMillis(o, "start"),
          .end = dateFromMillis(o, "end"),
          .startLabel = requireString(o, "startLabel"),
          .endLabel = requireString(o, "endLabel"),
          .hideDetails = requireBool(o, "hideDetails"),
          .isDark = requireBool(o, "isDark")};
}

// The key names must stay in step with fromJson, which requires each of them. Dates go out as
// whole milliseconds.
boost::json::object ClassActivityAttributes::ContentState::toJson() const {
  return {{"subjectName", subjectName},   {"subjectColorHex", subjectColorHex},
          {"room", room},                 {"teacher", teacher},
          {"start", start.millisecondsSinceEpoch()}, {"end", end.millisecondsSinceEpoch()},
          {"startLabel", startLabel},     {"endLabel", endLabel},
          {"hideDetails", hideDetails},   {"isDark", isDark}};
}

// The id goes into the attributes and the rest into the state. A new state field has to be added
// here as well as in fromJson and toJson, because the three list the keys separately. An empty
// string passes for a text key; a missing key throws.
std::pair<ClassActivityAttributes, ClassActivityAttributes::ContentState> classActivityFromSyncPayload(const boost::json::value& payload) {
  const auto& o = asObject(payload, "the payload");
  ClassActivityAttributes::ContentState state{.subjectName = requireString(o, "subjectName"),
              .subjectColorHex = requireString(o, "subjectColorHex"),
              .room = requireString(o, "room"),
              .teacher = requireString(o, "teacher"),
              .start = dateFromMillis(o, "startEpochMs"),
              .end = dateFromMillis(o, "endEpochMs"),
              .startLabel = requireString(o, "startLabel"),
              .endLabel = requireString(o, "endLabel"),
              .hideDetails = requireBool(o, "hideDetails"),
              .isDark = requireBool(o, "isDark")};
  return {ClassActivityAttributes{.classId = requireString(o, "id")}, std::move(state)};
}

// The order of the checks matters: hidden details come first, because the subject's own colour
// could give the subject away. A colour that does not parse, such as an empty one, ends in the
// neutral pair. For "#FF0000" the light tint stays as it is and the dark one becomes #FF4747: red
// is already full, and 28 percent of 255 is about 71, or 47 in hex.
ColorPair classTint(const ClassActivityAttributes::ContentState& state) {
  if (state.hideDetails) return WidgetPalette::accent();
  if (auto c = uiColorFromHex(state.subjectColorHex)) return {*c, lighten(*c, 0.28)};
  return WidgetPalette::neutral();
}

std::string classDetailsLine(const ClassActivityAttributes::ContentState& state) {
  std::string line;
  for (const auto* part : {&state.room, &state.teacher}) {
    if (part->empty()) continue;
    // The separator waits until the line has text, so an empty room leaves no dot in front of the
    // teacher: "B12" and "" give "B12", and "" with "Staff" gives "Staff".
    if (!line.empty()) line += " · ";
    line += *part;
  }
  return line;
}

std::optional<std::string> classDetailLink(const std::string& classId) {
  if (classId.empty()) return std::nullopt;
  return webAppLink("current_class_detail", classId);
}

View classLiveActivityView(const ClassActivityAttributes& attributes, const ClassActivityAttributes::ContentState& s, bool stale, const DateTime& now) {
  // An empty id still gets the link wrapper, with an empty URL, so the shape of the tree does not
  // depend on the id.
  const std::string tapUrl = classDetailLink(attributes.classId).value_or("");
  // Hiding the details empties this string, and both halves add their details row only when it has
  // text, so no blank line is left behind.
  const std::string details = s.hideDetails ? "" : classDetailsLine(s);
  const std::string title = s.hideDetails ? "Class in progress" : s.subjectName;
  const std::string compactTitle = s.hideDetails ? "Class" : s.subjectName;

  // Lock screen: the scheme the app chose, whatever the phone's.
  const ColorScheme lock = s.isDark ? ColorScheme::dark : ColorScheme::light;
  // The tint follows the app's choice of scheme here and is picked again for the island, because a
  // light lock screen and the dark island need different members of the pair.
  const Color lockTint = classTint(s).in(lock);
  const TextRun pillStyle{.face = Face::semiBold, .size = 11, .color = WidgetPalette::textPrimary().in(lock)};
  // The caller decides staleness; it is not derived from now. A class that is over but not marked
  // stale therefore still shows its countdown.
  View pillContent = stale ? text({.text = "Class ended", .face = pillStyle.face, .size = 11, .color = pillStyle.color})
                           : countdownText(s, now, 46, pillStyle);
  View pill = std::move(pillContent).padding(6, 10).fill(WidgetPalette::chipBackground().in(lock).css()).css("border-radius", "999px");
  // The column is a vector because the details row is optional; the progress block is appended
  // last so that it sits below whichever rows are present.
  std::vector<View> titleColumn{text({.text = title, .face = Face::bold, .size = 20, .color = WidgetPalette::textPrimary().in(lock),
                                      .lineLimit = 1})};
  if (!details.empty())
    titleColumn.push_back(text({.text = details, .face = Face::regular, .size = 11,
                                .color = WidgetPalette::textSecondary().in(lock), .lineLimit = 1})
                              .padding(2, 0, 0, 0));
  titleColumn.push_back(progressBlock(s, lockTint, lock, now).padding(13, 0, 0, 0));
  // "flex: 1 1 0" gives the title column all the width the accent bar leaves, which the full-width
  // progress block inside it needs in order to stretch.
  View lockScreen =
      link(tapUrl, vstack(HAlign::leading, 11,
                        {hstack(VAlign::center, 6,
                                {badge(),
                                 text({.text = "IN CLASS · " + s.startLabel + " \u2013 " + s.endLabel,
                                       .face = Face::semiBold, .size = 11, .color = WidgetPalette::textSecondary().in(lock),
                                       .kerning = 0.4, .lineLimit = 1}),
                                 spacer(4), std::move(pill)})
                             .fullWidth(),
                         hstack(VAlign::top, 11,
                                {accentBar(lockTint), vstack(HAlign::leading, 0, std::move(titleColumn)).css("flex", "1 1 0")})
                             .fullWidth()})
                     .padding(16))
          .fill(WidgetPalette::cardBackground().in(lock).css())
          .css("border-radius", "22px")
          .css("width", "369px");

  // Dynamic Island: always dark.
  const ColorScheme island = ColorScheme::dark;
  const Color tint = classTint(s).in(island);
  std::vector<View> leadingColumn{
      text({.text = title, .face = Face::bold, .size = 17, .color = WidgetPalette::textPrimary().in(island), .lineLimit = 1})};
  if (!details.empty())
    leadingColumn.push_back(text({.text = details, .face = Face::regular, .size = 12,
                                  .color = WidgetPalette::textSecondary().in(island), .lineLimit = 1}));
  View expandedLeading = hstack(VAlign::top, 8, {accentBar(tint), vstack(HAlign::leading, 2, std::move(leadingColumn))})
                             .padding(0, 0, 0, 4);
  View expandedTrailing =
      (stale ? text({.text = "Class ended", .face = Face::semiBold, .size = 12, .color = WidgetPalette::textPrimary().in(island)})
             : countdownText(s, now, 52, {.face = Face::semiBold, .size = 17, .color = WidgetPalette::textPrimary().in(island)}))
          .padding(0, 4, 0, 0);
  View expandedBottom = progressBlock(s, tint, island, now).padding(0, 4);
  View compactLeading = hstack(VAlign::center, 4,
                               {symbol("graduationcap.fill", 12, Face::systemBold, tint),
                                text({.text = compactTitle, .face = Face::semiBold, .size = 13,
                                      .color = WidgetPalette::textPrimary().in(island), .lineLimit = 1})
                                    .maxWidth(72)})
                            .padding(0, 0, 0, 2);
  // Unlike the lock-screen pill and the expanded trailing region, this one ignores stale: it keeps
  // the timer, which reads 0:00 once the class is over.
  View compactTrailing = countdownText(s, now, 44, {.face = Face::semiBold, .size = 13, .color = tint});
  View minimal = timerRing(s.start, safeEnd(s), now, tint, 22, 3);

  // The expanded, compact and minimal forms are all laid out in one tree, told apart by region
  // name, and one link around them gives them the same tap target.
  View islandView =
      link(tapUrl, vstack(HAlign::leading, 10,
                        {section("expanded", vstack(HAlign::leading, 8,
                                                    {hstack(VAlign::top, 8,
                                                            {section("expanded-leading", std::move(expandedLeading)),
                                                             spacer(), section("expanded-trailing", std::move(expandedTrailing))})
                                                         .fullWidth(),
                                                     section("expanded-bottom", std::move(expandedBottom))})),
                         hstack(VAlign::center, 12,
                                {section("compact-leading", std::move(compactLeading)), spacer(),
                                 section("compact-trailing", std::move(compactTrailing)),
                                 section("minimal", std::move(minimal))})
                             .fullWidth()})
                     .padding(14))
          .fill("#000000")
          .css("border-radius", "32px")
          .css("width", "369px")
          .attr("data-keyline", tint.css());

  View root = vstack(HAlign::leading, 14,
                     {section("lock-screen", std::move(lockScreen)), section("dynamic-island", std::move(islandView))});
  root.role = "live-activity";
  // This assignment replaces the whole attribute list, where section appends to it, so anything
  // added to root has to come after this line.
  root.attributes = {{"data-kind", "ClassLiveActivity"}, {"data-stale", stale ? "true" : "false"}};
  return root;
}

}  // namespace plannora::widgets
