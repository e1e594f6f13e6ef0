/*
 * Shows a modal bottom sheet that asks for confirmation before a subject is deleted. It has two
 * rounded groups: the title, message and delete button in one, and the cancel button in the other.
 * Both buttons close the sheet through its own context, and the delete button then runs the
 * caller's callback. The opening function returns nothing, so that callback is the only signal the
 * caller gets; pressing cancel is not reported.
 */
#include "lib/features/manage_subject/widgets/delete_subject_action_sheet.h"

#include "lib/design/font_utils_ex.h"
#include "lib/design/theme_ex.h"
#include "lib/design/widgets/common/custom_ink_well.h"
#include "platform/ui/bottom_sheet.h"
#include "platform/ui/container.h"
#include "platform/ui/divider.h"
#include "platform/ui/flex.h"
#include "platform/ui/layout_boxes.h"
#include "platform/ui/navigator.h"
#include "platform/ui/semantics.h"
#include "platform/ui/text.h"

namespace plannora {

using namespace ui;

namespace {

constexpr double kRadius = 14;
constexpr double kActionHeight = 56;

// Builds one button row. The same label is used for the visible text and for assistive technology,
// so the two cannot drift apart, and the tap area has the fixed action height and not just that of
// the text.
Widget action(const std::string& label, TextStyle style, std::function<void()> onTap) {
  return Semantics{.label = label,
                   .role = SemanticsRole::button,
                   .child = CustomInkWell{.onTap = std::move(onTap),
                                          .height = kActionHeight,
                                          .alignment = Alignment::center(),
                                          .child = Text{.data = label, .style = style}}};
}

}  // namespace

void showDeleteSubjectActionSheet(BuildContext& context, std::string title, std::string message,
                                  std::function<void()> onDelete) {
  // The builder may run after this function has returned, so it captures its own copies of the
  // texts and the callback. References to the parameters would dangle by then. Dragging is
  // switched off below.
  openModalBottomSheet(
      context,
      BottomSheetOptions{
          .builder = [title, message, onDelete](BuildContext& ctx) -> Widget {
            const SubjectThemeData& colours = subjectThemeData(ctx);
            // This is the sheet's own context and not the caller's, so a pop through it is aimed
            // at this sheet. The tap handlers keep the pointer, so the context must still be alive
            // when a button is pressed.
            BuildContext* here = &ctx;
            // Captures by reference, which is fine only because it is used while the builder runs;
            // the tap handlers outlive the builder and therefore capture by value.
            const auto grey = [&](TextStyle s) { return s.merge({.color = colours.sheetSecondaryColor}); };
            // The outer column takes only the height of its content and stretches both groups to
            // the same width.
            return Padding{
                .padding = EdgeInsets{10, 0, 10, 18},
                .child = Column{
                    .mainAxisSize = MainAxisSize::min,
                    .crossAxisAlignment = CrossAxisAlignment::stretch,
                    .spacing = 8,
                    .children = {
                        Container{.decoration = BoxDecoration{.color = colours.deleteDialogColor,
                                                              .borderRadius = BorderRadius::circular(kRadius)},
                                  .child = Column{
                                      .mainAxisSize = MainAxisSize::min,
                                      .crossAxisAlignment = CrossAxisAlignment::stretch,
                                      .children = {Padding{.padding = EdgeInsets{16, 14, 16, 14},
                                                           .child = Column{.mainAxisSize = MainAxisSize::min,
                                                                           .crossAxisAlignment = CrossAxisAlignment::stretch,
                                                                           .spacing = 4,
                                                                           .children = {Text{.data = title,
                                                                                             .style = grey(poppinsSemiBold13(ctx)),
                                                                                             .textAlign = TextAlign::center},
                                                                                        Text{.data = message,
                                                                                             .style = grey(poppinsRegular13(ctx)),
                                                                                             .textAlign = TextAlign::center}}}},
                                                   Divider{.height = 1, .thickness = 0.5, .color = colours.formDividerColor},
                                                   action("Delete subject",
                                                          poppinsRegular18(ctx).merge({.color = colours.dangerColor}),
                                                          [here, onDelete] {
                                                            // The sheet is popped before the callback runs. If
                                                            // the callback navigates too, for example by closing
                                                            // the page underneath, its own pop then does not
                                                            // land on this sheet.
                                                            Navigator::pop(*here);
                                                            onDelete();
                                                          })}}},
                        Container{.decoration = BoxDecoration{.color = colours.deleteDialogColor,
                                                              .borderRadius = BorderRadius::circular(kRadius)},
                                  .child = action("Cancel", poppinsSemiBold18(ctx).merge({.color = colours.accentColor}),
                                                  [here] { Navigator::pop(*here); })}}}};
          },
          .enableDrag = false,
          // The sheet itself is see-through: only its two rounded groups show, floating.
          .backgroundColor = Color{0x00000000},
          .barrierColor = Color{0x610E1319}});
}

}  // namespace plannora
