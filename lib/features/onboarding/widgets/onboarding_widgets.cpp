/*
 * Builds the pieces the onboarding screens are put together from: a branded page frame, a progress
 * header, cards, buttons and a sheet laid over a calendar preview. Each piece is a struct of plain
 * fields whose build() turns them into a widget tree and keeps nothing between builds. Optional
 * parts follow from the fields, so an empty text or a missing skip handler leaves the part out
 * along with its spacing. The shared state is MockScheduleStore, which the calendar preview
 * listens to and redraws from when it changes.
 */
#include "lib/features/onboarding/widgets/onboarding_widgets.h"

#include "lib/design/font_utils_ex.h"
#include "lib/design/theme_ex.h"
#include "lib/design/widgets/common/custom_ink_well.h"
#include "lib/features/onboarding/services/mock_schedule_store.h"
#include "platform/core/date_format.h"
#include "platform/ui/container.h"
#include "platform/ui/flex.h"
#include "platform/ui/go_router.h"
#include "platform/ui/icon.h"
#include "platform/ui/layout_boxes.h"
#include "platform/ui/listenable_builder.h"
#include "platform/ui/refresh_indicator.h"
#include "platform/ui/safe_area.h"
#include "platform/ui/scroll_views.h"
#include "platform/ui/stack.h"
#include "platform/ui/text.h"

