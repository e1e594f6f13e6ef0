/*
 * Builds the pieces that the widget-settings screens are put together from. The functions keep no
 * state: the caller passes in the current value and a callback, and a tap on a row, chip or size
 * segment just runs that callback, so the caller has to build again for a new choice to show. page
 * frames finished blocks, card frames rows, and switchRow, valueRow and chips give what goes
 * inside a card. showChoiceSheet works differently, answering through a task once its sheet
 * closes. Surface and text colours come mainly from the design system, looked up through the
 * context on each build.
 */
#include "lib/features/notifications/widget_settings/screens/widget_settings_parts.h"

#include "lib/design/buttons/primary_button_view.h"
#include "lib/design/font_utils_ex.h"
#include "lib/design/theme_constants.h"
#include "lib/design/theme_ex.h"
#include "lib/design/widgets/other/simple_app_bar_view.h"
#include "lib/model/rules/utils.h"
#include "platform/core/clock.h"
#include "platform/ui/bottom_sheet.h"
#include "platform/ui/container.h"
#include "platform/ui/divider.h"
#include "platform/ui/flex.h"
#include "platform/ui/gesture_detector.h"
#include "platform/ui/icon.h"
#include "platform/ui/layout_boxes.h"
#include "platform/ui/navigator.h"
#include "platform/ui/safe_area.h"
#include "platform/ui/scaffold.h"
#include "platform/ui/scroll_views.h"
#include "platform/ui/semantics.h"
#include "platform/ui/text.h"
#include "platform/ui/theme.h"
#include "platform/ui/toggles.h"
#include "platform/ui/wrap.h"
#include "platform/ui/material_icons.h"

namespace plannora::widget_settings_ui {

using namespace ui;

namespace {

const IconData kChevronRight{.codePoint = ui::material_icons::kChevronRight};
// The platform vendor's article on adding widgets to the home screen.
constexpr const char* kHowToAddWidgets = "https://support.apple.com/en-us/118610";

}  // namespace

// Takes the page by value so that its blocks can be moved into the column. Each item brings its
// own gap below it: with 3 blocks the column gets 2 children for the intro, 6 for the blocks and 4
// for the button and the link, 12 in all.
Widget page(BuildContext& context, Page p) {
  const auto& colors = newDesignSystemColor(context);
  std::vector<Widget> children{Text{.data = p.intro, .style = poppinsRegular13(context).merge({.color = colors.secondaryTextColor})},
                               SizedBox{.height = 16}};
  for (auto& block : p.blocks) {
    children.push_back(std::move(block));
    // The last block gets its gap too, which is what separates it from the button. With no blocks
    // at all, the gap under the intro does that job.
    children.push_back(SizedBox{.height = 16});
  }
  // The page does not close itself. onDone is handed to the button as it came, so the caller's
  // callback has to leave the screen.
  children.push_back(PrimaryButtonView{.onPressed = p.onDone, .text = "Done"});
  children.push_back(SizedBox{.height = 12});
  // A tap handler is an ordinary function and cannot wait for the launch, so the task is handed to
  // the executor and runs on its own. Its outcome is not looked at here.
  children.push_back(Center{
      .child = GestureDetector{.onTap = [] { spawn(clock().executor(), Utils::tryLaunchUrl(kHowToAddWidgets, LaunchMode::externalApplication), "widget settings: how to add"); },
                               .child = Text{.data = "How to add this widget",
                                             .style = poppinsMedium13(context).merge({.color = kAccentColor})}}});
  children.push_back(SizedBox{.height = 24});
  // Inside a scroll view the height is unbounded, so the column takes only the height of its
  // children, while stretch makes the blocks and the button fill the width left by the padding of
  // 20.
  return Scaffold{.appBar = SimpleAppBarView{.title = p.title},
                  .body = SingleChildScrollView{
                      .padding = EdgeInsets::all(20),
                      .child = Column{.mainAxisSize = MainAxisSize::min,
                                      .crossAxisAlignment = CrossAxisAlignment::stretch,
                                      .children = std::move(children)}}};
}

// Draws the text exactly as given and does not change its case, so callers pass it already in
// capitals. The small bottom inset keeps the header close to the card it belongs to.
Widget sectionHeader(BuildContext& context, const std::string& text) {
  const auto& colors = newDesignSystemColor(context);
  return Padding{.padding = EdgeInsets{.left = 4, .bottom = 6},
                 .child = Text{.data = text, .style = poppinsMedium12(context).merge({.color = colors.secondaryTextColor})}};
}

// Joins the rows into one rounded surface. Lines go between rows only, so 3 rows give 5 children
// (3 rows, 2 dividers), a single row has no line, and an empty list gives a card without content.
Widget card(BuildContext& context, std::vector<Widget> rows) {
  const auto& colors = newDesignSystemColor(context);
  std::vector<Widget> children;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (i > 0) children.push_back(Divider{.height = 1, .thickness = 0.5, .color = colors.outlineColor});
    // The padding goes around each row and not around the whole column, so the dividers still run
    // from one edge of the card to the other.
    children.push_back(Padding{.padding = EdgeInsets::symmetric(16, 12), .child = std::move(rows[i])});
  }
  return Container{.decoration = BoxDecoration{.color = colors.cardColor, .borderRadius = BorderRadius::circular(14)},
                   .child = Column{.mainAxisSize = MainAxisSize::min,
                                   .crossAxisAlignment = CrossAxisAlignment::stretch,
                                   .children = std::move(children)}};
}

