/*
 * Lets a parent pick the colour that marks one student, from a palette in which colours used by
 * other students are blocked. The build method wraps everything in a listener on the shared colour
 * notifier. On each rebuild it works out afresh which slot is current, which are taken and which
 * is most distinct, then draws one swatch per palette slot and a preview. A tap writes the slot to
 * the notifier, whose change triggers the next rebuild, so the sheet keeps no selection of its
 * own.
 */
#include "lib/features/parent/connections/widgets/student_colour_sheet.h"

#include "lib/design/font_utils_ex.h"
#include "lib/design/parent_portal_colors.h"
#include "lib/design/student_color_palette.h"
#include "lib/features/parent/connections/student_colour_choice.h"
#include "platform/ui/container.h"
#include "platform/ui/flex.h"
#include "platform/ui/icon.h"
#include "platform/ui/ink_well.h"
#include "platform/ui/layout_boxes.h"
#include "platform/ui/listenable_builder.h"
#include "platform/ui/paint_effects.h"
#include "platform/ui/safe_area.h"
#include "platform/ui/semantics.h"
#include "platform/ui/text.h"
#include "platform/ui/wrap.h"
#include "lib/design/icon_points.h"

namespace plannora {

using namespace ui;

namespace {


// Draws one palette slot as a tappable tile: a colour block, a caption and sometimes a tag. The
// caller supplies the action through onTap, which is dropped when the slot belongs to another
// student.
Widget swatch(BuildContext& context, int slot, const StudentColourChoice& choice, std::function<void()> onTap) {
  const ParentPortalColors& colors = parentPortalColors(context);
  const StudentColor& colour = studentColor(slot);
  const bool selected = slot == choice.current;
  // The map is keyed by slot and holds the text to show for its holder. A free slot's caption is
  // just the colour name; a taken one adds a middle dot and that text.
  const auto taken = choice.taken.find(slot);
  const bool isTaken = taken != choice.taken.end();
  std::string caption = std::string(colour.name);
  if (isTaken) caption += " \u00b7 " + taken->second;
  std::vector<Widget> lines{Text{.data = caption, .style = poppinsMedium12(context).merge({.color = colors.ink}), .maxLines = 1}};
  // The tag is an extra line under the caption. The comparison can hold for one slot at most, so
  // no two tiles carry it.
  if (choice.mostDistinct == slot)
    lines.push_back(Text{.data = "Most distinct", .style = poppinsSemiBold11(context).merge({.color = colors.success})});
  // A taken slot is shown as such in three places that must agree: disabled for assistive
  // technology, drawn at 0.4 opacity, and given an empty tap callback. Selection is likewise told
  // in several ways: the semantics flag, a border 2 wide instead of 1 in the swatch's own colour,
  // and the check icon.
  return Semantics{
      .label = std::string(colour.name),
      .role = SemanticsRole::button,
      .selected = selected,
      .enabled = !isTaken,
      .child = Opacity{.opacity = isTaken ? 0.4 : 1.0,
                       .child = InkWell{.onTap = isTaken ? std::function<void()>() : std::move(onTap),
                                        .borderRadius = BorderRadius::circular(14),
                                        .child = Container{
                                            .padding = EdgeInsets::all(10),
                                            .decoration = BoxDecoration{.color = colors.surface,
                                                                        .border = Border::all(selected ? colour.swatch : colors.cardBorder, selected ? 2 : 1),
                                                                        .borderRadius = BorderRadius::circular(14)},
                                            .width = 104,
                                            // Stretched: an unselected swatch has no child to give it a width.
                                            .child = Column{.crossAxisAlignment = CrossAxisAlignment::stretch,
                                                            .spacing = 6,
                                                            .children = {Container{.decoration = BoxDecoration{.color = colour.swatch, .borderRadius = BorderRadius::circular(10)},
                                                                                   .height = 36,
                                                                                   .child = selected ? Widget(Center{.child = Icon{.icon = IconData{icon_points::kCheck}, .size = 20, .color = Colors::white}})
                                                                                                     : Widget()},
                                                                         Column{.crossAxisAlignment = CrossAxisAlignment::start, .children = lines}}}}}}};
}

// Shows a sample entry with fixed wording, so the parent sees the slot's three shades together:
// tint as the background, swatch as the narrow bar on the side and ink for the text.
Widget preview(BuildContext& context, int slot) {
  const StudentColor& colour = studentColor(slot);
  return Container{.padding = EdgeInsets::all(12),
                   .decoration = BoxDecoration{.color = colour.tint, .borderRadius = BorderRadius::circular(12)},
                   .child = Row{.spacing = 10,
                                .children = {Container{.decoration = BoxDecoration{.color = colour.swatch, .borderRadius = BorderRadius::circular(2)}, .width = 4, .height = 36},
                                             Expanded{.child = Column{.crossAxisAlignment = CrossAxisAlignment::start,
                                                                      .children = {Text{.data = "Track", .style = poppinsSemiBold14(context).merge({.color = colour.ink})},
                                                                                   Text{.data = "4:30 to 5:30", .style = poppinsRegular12(context).merge({.color = colour.ink})}}}},
                                             Text{.data = "Lab write-up", .style = poppinsMedium12(context).merge({.color = colour.ink})}}}};
}

}  // namespace

// Returns a listener rather than the finished content, so a colour change redraws the sheet
// without its owner having to rebuild it.
Widget StudentColourSheet::build(BuildContext&) const {
  // The members are copied into locals because the builder runs again on later notifications and
  // captures by value; capturing `this` would tie it to the lifetime of this widget value. The
  // copied shared pointer also keeps the notifier alive for as long as the builder exists, while
  // .listenable gets just the raw pointer.
  auto colours = this->colours;
  Children student = this->student;
  std::vector<Children> students = this->students;
  return ListenableBuilder{
      .listenable = colours.get(),
      .builder = [colours, student, students](BuildContext& context, const Widget&) -> Widget {
        const ParentPortalColors& c = parentPortalColors(context);
        // Computed inside the builder, not before it, so a tap that stores a new slot moves the
        // check mark, the taken marks and the preview together on the next run.
        const StudentColourChoice choice = studentColourChoice(student.childId, students, *colours);
        std::vector<Widget> swatches;
        // The same slot number picks the palette colour, is compared with the choice and is what
        // setIndex stores, so a slot's position in the palette is its identity. Each callback
        // captures its own copy of the slot; a reference to the loop variable would be dangling by
        // the time of a tap.
        for (int slot = 0; slot < static_cast<int>(kStudentColorPalette.size()); ++slot)
          swatches.push_back(swatch(context, slot, choice, [colours, id = student.childId, slot] { colours->setIndex(id, slot); }));
        return SafeArea{.top = false,
                        .child = Padding{.padding = {20, 20, 20, 16},
                                         .child = Column{.mainAxisSize = MainAxisSize::min,
                                                         .crossAxisAlignment = CrossAxisAlignment::stretch,
                                                         .spacing = 12,
                                                         .children = {Text{.data = student.getChildName() + "'s colour",
                                                                           .style = poppinsSemiBold18(context).merge({.color = c.ink})},
                                                                      Text{.data = "Each student needs their own colour so you can tell them apart at a glance.",
                                                                           .style = poppinsRegular13(context).merge({.color = c.inkSecondary})},
                                                                      Wrap{.spacing = 10, .runSpacing = 10, .children = swatches},
                                                                      preview(context, choice.current),
                                                                      Text{.data = "Greyed colours are taken by another student. Every colour is chosen to stay distinct, "
                                                                                   "including for colour-blind readers, and initials always sit beside it. Tests and "
                                                                                   "overlaps stay amber for everyone.",
                                                                           .style = poppinsRegular12(context).merge({.color = c.inkMuted})}}}}};
      }};
}

}  // namespace plannora