namespace plannora {

using namespace ui;

namespace {

// Shared by the page frame and the step header so that both look the same. Callers add it only
// when they have a skip handler.
Widget skipPill(BuildContext& context, const std::function<void()>& onSkip) {
  const auto& colors = newDesignSystemColor(context);
  return CustomInkWell{.onTap = onSkip,
                       .padding = EdgeInsets::symmetric(14, 6),
                       .color = colors.cardColor,
                       .borderColor = colors.outlineColor.withOpacity(0.5),
                       .borderRadius = BorderRadius::circular(20),
                       .child = Text{.data = "Skip", .style = poppinsMedium13(context)}};
}

}  // namespace

// The centred flag has to set two things: the column's alignment places each text block, while
// textAlign places the lines inside a block. With only one of them, either short titles or wrapped
// ones would sit off centre.
Widget onboardingTitle(BuildContext& context, const std::string& title, const std::string& subtitle, bool centred) {
  const auto& colors = newDesignSystemColor(context);
  const auto align = centred ? TextAlign::center : TextAlign::start;
  std::vector<Widget> children{Text{.data = title, .style = poppinsBold24(context), .textAlign = align}};
  // An empty text would still count as a child, and the column would add its 8 pixel spacing under
  // the title.
  if (!subtitle.empty())
    children.push_back(Text{.data = subtitle,
                            .style = poppinsRegular14(context).merge({.color = colors.secondaryTextColor}),
                            .textAlign = align});
  return Column{.mainAxisSize = MainAxisSize::min,
                .crossAxisAlignment = centred ? CrossAxisAlignment::center : CrossAxisAlignment::start,
                .spacing = 8,
                .children = children};
}

// Stacks the brand row, an optional role pill and the body from top to bottom. Only the body is
// flexible, so it gets the height the other two leave.
Widget OnboardingV2Scaffold::build(BuildContext& context) const {
  const auto& colors = newDesignSystemColor(context);
  // The logo tile is 32 wide with 6 of padding on each side, which leaves exactly the 20 the image
  // asks for. The expanded name after it takes up the free width and pushes a skip pill to the
  // right edge.
  std::vector<Widget> header{
      Container{.padding = EdgeInsets::all(6),
                .decoration = BoxDecoration{.color = kOnboardingAccent, .borderRadius = BorderRadius::circular(9)},
                .width = 32,
                .height = 32,
                .child = Image{.source = ImageSource::asset("assets/svgs/pnr_white_icon_without_name.svg"),
                               .width = 20,
                               .height = 20,
                               .semanticLabel = "Plannora"}},
      Expanded{.child = Text{.data = "Plannora", .style = poppinsBold18(context)}}};
  if (onSkip) header.push_back(skipPill(context, onSkip));

  std::vector<Widget> top{Padding{.padding = EdgeInsets{20, 12, 20, 8}, .child = Row{.spacing = 10, .children = header}}};
  // Trimmed on a copy, as build() is const. Only spaces are removed, not tabs or line breaks: "
  // Student " becomes "Student", and a label of nothing but spaces becomes empty. The emptiness
  // tests must stay first in the loops, because back() and front() are undefined on an empty
  // string.
  std::string label = roleLabel;
  while (!label.empty() && label.back() == ' ') label.pop_back();
  while (!label.empty() && label.front() == ' ') label.erase(label.begin());
  // The pill needs both parts. With the emoji or the trimmed label missing it is left out
  // entirely, rather than shown half filled.
  if (!roleEmoji.empty() && !label.empty()) {
    top.push_back(Padding{
        .padding = EdgeInsets{20, 4, 20, 0},
        .child = Row{.children = {Container{
                         .padding = EdgeInsets::symmetric(12, 6),
                         .decoration = BoxDecoration{.color = kOnboardingAccent.withOpacity(0.12),
                                                     .borderRadius = BorderRadius::circular(20)},
                         .child = Row{.mainAxisSize = MainAxisSize::min,
                                      .spacing = 6,
                                      .children = {Text{.data = roleEmoji, .style = poppinsRegular13(context)},
                                                   Text{.data = label,
                                                        .style = poppinsSemiBold13(context).merge(
                                                            {.color = kOnboardingAccent})}}}}}}});
  }
  // A scrolling body has no height limit, so it must not contain an Expanded of its own; a page
  // that wants to fill the screen or pin something to the bottom sets scrollable to false and gets
  // a bounded height. The Widget(...) wrappers give both branches of the conditional one type.
  Widget content = scrollable ? Widget(SingleChildScrollView{.padding = EdgeInsets{20, 16, 20, 32}, .child = body})
                              : Widget(Padding{.padding = EdgeInsets{20, 16, 20, 24}, .child = body});
  top.push_back(Expanded{.child = content});
  // The background lies outside the SafeArea, so its colour also covers the strips behind the
  // system bars while the content stays clear of them.
  return Container{.color = colors.backgroundColor,
                   .child = SafeArea{.child = Column{.crossAxisAlignment = CrossAxisAlignment::stretch, .children = top}}};
}

// Steps are counted from 1, and the same two numbers feed both the bar and the caption, so they
// cannot disagree.
Widget OnboardingStepHeader::build(BuildContext& context) const {
  const auto& colors = newDesignSystemColor(context);
  BuildContext* screen = &context;
  std::vector<Widget> segments;
  // Segment i is filled when i < step, so the current step counts as reached: step 2 of 5 fills
  // segments 0 and 1 and leaves three pale. Step 0 fills none, and a step at or above total fills
  // them all.
  for (int i = 0; i < total; ++i)
    segments.push_back(Expanded{
        .child = Container{.decoration = BoxDecoration{.color = i < step ? kOnboardingAccent
                                                                         : colors.outlineColor.withOpacity(0.3),
                                                       .borderRadius = BorderRadius::circular(3)},
                           .height = 6}});
  std::vector<Widget> row{
      CustomInkWell{.onTap = [screen] {
                      // Tested at the tap, not at build time, since the route stack may have
                      // changed in between. On the first route there is nothing to go back to and
                      // the tap does nothing.
                      if (GoRouter::of(*screen).canPop()) GoRouter::of(*screen).pop();
                    },
                    .width = 36,
                    .height = 36,
                    .alignment = Alignment::center(),
                    .color = colors.cardColor,
                    .shape = BoxShape::circle,
                    .child = Text{.data = "‹", .style = poppinsSemiBold18(context), .semanticsLabel = "Back"}},
      Expanded{.child = Row{.spacing = 6, .children = segments}}};
  // The segments are Expanded, so they shrink to make room for the pill and the row keeps its
  // width.
  if (onSkip) row.push_back(skipPill(context, onSkip));
  return Column{.mainAxisSize = MainAxisSize::min,
                .crossAxisAlignment = CrossAxisAlignment::start,
                .spacing = 8,
                .children = {Row{.spacing = 12, .children = row},
                             Text{.data = "Step " + std::to_string(step) + " of " + std::to_string(total),
                                  .style = poppinsMedium12(context).merge({.color = colors.secondaryTextColor})}}};
}

// The inner row takes its minimum width, so the outline hugs the text instead of spanning the
// sheet.
Widget OnboardingTrustPill::build(BuildContext& context) const {
  const auto& colors = newDesignSystemColor(context);
  const auto style = poppinsMedium11(context).merge({.color = colors.secondaryTextColor});
  // As tall as the pill: a plain Center takes the whole height it is given, which in a sheet's
  // column pushed the buttons below the screen.
  return Center{.heightFactor = 1,
                .child = Container{
                    .padding = EdgeInsets::symmetric(12, 6),
                    .decoration = BoxDecoration{.border = Border::all(colors.outlineColor.withOpacity(0.5), 1),
                                                .borderRadius = BorderRadius::circular(20)},
                    .child = Row{.mainAxisSize = MainAxisSize::min,
                                 .spacing = 8,
                                 .children = {Text{.data = "⭐", .style = poppinsRegular11(context)},
                                              Text{.data = "1M+ students", .style = style},
                                              Text{.data = "·", .style = style},
                                              Text{.data = "187 countries", .style = style},
                                              Text{.data = "·", .style = style},
                                              Text{.data = "Loved by students", .style = style}}}}};
}

// While busy is set, the card swaps its chevron for a spinner and stops reacting to taps, but
// keeps its texts and border.
Widget OnboardingOptionCard::build(BuildContext& context) const {
  const auto& colors = newDesignSystemColor(context);
  // The title is always present; the eyebrow above it and the subtitle below it are added only
  // when filled, so that no empty line or extra gap appears.
  std::vector<Widget> texts;
  if (!eyebrow.empty())
    texts.push_back(Text{.data = eyebrow, .style = poppinsSemiBold11(context).merge({.color = kOnboardingAccent})});
  texts.push_back(Text{.data = title, .style = poppinsSemiBold17(context)});
  if (!subtitle.empty())
    texts.push_back(Text{.data = subtitle, .style = poppinsRegular13(context).merge({.color = colors.secondaryTextColor})});
  Widget trailing = busy ? Widget(CircularProgressIndicator{.strokeWidth = 3, .color = kOnboardingAccent, .size = 24})
                         : Widget(Text{.data = "›", .style = poppinsMedium24(context).merge({.color = colors.secondaryTextColor})});
  // The handler is replaced by an empty function while busy, so a second tap cannot start the same
  // action again. Highlighting changes both the border's colour and its width, from 1 to 2.
  return CustomInkWell{
      .onTap = busy ? std::function<void()>{} : onTap,
      .padding = EdgeInsets::all(16),
      .color = colors.cardColor,
      .borderColor = highlighted ? kOnboardingAccent : colors.outlineColor.withOpacity(0.4),
      .borderWidth = highlighted ? 2.0 : 1.0,
      .borderRadius = BorderRadius::circular(18),
      .bounce = true,
      .child = Row{.spacing = 14,
                   .children = {Container{.alignment = Alignment::center(),
                                          .decoration = BoxDecoration{.color = kOnboardingAccent.withOpacity(0.12),
                                                                      .borderRadius = BorderRadius::circular(14)},
                                          .width = 48,
                                          .height = 48,
                                          .child = Text{.data = mark, .style = poppinsMedium22(context)}},
                                Expanded{.child = Column{.mainAxisSize = MainAxisSize::min,
                                                         .crossAxisAlignment = CrossAxisAlignment::start,
                                                         .spacing = 2,
                                                         .children = texts}},
                                trailing}}};
}

// The look and the tap are decided separately: enabled only selects the fill, while the handler
// given to the ink well decides whether a tap does anything.
Widget OnboardingPrimaryButton::build(BuildContext& context) const {
  const auto& colors = newDesignSystemColor(context);
  // Loading counts as enabled even without a handler, so the spinner is drawn on the full accent
  // and not on the faded one.
  const bool enabled = onPressed || isLoading;
  // Outlined is tested first and wins, so such a button has the card colour whether or not it is
  // enabled; the 0.35 fade applies to filled buttons only.
  const Color fill = outlined ? colors.cardColor : enabled ? kOnboardingAccent : kOnboardingAccent.withOpacity(0.35);
  const Color text = outlined ? colors.textColor : Colors::white;
  std::vector<Widget> row;
  if (!iconAsset.empty()) row.push_back(Image{.source = ImageSource::asset(iconAsset), .width = 20, .height = 20});
  // The local colour named text hides the member of the same name, so the label needs this->text.
  row.push_back(Text{.data = this->text, .style = poppinsSemiBold15(context).merge({.color = text})});
  // The spinner takes the place of both icon and text, in the text's colour so that it shows on
  // either fill. The button's height is fixed at 54, so the layout around it does not jump when
  // loading starts or ends.
  Widget label = isLoading ? Widget(CircularProgressIndicator{.strokeWidth = 3, .color = text, .size = 24})
                           : Widget(Row{.mainAxisAlignment = MainAxisAlignment::center,
                                        .mainAxisSize = MainAxisSize::min,
                                        .spacing = 10,
                                        .children = row});
  // Taps are cut off during loading, which prevents a second submission. Otherwise onPressed is
  // passed on as it is, and when unset there is nothing to call.
  return CustomInkWell{.onTap = isLoading ? std::function<void()>{} : onPressed,
                       .height = 54,
                       .alignment = Alignment::center(),
                       .color = fill,
                       .borderColor = outlined ? std::optional<Color>(colors.outlineColor.withOpacity(0.6)) : std::nullopt,
                       .borderRadius = BorderRadius::circular(16),
                       .bounce = true,
                       .child = label};
}

// Draws the classes of one day under a dark layer, as the backdrop of a sheet. The
// ListenableBuilder redraws it when the store reports a change, so classes added elsewhere appear
// without the screen being rebuilt.
Widget OnboardingCalendarPreview::build(BuildContext&) const {
  auto& store = MockScheduleStore::instance();
  // Copied to a local so that the builder does not capture this: it runs again on later store
  // changes, when this widget value may be gone.
  const double layer = dim;
  return ListenableBuilder{
      .listenable = &store,
      .builder = [&store, layer](BuildContext& ctx, const Widget&) -> Widget {
        const auto& colors = newDesignSystemColor(ctx);
        // Only the classes of the day shown: a whole week under "Today" would say the student
        // has every class today.
        const OnboardingPreviewDay day = onboardingPreviewDay(store.classes(), DateTime::now());
        // Title and date both come from the same computed day, so they stay in step even when that
        // day is not the current one. The pattern pads the day to two digits, as in "Monday, March
        // 04".
        std::vector<Widget> rows{
            Text{.data = day.title, .style = poppinsBold20(ctx)},
            Text{.data = DateFormat("EEEE, MMMM dd").format(day.date),
                 .style = poppinsRegular13(ctx).merge({.color = colors.secondaryTextColor})}};
        // day.classes holds positions in store.classes(), not the classes themselves: {0, 3} draws
        // the first and the fourth. They are valid only for the list they were computed from, so
        // both must be read within the same build. With no positions, just the title and date
        // remain.
        for (std::size_t i : day.classes) {
          const MockClass& c = store.classes()[i];
          rows.push_back(Container{
              .padding = EdgeInsets::symmetric(12, 10),
              .decoration = BoxDecoration{.color = c.colour.withOpacity(0.14), .borderRadius = BorderRadius::circular(12)},
              .child = Row{.spacing = 10,
                           .children = {Container{.color = c.colour, .width = 4, .height = 32},
                                        Text{.data = c.startTime + " – " + c.endTime,
                                             .style = poppinsMedium12(ctx).merge({.color = colors.secondaryTextColor})},
                                        Expanded{.child = Text{.data = c.name, .style = poppinsSemiBold14(ctx), .maxLines = 1}}}}});
        }
        // Later children are painted on top, so the black layer has to come last to darken the
        // calendar. Its opacity is dim: 0 leaves the calendar clear, 1 hides it completely.
        return Stack{.fit = StackFit::expand,
                     .children = {Container{.padding = EdgeInsets{20, 56, 20, 20},
                                            .color = colors.backgroundColor,
                                            .child = Column{.crossAxisAlignment = CrossAxisAlignment::stretch,
                                                            .spacing = 10,
                                                            .children = rows}},
                                  Container{.color = Colors::black.withOpacity(layer)}}};
      }};
}

// The dimming belongs to the preview, beneath the sheet, so the sheet keeps its full brightness.
// Left, right and bottom are pinned but top is not, which makes the sheet full width and as tall
// as its content. Its SafeArea skips the top inset, which matters only at the screen's upper edge,
// and keeps the bottom one so that buttons stay clear of the system bar. Store changes redraw the
// preview alone.
Widget OnboardingCalendarSheetScaffold::build(BuildContext& context) const {
  const auto& colors = newDesignSystemColor(context);
  return Stack{.fit = StackFit::expand,
               .children = {OnboardingCalendarPreview{.dim = dim},
                            Positioned{.left = 0,
                                       .right = 0,
                                       .bottom = 0,
                                       .child = Container{
                                           .padding = EdgeInsets{20, 16, 20, 28},
                                           .decoration = BoxDecoration{.color = colors.cardColor,
                                                                       .borderRadius = BorderRadius::onlyTop(28)},
                                           .child = SafeArea{.top = false, .child = sheet}}}}};
}

}  // namespace plannora