namespace {

// The left-hand text block shared by switchRow and valueRow. An empty subtitle adds no second
// text, so such a row is one line high and has no blank space under its title.
Widget titles(BuildContext& context, const std::string& title, const std::string& subtitle) {
  const auto& colors = newDesignSystemColor(context);
  std::vector<Widget> lines{Text{.data = title, .style = poppinsMedium14(context).merge({.color = colors.textColor})}};
  if (!subtitle.empty())
    lines.push_back(Text{.data = subtitle, .style = poppinsRegular12(context).merge({.color = colors.secondaryTextColor})});
  return Column{.mainAxisSize = MainAxisSize::min, .crossAxisAlignment = CrossAxisAlignment::start, .children = std::move(lines)};
}

}  // namespace

// The titles are expanded, which pushes the switch to the right edge. The switch has no text of
// its own, so the title is repeated as its semantics label. Only the switch reacts to a tap here,
// whereas valueRow reacts over its full width.
Widget switchRow(BuildContext& context, const std::string& title, const std::string& subtitle, bool value,
                 std::function<void(bool)> onChanged) {
  return Row{.crossAxisAlignment = CrossAxisAlignment::center,
             .children = {Expanded{.child = titles(context, title, subtitle)},
                          Semantics{.label = title, .child = Switch{.value = value, .onChanged = std::move(onChanged)}}}};
}

// Marks the choice whose stored value equals `selected` exactly. A value that matches none leaves
// every chip unmarked, with no fallback to the first one as in labelOf, and two choices with the
// same value would both be marked.
Widget chips(BuildContext& context, const std::vector<Choice>& choices, const std::string& selected,
             std::function<void(const std::string&)> onSelect) {
  const auto& colors = newDesignSystemColor(context);
  std::vector<Widget> children;
  for (const Choice& choice : choices) {
    const std::string& label = choice.first;
    // The handler runs long after this loop and after `choices` may be gone, so it captures its
    // own copy of the value.
    const std::string value = choice.second;
    const bool on = value == selected;
    const ui::Color fill = on ? kAccentColor : colors.fieldBackgroundColor;
    const ui::Color ink = on ? ui::Color{0xFFFFFFFF} : colors.textColor;
    // The chosen chip stays tappable: tapping it calls onSelect again with the value already set,
    // so the callback must cope with a repeat.
    children.push_back(Semantics{
        .label = label,
        .selected = on,
        .child = GestureDetector{
            .onTap = [onSelect, value] { onSelect(value); },
            .child = Container{.padding = EdgeInsets::symmetric(14, 8),
                               .decoration = BoxDecoration{.color = fill,
                                                           .borderRadius = BorderRadius::circular(20)},
                               .child = Text{.data = label,
                                             .style = poppinsMedium13(context).merge({.color = ink})}}}});
  }
  // Chips that do not fit on one line continue on the next, so long labels need no fixed number of
  // columns.
  return Wrap{.spacing = 8, .runSpacing = 8, .children = std::move(children)};
}

