/*
 * Lets the user choose a subject through a field that opens a bottom sheet. A tap on the field
 * launches pick, which shows the sheet and waits; the sheet marks rows in its own state and hands
 * the marked subject back on "Done"; pick then passes it to onSelect. The field never stores the
 * result itself: it draws whatever choice its widget carries, so the owner must rebuild it with
 * the new selection. When there is no subject to choose, a notice takes the field's place.
 */
#include "lib/features/parent/create/widgets/subject_dropdown_field.h"

#include "lib/design/font_utils_ex.h"
#include "lib/design/parent_portal_colors.h"
#include "lib/design/widgets/dropdown/default_dropdown_item_widget.h"
#include "lib/ui_common/custom_bottom_sheet.h"
#include "platform/ui/container.h"
#include "platform/ui/flex.h"
#include "platform/ui/gesture_detector.h"
#include "platform/ui/icon.h"
#include "platform/ui/layout_boxes.h"
#include "platform/ui/navigator.h"
#include "platform/ui/scroll_views.h"
#include "platform/ui/semantics.h"
#include "platform/ui/text.h"
#include "platform/ui/material_icons.h"

namespace plannora {

using namespace ui;

namespace {

constexpr int kExpandIcon = ui::material_icons::kExpandMore;  // expand_more

// A fixed 12 by 12 circle in the subject's colour, shown before the name of the selected subject.
Widget dot(Color color) {
  return Container{.decoration = BoxDecoration{.color = color, .shape = BoxShape::circle}, .width = 12, .height = 12};
}

}  // namespace

// The sheet's task is launched by this state, which cancels it on dispose.
Task<void> SubjectDropdownFieldState::pick(BuildContext* context) {
  // The current selection goes along as the sheet's initial one, next to the list of subjects to
  // offer.
  SubjectSheet sheet{.subjects = widget().choice.subjects, .initial = widget().choice.selectedSubject};
  // The sizes are fractions of the available height: the sheet opens at half and can be dragged
  // between 0.3 and 0.9.
  auto picking = showCustomDraggableBottomSheet<SubjectOption>(
      *context, sheet, {.initialChildSize = 0.5, .minChildSize = 0.3, .maxChildSize = 0.9, .borderRadius = 24});
  // The coroutine is suspended here for as long as the sheet is open. The context is not used
  // after this point.
  const std::optional<SubjectOption> picked = co_await std::move(picking);
  // An empty result means the sheet closed without a choice, and the old selection stands.
  // widget() is read afresh after the wait, because the owner may have rebuilt the field
  // meanwhile; a reference kept from before could be out of date.
  if (picked && widget().onSelect) widget().onSelect(*picked);
}

Widget SubjectDropdownFieldState::build(BuildContext& context) {
  const ParentPortalColors& c = parentPortalColors(context);
  const SubjectChoice& choice = widget().choice;
  // This branch has no tap handler, so the sheet cannot be opened from it. For "Ana Lopez" the
  // notice begins "Ana has no subjects yet"; with a blank name it begins "This student".
  if (choice.savesWithoutSubject()) {
    const std::string name = firstWordOf(widget().studentName);
    return Container{.padding = EdgeInsets::all(12),
                     .decoration = BoxDecoration{.color = c.surfaceMuted, .borderRadius = BorderRadius::circular(12)},
                     .child = Text{.data = (name.empty() ? std::string("This student") : name) +
                                           " has no subjects yet, so this is saved without one.",
                                   .style = poppinsRegular13(context).merge({.color = c.inkSecondary})}};
  }
  const auto& selected = choice.selectedSubject;
  std::vector<Widget> row;
  // The dot is added only when a subject is selected, so the placeholder starts at the left edge
  // of the row.
  if (selected) row.push_back(dot(selected->color));
  row.push_back(Expanded{.child = Text{.data = selected ? selected->name : "Select subject",
                                       .style = poppinsRegular15(context).merge({.color = selected ? c.ink : c.placeholder})}});
  row.push_back(Icon{.icon = IconData{kExpandIcon}, .size = 22, .color = c.inkSecondary});
  // The tap comes after build has returned, so the closure keeps a pointer to the context, not to
  // a local. It relies on that context living as long as the field is on screen.
  BuildContext* field = &context;
  return Semantics{.label = "Subject",
                   .value = selected ? selected->name : "Select subject",
                   .role = SemanticsRole::button,
                   .child = GestureDetector{.behavior = HitTestBehavior::opaque,
                                            .onTap = [this, field] { launch("subject field: pick", pick(field)); },
                                            .child = Container{.padding = {14, 13, 14, 13},
                                                               .decoration = BoxDecoration{.color = c.surface,
                                                                                           .border = Border::all(c.cardBorder),
                                                                                           .borderRadius = BorderRadius::circular(12)},
                                                               .child = Row{.spacing = 10, .children = std::move(row)}}}};
}

Widget SubjectSheetState::build(BuildContext& context) {
  const ParentPortalColors& c = parentPortalColors(context);
  std::vector<Widget> rows;
  for (const SubjectOption& subject : widget().subjects) {
    // Nothing is highlighted while marked_ is empty. The comparison is by value, so the mark does
    // not depend on a position in the list.
    const bool on = marked_ && *marked_ == subject;
    rows.push_back(Semantics{.label = subject.name,
                             .role = SemanticsRole::button,
                             .selected = on,
                             .child = GestureDetector{.behavior = HitTestBehavior::opaque,
                                                      .onTap = [this, subject] {
                                                        // A tap only marks the row and leaves the sheet
                                                        // open, so the user can change their mind: tapping
                                                        // Maths, then Art, then "Done" returns Art. The mark
                                                        // is written before setState so that the rebuild it
                                                        // asks for draws the new highlight.
                                                        marked_ = subject;
                                                        setState();
                                                      },
                                                      .child = DefaultDropdownItemWidgetV3{
                                                          .isSelected = on, .text = subject.name, .dotColor = subject.color}}});
  }
  BuildContext* sheet = &context;
  // The title row stays in place while the subjects scroll. Expanded gives the scroll view the
  // remaining height, which it needs as a limit inside a column.
  return Column{
      .crossAxisAlignment = CrossAxisAlignment::stretch,
      .children = {Padding{.padding = {20, 16, 12, 8},
                           .child = Row{.children = {Expanded{.child = Text{.data = "Select Subject",
                                                                            .style = poppinsSemiBold18(context).merge({.color = c.ink})}},
                                                     Semantics{.label = "Done",
                                                               .role = SemanticsRole::button,
                                                               .child = GestureDetector{
                                                                   .behavior = HitTestBehavior::opaque,
                                                                   .onTap = [this, sheet] {
                                                                     // Popping with a value makes it the result that pick
                                                                     // is waiting for. Without a mark the sheet closes
                                                                     // with no value, pick gets an empty optional and
                                                                     // onSelect is not called.
                                                                     if (marked_) Navigator::pop(*sheet, *marked_);
                                                                     else Navigator::pop(*sheet);
                                                                   },
                                                                   .child = Padding{.padding = EdgeInsets::all(8),
                                                                                    .child = Text{.data = "Done",
                                                                                                  .style = poppinsSemiBold15(context).merge(
                                                                                                      {.color = c.accentStrong})}}}}}}},
                   Expanded{.child = SingleChildScrollView{.padding = {16, 0, 16, 24},
                                                           .child = Column{.crossAxisAlignment = CrossAxisAlignment::stretch,
                                                                           .spacing = 6,
                                                                           .children = std::move(rows)}}}}};
}

}  // namespace plannora
