/*
 * Draws the shared pieces of the parent sign-up steps: the page frame with its header and progress
 * bar, and the headings, buttons, cards and rows that go inside it. Each `build` is const and
 * turns the widget's fields into a tree of platform widgets, keeping no state between builds, so a
 * change such as a new step or a busy button shows only when the caller builds again with new
 * values. Colours come from the portal palette of the context, and text goes through one style
 * helper. Taps run straight into the callbacks the screen passed in, and an absent callback
 * removes or disables its control where the piece allows for that.
 */
#include "lib/features/parent/common/parent_signup_widgets.h"

#include <sstream>

#include "lib/design/font_utils_ex.h"
#include "lib/design/parent_portal_colors.h"
#include "platform/ui/box_decoration.h"
#include "platform/ui/container.h"
#include "platform/ui/flex.h"
#include "platform/ui/gesture_detector.h"
#include "platform/ui/icon.h"
#include "platform/ui/layout_boxes.h"
#include "platform/ui/refresh_indicator.h"
#include "platform/ui/safe_area.h"
#include "platform/ui/scroll_views.h"
#include "platform/ui/semantics.h"
#include "platform/ui/text.h"

namespace plannora {

using namespace ui;

namespace {

// Only size, weight and colour are replaced, and the rest comes from the base Poppins style.
// Callers that need letter spacing or a line height merge it on top of the result.
TextStyle signupStyle(BuildContext& context, double size, FontWeight weight, Color color) {
  return poppinsRegular14(context).merge({.fontSize = size, .fontWeight = weight, .color = color});
}

// The opaque hit test makes the whole box of `child` respond, including its empty parts: the back
// arrow is a 22 icon, but its full 36 by 36 box takes the tap. `label` is what assistive
// technology announces, which an icon alone could not supply.
Widget tappable(std::string label, std::function<void()> onTap, Widget child) {
  return Semantics{.label = std::move(label),
                   .role = SemanticsRole::button,
                   .child = GestureDetector{.behavior = HitTestBehavior::opaque, .onTap = std::move(onTap),
                                            .child = std::move(child)}};
}

}  // namespace

std::string stepLabel(int step, int total) { return "STEP " + std::to_string(step) + " OF " + std::to_string(total); }

// Works on UTF-8 bytes, taking one whole character from each of the first two words and then
// raising ASCII letters. "ana maria ruiz" gives "AM": the third word is never read. A blank name
// gives an empty string.
std::string nameInitials(const std::string& name) {
  std::istringstream words(name);
  std::string word, initials;
  // The count is tested before the extraction, so the loop stops without reading a third word. A
  // successful extraction skips white space and yields at least one character, which is why
  // `word[0]` needs no check of its own.
  for (int i = 0; i < 2 && words >> word; ++i) {
    // The first character, whole even when it takes several bytes.
    std::size_t length = 1;
    // The cast matters where `char` is signed: a lead byte such as 0xC3 would otherwise be
    // negative, fail each comparison below and be cut to a single byte.
    const auto lead = static_cast<unsigned char>(word[0]);
    // The thresholds must run from high to low, since a larger lead byte also passes the smaller
    // ones. For example, 0xE2 fails the first test and gets 3 from the second; tested against 0xC0
    // first, it would get 2 and lose its last byte.
    if (lead >= 0xF0) length = 4;
    else if (lead >= 0xE0) length = 3;
    else if (lead >= 0xC0) length = 2;
    // `substr` stops at the end of the word, so a sequence cut short yields the bytes that are
    // there instead of throwing.
    initials += word.substr(0, length);
  }
  // Bytes of multi-byte characters are 0x80 or higher and so never fall between 'a' and 'z'; they
  // pass through unchanged. An accented small letter therefore stays small.
  for (char& c : initials)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return initials;
}

// Builds the row of controls first, then the progress segments, and stacks the two. `darkHeader`
// changes colours only; the layout is the same in both looks.
Widget ParentSignupStepHeader::build(BuildContext& context) const {
  const ParentPortalColors& colors = parentPortalColors(context);
  const Color headerInk = darkHeader ? colors.onAccent : colors.ink;
  std::vector<Widget> header;
  if (onBack)
    header.push_back(tappable("Back", onBack,
                              SizedBox{.width = 36,
                                       .height = 36,
                                       .child = Center{.child = Icon{.icon = IconData{parent_icons::kArrowBack},
                                                                     .size = 22,
                                                                     .color = headerInk}}}));
  // The label takes all the width left over, which keeps "Skip" at the far edge whether or not
  // there is a back arrow.
  header.push_back(Expanded{.child = Text{.data = label.empty() ? stepLabel(step, total) : label,
                                          .style = signupStyle(context, 12, FontWeight::w600,
                                                         darkHeader ? colors.onAccent : colors.inkSecondary)
                                                       .merge({.letterSpacing = 1.2})}});
  // "Skip" is added last because the row lays its children out in the order they were pushed.
  if (onSkip)
    header.push_back(tappable("Skip", onSkip,
                              Padding{.padding = EdgeInsets::symmetric(8, 8),
                                      .child = Text{.data = "Skip",
                                                    .style = signupStyle(context, 14, FontWeight::w600,
                                                                   darkHeader ? colors.onAccent : colors.accent)}}));
  std::vector<Widget> segments;
  // Steps count from 1 and the current one is filled too: step 3 of 8 gives three filled segments
  // and five unfilled. A step beyond `total` fills the whole bar, and a `total` of 0 draws no
  // segments.
  for (int i = 1; i <= total; ++i) {
    const bool filled = i <= step;
    Color fill = filled ? colors.accent : colors.track;
    if (darkHeader) fill = filled ? colors.onAccent : colors.onAccent.withOpacity(0.35);
    segments.push_back(Expanded{.child = Container{.decoration = BoxDecoration{.color = fill,
                                                                               .borderRadius = BorderRadius::circular(2)},
                                                   .height = 4}});
  }
  // With no colour set, the light header lets the page behind it show through. The fixed height of
  // 36 keeps the progress bar in the same place on steps without a back arrow. The bar's spoken
  // label uses the step numbers even when the screen shows a label of its own, so progress is
  // still announced.
  return Container{.padding = EdgeInsets{16, 8, 16, 12},
                   .color = darkHeader ? std::optional<Color>(colors.ink) : std::nullopt,
                   .child = Column{.crossAxisAlignment = CrossAxisAlignment::stretch,
                                   .spacing = 10,
                                   .children = {SizedBox{.height = 36,
                                                         .child = Row{.spacing = 8, .children = std::move(header)}},
                                                Semantics{.label = stepLabel(step, total) + " progress",
                                                          .child = Row{.spacing = 4, .children = std::move(segments)}}}}};
}

// The body takes the height left between header and footer and scrolls inside it, so the footer
// buttons stay in view however long the content is. The background container sits outside the safe
// area, so its colour also fills the insets while the content keeps clear of them.
Widget ParentSignupStepScaffold::build(BuildContext& context) const {
  const ParentPortalColors& colors = parentPortalColors(context);
  std::vector<Widget> top{
      ParentSignupStepHeader{.step = step, .total = total, .onBack = onBack, .onSkip = onSkip, .label = label, .darkHeader = darkHeader},
      Expanded{.child = SingleChildScrollView{.padding = EdgeInsets{20, 12, 20, 24}, .child = body}}};
  // Without footer widgets the whole block is left out, so its padding does not leave an empty
  // strip below the body.
  if (!footer.empty())
    top.push_back(Padding{.padding = EdgeInsets{20, 8, 20, 16},
                          .child = Column{.crossAxisAlignment = CrossAxisAlignment::stretch,
                                          .spacing = 10,
                                          .children = footer}});
  return Container{.color = colors.background,
                   .child = SafeArea{.child = Column{.crossAxisAlignment = CrossAxisAlignment::stretch,
                                                     .children = std::move(top)}}};
}

// Empty parts are skipped instead of being drawn as empty text, so the spacing of 8 falls only
// between lines that exist. The title alone carries the header role, giving assistive technology
// one heading to jump to.
Widget ParentSignupHeading::build(BuildContext& context) const {
  const ParentPortalColors& colors = parentPortalColors(context);
  std::vector<Widget> lines;
  if (!eyebrow.empty())
    lines.push_back(Text{.data = eyebrow,
                         .style = signupStyle(context, 12, FontWeight::w600, colors.accent).merge({.letterSpacing = 1.0})});
  if (!title.empty())
    lines.push_back(Semantics{.role = SemanticsRole::header,
                              .child = Text{.data = title,
                                            .style = signupStyle(context, 26, FontWeight::w700, colors.ink).merge({.height = 1.2})}});
  if (!subtitle.empty())
    lines.push_back(Text{.data = subtitle, .style = signupStyle(context, 15, kFontNormal, colors.inkSecondary).merge({.height = 1.4})});
  return Column{.crossAxisAlignment = CrossAxisAlignment::start, .spacing = 8, .children = std::move(lines)};
}

// Being busy and having no action both stop taps, but they look different, so the two conditions
// are kept apart below.
Widget ParentSignupButton::build(BuildContext& context) const {
  const ParentPortalColors& colors = parentPortalColors(context);
  // A busy button drops its tap handler, so a second tap cannot start the action again once the
  // caller has rebuilt with `busy` set.
  const bool enabled = onPressed && !busy;
  // The fill tests `onPressed` and not `enabled`: a filled button that is busy keeps its normal
  // colour behind the spinner, and only one without an action turns to the disabled colour.
  const Color fill = outlined ? colors.surface : (onPressed ? colors.ink : colors.disabled);
  const Color ink = outlined ? colors.ink : colors.onAccent;
  // Both branches are wrapped in `Widget` because the conditional operator needs one common type.
  // The spinner takes the text's colour, so it stands out on either fill.
  Widget content = busy ? Widget(CircularProgressIndicator{.strokeWidth = 2.5, .color = ink, .size = 20})
                        : Widget(Text{.data = text, .style = signupStyle(context, 16, FontWeight::w600, ink)});
  // The child's own semantics are excluded so that the text is not announced twice. The label set
  // here also keeps the button's name while the spinner stands in for the text.
  return Semantics{
      .label = text,
      .role = SemanticsRole::button,
      .enabled = enabled,
      .excludeSemantics = true,
      .child = GestureDetector{
          .behavior = HitTestBehavior::opaque,
          .onTap = enabled ? onPressed : std::function<void()>(),
          .child = Container{.decoration = BoxDecoration{.color = fill,
                                                         .border = outlined ? std::optional<Border>(Border::all(colors.outline, 1.2))
                                                                            : std::nullopt,
                                                         .borderRadius = BorderRadius::circular(14)},
                             .height = 52,
                             .child = Center{.child = std::move(content)}}}};
}

// The padding lies inside the tappable box, so the area that answers a tap is larger than the text
// itself.
Widget ParentSignupLink::build(BuildContext& context) const {
  const ParentPortalColors& colors = parentPortalColors(context);
  return tappable(text, onTap,
                  Padding{.padding = EdgeInsets::symmetric(8, 10),
                          .child = Text{.data = text,
                                        .style = signupStyle(context, 15, FontWeight::w600, colors.accentStrong),
                                        .textAlign = TextAlign::center}});
}

// The whole card is a single button announced by its title; the chevron is only a hint and has no
// handler of its own. The text column takes the spare width, which holds the chevron at the right
// edge and lets long text wrap.
Widget ParentSignupOptionCard::build(BuildContext& context) const {
  const ParentPortalColors& colors = parentPortalColors(context);
  return tappable(
      title, onTap,
      Container{.padding = EdgeInsets::all(16),
                .decoration = BoxDecoration{.color = colors.surface,
                                            .border = Border::all(colors.cardBorder, 1),
                                            .borderRadius = BorderRadius::circular(16),
                                            .boxShadow = {BoxShadow{colors.shadow, {0, 4}, 12, 0}}},
                .child = Row{.spacing = 14,
                             .children = {Container{.decoration = BoxDecoration{.color = colors.accentTint,
                                                                                .borderRadius = BorderRadius::circular(12)},
                                                    .width = 44,
                                                    .height = 44,
                                                    .child = Center{.child = Icon{.icon = IconData{icon},
                                                                                  .size = 22,
                                                                                  .color = colors.accentStrong}}},
                                          Expanded{.child = Column{
                                                       .crossAxisAlignment = CrossAxisAlignment::start,
                                                       .spacing = 4,
                                                       .children = {Text{.data = title,
                                                                         .style = signupStyle(context, 16, FontWeight::w600, colors.ink)},
                                                                    Text{.data = line,
                                                                         .style = signupStyle(context, 13, kFontNormal,
                                                                                        colors.inkSecondary)}}}},
                                          Icon{.icon = IconData{parent_icons::kChevronRight},
                                               .size = 22,
                                               .color = colors.inkMuted}}}});
}

// Purely for display, with no tap handling. The row aligns to the top, so the mark stays level
// with the title when the line below wraps.
Widget ParentSignupInfoRow::build(BuildContext& context) const {
  const ParentPortalColors& colors = parentPortalColors(context);
  // A number wins over the icon when both are set: "01" is drawn as text and `icon` is then
  // ignored. Either one is centred in the same 36 by 36 tile, so rows of both kinds line up.
  Widget mark = number.empty()
                    ? Widget(Icon{.icon = IconData{icon}, .size = 20, .color = colors.accentStrong})
                    : Widget(Text{.data = number, .style = signupStyle(context, 14, FontWeight::w700, colors.accentStrong)});
  return Container{
      .padding = EdgeInsets::all(14),
      .decoration = BoxDecoration{.color = colors.surface,
                                  .border = Border::all(colors.cardBorder, 1),
                                  .borderRadius = BorderRadius::circular(14)},
      .child = Row{.crossAxisAlignment = CrossAxisAlignment::start,
                   .spacing = 12,
                   .children = {Container{.decoration = BoxDecoration{.color = colors.accentTint,
                                                                      .borderRadius = BorderRadius::circular(10)},
                                          .width = 36,
                                          .height = 36,
                                          .child = Center{.child = std::move(mark)}},
                                Expanded{.child = Column{
                                             .crossAxisAlignment = CrossAxisAlignment::start,
                                             .spacing = 3,
                                             .children = {Text{.data = title,
                                                               .style = signupStyle(context, 15, FontWeight::w600, colors.ink)},
                                                          Text{.data = line,
                                                               .style = signupStyle(context, 13, kFontNormal, colors.inkSecondary)
                                                                            .merge({.height = 1.35})}}}}}}};
}

}  // namespace plannora