// Offers three fixed sizes and reports the lower-case value, not the label: a tap on "Medium"
// calls onSelect with "medium". `selected` must be spelled the same way, since "Medium" would mark
// no segment.
Widget sizeSelector(BuildContext& context, const std::string& selected, std::function<void(const std::string&)> onSelect) {
  const auto& colors = newDesignSystemColor(context);
  std::vector<Widget> segments;
  // The temporary list lives until the loop ends, so references into it are good while building.
  // The tap handlers outlive it and therefore capture a copy of the value.
  for (const Choice& choice : std::vector<Choice>{{"Small", "small"}, {"Medium", "medium"}, {"Large", "large"}}) {
    const std::string& label = choice.first;
    const std::string value = choice.second;
    const bool on = value == selected;
    // The chosen size in the accent, as a chosen chip is: a lighter segment on the card would
    // barely show in the dark theme.
    const ui::Color fill = on ? kAccentColor : ui::Color{0x00000000};
    const ui::Color ink = on ? ui::Color{0xFFFFFFFF} : colors.textColor;
    // Expanded gives the three segments equal widths whatever their labels, so the container needs
    // only vertical padding.
    segments.push_back(Expanded{
        .child = Semantics{
            .label = label,
            .selected = on,
            .child = GestureDetector{
                .onTap = [onSelect, value] { onSelect(value); },
                .child = Container{
                    .padding = EdgeInsets::symmetric(0, 10),
                    .decoration = BoxDecoration{.color = fill,
                                                .borderRadius = BorderRadius::circular(10)},
                    .child = Center{.child = Text{.data = label,
                                                  .style = poppinsMedium13(context).merge({.color = ink})}}}}}});
  }
  return Container{.padding = EdgeInsets::all(4),
                   .decoration = BoxDecoration{.color = colors.cardColor, .borderRadius = BorderRadius::circular(12)},
                   .child = Row{.children = std::move(segments)}};
}

// Shows `value` as it is given, so callers pass a label fit for reading and not the stored
// setting. The opaque hit test lets the empty space between the title and the value take the tap
// as well.
Widget valueRow(BuildContext& context, const std::string& title, const std::string& subtitle, const std::string& value,
                std::function<void()> onTap) {
  const auto& colors = newDesignSystemColor(context);
  return Semantics{
      .label = title,
      .child = GestureDetector{
          .behavior = HitTestBehavior::opaque,
          .onTap = std::move(onTap),
          .child = Row{.crossAxisAlignment = CrossAxisAlignment::center,
                       .children = {Expanded{.child = titles(context, title, subtitle)},
                                    Text{.data = value,
                                         .style = poppinsRegular14(context).merge({.color = colors.secondaryTextColor})},
                                    Icon{.icon = kChevronRight, .size = 20, .color = colors.secondaryTextColor}}}}};
}

// Draws fixed example lines on a card. The lines are taken by value so that their texts can be
// moved into the widgets.
Widget sample(BuildContext& context, std::vector<SampleLine> lines) {
  const auto& colors = newDesignSystemColor(context);
  // The to-do widget's overdue red (its palette's "danger" pair).
  const ui::Color overdueRed =
      Theme::of(context).brightness == ui::Brightness::dark ? ui::Color(0xFFFF7A70) : ui::Color(0xFFD93A2E);
  std::vector<Widget> children;
  for (auto& line : lines) {
    Widget text = Text{.data = std::move(line.text), .style = poppinsMedium13(context).merge({.color = colors.textColor})};
    // An empty `overdue` marks a plain line, which becomes a single text. A line such as "•
    // Exercises p.108" with "Yesterday" becomes a row of three: the text, a gap of 8 and the red
    // part.
    if (line.overdue.empty()) {
      children.push_back(std::move(text));
      continue;
    }
    children.push_back(Row{.children = {std::move(text), SizedBox{.width = 8},
                                        Text{.data = std::move(line.overdue),
                                             .style = poppinsMedium13(context).merge({.color = overdueRed})}}});
  }
  return Semantics{.label = "Widget sample",
                   .child = Container{.padding = EdgeInsets::all(16),
                                      .decoration = BoxDecoration{.color = colors.cardColor,
                                                                  .borderRadius = BorderRadius::circular(22)},
                                      .child = Column{.mainAxisSize = MainAxisSize::min,
                                                      .crossAxisAlignment = CrossAxisAlignment::start,
                                                      .children = std::move(children)}}};
}

