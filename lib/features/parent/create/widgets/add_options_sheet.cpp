/*
 * Builds the sheet of cards from which a parent starts a new entry, and opens it. The opener wraps
 * the label in the widget and hands it to the modal sheet; build then turns the option table into
 * cards under a title and a dated subtitle. A tap pops the route with the card's CreateEntryType,
 * and that value becomes the result of the task the opener returned. Nothing is stored here, so
 * the caller acts on the awaited answer alone.
 */
#include "lib/features/parent/create/widgets/add_options_sheet.h"

#include "lib/design/font_utils_ex.h"
#include "lib/design/parent_portal_colors.h"
#include "platform/core/date_format.h"
#include "platform/ui/bottom_sheet.h"
#include "platform/ui/container.h"
#include "platform/ui/flex.h"
#include "platform/ui/gesture_detector.h"
#include "platform/ui/icon.h"
#include "platform/ui/layout_boxes.h"
#include "platform/ui/navigator.h"
#include "platform/ui/safe_area.h"
#include "platform/ui/semantics.h"
#include "platform/ui/text.h"
#include "platform/ui/material_icons.h"

namespace plannora {

using namespace ui;

namespace {

// One card of the sheet: the kind a tap answers and what the card shows. The strings are literals,
// so plain pointers stay valid for the whole run.
struct Option {
  CreateEntryType type;
  const char* title;
  const char* text;
  int icon;
};
// Cards appear in this order. The build loop takes all it needs from a row, so the loop stays as
// it is when a row is added.
constexpr Option kOptions[] = {
    {CreateEntryType::task, "New task", "Homework, reading, prep", ui::material_icons::kDone},           // done
    {CreateEntryType::event, "New event", "Practice, meeting, trip", ui::material_icons::kEvent},         // event
    {CreateEntryType::classEntry, "Log a class", "Add a recurring period", ui::material_icons::kSchool},  // school
};

}  // namespace

// Puts the first word of the label before the date: "Sam Lee" on Monday, March 10 gives "For Sam ·
// Monday, March 10".
std::string addOptionsSubtitle(const std::string& studentLabel, const DateTime& today) {
  // Converted to local time first, since the day of an instant depends on the zone: 23:00 on March
  // 10 in UTC is already March 11 two hours further east.
  const std::string date = DateFormat("EEEE, MMMM d").format(today.toLocal());
  const std::string first = firstWordOf(studentLabel);
  return first.empty() ? date : "For " + first + " \u00b7 " + date;
}

Widget AddOptionsBottomSheet::build(BuildContext& context) const {
  const ParentPortalColors& c = parentPortalColors(context);
  // The tap handlers run after build has returned, so they keep a pointer to the context, through
  // which pop finds the route to close.
  BuildContext* sheet = &context;
  std::vector<Widget> children{
      Text{.data = "Add something new", .style = poppinsBold22(context).merge({.color = c.ink})},
      Text{.data = addOptionsSubtitle(studentLabel, DateTime::now()), .style = poppinsRegular14(context).merge({.color = c.inkSecondary})}};
  for (const Option& option : kOptions) {
    const CreateEntryType type = option.type;
    // The label makes the card one button named by its title. Opaque hit testing lets the padding
    // and gaps take taps too, not just the text and the icon.
    children.push_back(Semantics{
        .label = option.title,
        .role = SemanticsRole::button,
        .child = GestureDetector{
            .behavior = HitTestBehavior::opaque,
            .onTap = [sheet, type] { Navigator::pop(*sheet, type); },
            .child = Container{.padding = EdgeInsets::all(14),
                               .decoration = BoxDecoration{.color = c.surface,
                                                           .border = Border::all(c.cardBorder),
                                                           .borderRadius = BorderRadius::circular(16)},
                               .child = Row{.spacing = 12,
                                            .children = {Container{.decoration = BoxDecoration{.color = c.accentTint,
                                                                                               .borderRadius = BorderRadius::circular(12)},
                                                                   .width = 40,
                                                                   .height = 40,
                                                                   .child = Center{.child = Icon{.icon = IconData{option.icon}, .size = 22,
                                                                                                 .color = c.accentStrong}}},
                                                         Expanded{.child = Column{.crossAxisAlignment = CrossAxisAlignment::start,
                                                                                  .spacing = 2,
                                                                                  .children = {Text{.data = option.title,
                                                                                                    .style = poppinsSemiBold15(context).merge({.color = c.ink})},
                                                                                               Text{.data = option.text,
                                                                                                    .style = poppinsRegular13(context).merge(
                                                                                                        {.color = c.inkSecondary})}}}}}}}}});
  }
  // Pops without a value, so the awaited answer is empty, just as when the sheet is dismissed.
  children.push_back(Semantics{.label = "Cancel",
                               .role = SemanticsRole::button,
                               .child = GestureDetector{.behavior = HitTestBehavior::opaque,
                                                        .onTap = [sheet] { Navigator::pop(*sheet); },
                                                        .child = Container{.alignment = Alignment::center(),
                                                                           .padding = {0, 12, 0, 12},
                                                                           .child = Text{.data = "Cancel",
                                                                                         .style = poppinsSemiBold15(context).merge({.color = c.inkSecondary})}}}});
  // The minimum main axis size keeps the column as tall as its rows instead of filling the height
  // on offer.
  return SafeArea{.child = Padding{.padding = {20, 20, 20, 12},
                                   .child = Column{.mainAxisSize = MainAxisSize::min,
                                                   .crossAxisAlignment = CrossAxisAlignment::stretch,
                                                   .spacing = 12,
                                                   .children = std::move(children)}}};
}

// Not a coroutine: it returns the sheet's task directly, so its locals are gone while the sheet is
// open. The builder therefore captures its own copy of the widget.
Task<std::optional<CreateEntryType>> showAddOptionsBottomSheet(BuildContext& context, std::string studentLabel) {
  const ParentPortalColors& c = parentPortalColors(context);
  Widget sheet = AddOptionsBottomSheet{.studentLabel = std::move(studentLabel)};
  // The template argument must stay the type that the cards pass to pop.
  return showModalBottomSheet<CreateEntryType>(context, BottomSheetOptions{.builder = [sheet](BuildContext&) { return sheet; },
                                                                           .isScrollControlled = true,
                                                                           .useRootNavigator = true,
                                                                           .backgroundColor = c.sheetBackground,
                                                                           .borderRadius = BorderRadius::onlyTop(24),
                                                                           .clipBehavior = Clip::antiAlias});
}

}  // namespace plannora