// Compares stored values, not labels, and the first match wins. With {"Small", "small"} and
// {"Large", "large"}, "large" gives "Large", while "huge" gives "Small". The order of the list
// therefore decides what an unknown value shows as.
std::string labelOf(const std::vector<Choice>& choices, const std::string& value) {
  for (const Choice& choice : choices)
    if (choice.second == value) return choice.first;
  // The empty check has to come first, because front() on an empty vector is undefined.
  return choices.empty() ? std::string() : choices.front().first;
}

// Not a coroutine itself: it hands on the task of showModalBottomSheet. The builder may run after
// this function has returned, so it captures copies of the title and the choices and not
// references to the parameters.
Task<std::optional<std::string>> showChoiceSheet(BuildContext& context, std::string title, std::vector<Choice> choices) {
  // As the phone draws an action sheet: the title and the actions in one rounded group, "Cancel"
  // in a group of its own below it, both floating over the dimmed screen.
  return showModalBottomSheet<std::string>(
      context,
      {.builder = [title, choices](BuildContext& sheet) -> Widget {
         const auto& colors = newDesignSystemColor(sheet);
         // Holds the colours by reference, which is enough because it is called only within this
         // one run of the builder.
         auto group = [&colors](std::vector<Widget> rows) -> Widget {
           return Container{.decoration = BoxDecoration{.color = colors.cardColor, .borderRadius = BorderRadius::circular(14)},
                            .child = Column{.mainAxisSize = MainAxisSize::min,
                                            .crossAxisAlignment = CrossAxisAlignment::stretch,
                                            .children = std::move(rows)}};
         };
         std::vector<Widget> actions{Padding{.padding = EdgeInsets::all(14),
                                             .child = Center{.child = Text{.data = title,
                                                                           .style = poppinsMedium13(sheet).merge(
                                                                               {.color = colors.secondaryTextColor})}}}};
         for (const Choice& choice : choices) {
           const std::string& label = choice.first;
           const std::string value = choice.second;
           // The title is already the first row of the group, so every action can put a line above
           // itself without the first-row check that card needs.
           actions.push_back(Divider{.height = 1, .thickness = 0.5, .color = colors.outlineColor});
           // Popping with a value closes the sheet and makes that value the task's answer. The
           // handler refers to the sheet's own context, so the route that is popped is the sheet
           // and not the screen under it.
           actions.push_back(GestureDetector{
               .behavior = HitTestBehavior::opaque,
               .onTap = [&sheet, value] { Navigator::pop(sheet, value); },
               .child = Padding{.padding = EdgeInsets::all(16),
                                .child = Center{.child = Text{.data = label,
                                                              .style = poppinsRegular16(sheet).merge(
                                                                  {.color = kAccentColor})}}}});
         }
         // Pops without a value, so the waiting caller gets an empty optional and can tell Cancel
         // from a choice.
         Widget cancel = GestureDetector{
             .behavior = HitTestBehavior::opaque,
             .onTap = [&sheet] { Navigator::pop(sheet); },
             .child = Padding{.padding = EdgeInsets::all(16),
                              .child = Center{.child = Text{.data = "Cancel",
                                                            .style = poppinsMedium16(sheet).merge(
                                                                {.color = kAccentColor})}}}};
         // SafeArea keeps the lower group clear of the system area at the bottom edge. The sheet's
         // own background is transparent, so the gap of 8 between the two groups shows the screen
         // behind.
         return SafeArea{.child = Padding{
                             .padding = EdgeInsets::all(8),
                             .child = Column{.mainAxisSize = MainAxisSize::min,
                                             .crossAxisAlignment = CrossAxisAlignment::stretch,
                                             .children = {group(std::move(actions)), SizedBox{.height = 8},
                                                          group({std::move(cancel)})}}}};
       },
       .backgroundColor = ui::Color{0x00000000}});
}

}  // namespace plannora::widget_settings_ui
