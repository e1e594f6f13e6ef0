/*
 * Opens a confirmation dialog whose content comes from a builder that runs with the dialog's own
 * context. "No" pops that context directly, while "Yes" passes it to onYes and leaves the closing
 * to the callback.
 */
#include "lib/design/buttons/schedule_delete_dialog.h"

#include "lib/design/font_utils_ex.h"
#include "lib/design/screen_units.h"
#include "lib/design/theme_ex.h"
#include "platform/ui/dialog.h"
#include "platform/ui/flex.h"
#include "platform/ui/gesture_detector.h"
#include "platform/ui/layout_boxes.h"
#include "platform/ui/navigator.h"
#include "platform/ui/text.h"

namespace plannora {

// The answer arrives through onYes alone: nothing is returned, and a "No" is not reported to the
// caller.
void showScheduleDeleteDialog(ui::BuildContext& context, std::function<void(ui::BuildContext&)> onYes,
                              std::optional<std::string> warning, std::optional<std::string> warning2) {
  // The callback and both warnings are moved into the builder, so they live as long as it does and
  // not just for this call. The builder copies from them and never moves them out, so it can run
  // again with the same content.
  auto builder = [onYes = std::move(onYes), warning = std::move(warning),
                  warning2 = std::move(warning2)](ui::BuildContext& dialog) -> ui::Widget {
    const SubjectThemeData& colours = subjectThemeData(dialog);
    const ScreenUnits units = ScreenUnits::of(dialog);
    // Tap handlers run after the builder has returned, so they capture this pointer by value.
    ui::BuildContext* dialogContext = &dialog;
    // Capturing by reference is fine for this helper because it is called only while the builder
    // runs. The label becomes part of the key: "No" gives "scheduleDeleteDialogNo".
    auto button = [&](const char* label, std::function<void()> onTap) -> ui::Widget {
      return ui::GestureDetector{
          .key = ui::ValueKey(std::string("scheduleDeleteDialog") + label),
          .onTap = std::move(onTap),
          .child = ui::Padding{.padding = ui::EdgeInsets::symmetric(units.w(16), units.h(10)),
                               .child = ui::Text{.data = label,
                                                 .style = poppinsSemiBold15(dialog).merge(
                                                     {.color = colours.deleteDialogTextColor})}}};
    };
    std::vector<ui::Widget> column{ui::Text{
        .data = "Are you sure",
        .style = poppinsSemiBold18(dialog).merge({.color = colours.deleteDialogTextColor}),
        .textAlign = ui::TextAlign::center}};
    // Absent and empty are treated alike; an empty Text would still add another gap of the
    // column's spacing.
    if (warning && !warning->empty()) {
      column.push_back(ui::Text{.data = *warning,
                                .style = poppinsRegular14(dialog).merge({.color = colours.deleteDialogTextColor}),
                                .textAlign = ui::TextAlign::center});
    }
    // Checked on its own, so the second warning can appear without the first.
    if (warning2 && !warning2->empty()) {
      column.push_back(ui::Text{.data = *warning2,
                                .style = poppinsRegular13(dialog).merge(
                                    {.fontStyle = ui::FontStyle::italic, .color = colours.deleteDialogTextColor}),
                                .textAlign = ui::TextAlign::center});
    }
    column.push_back(ui::Row{
        .mainAxisAlignment = ui::MainAxisAlignment::center,
        .spacing = units.w(12),
        .children = {button("No", [dialogContext] { ui::Navigator::pop(*dialogContext); }),
                     button("Yes", [dialogContext, onYes] {
                       // With an empty onYes the tap does nothing and the dialog stays open.
                       if (onYes) onYes(*dialogContext);
                     })}});
    return ui::Dialog{.backgroundColor = colours.deleteDialogColor,
                      .borderRadius = ui::BorderRadius::circular(units.r(16)),
                      .child = ui::Padding{.padding = ui::EdgeInsets::symmetric(units.w(20), units.h(20)),
                                           .child = ui::Column{.mainAxisSize = ui::MainAxisSize::min,
                                                               .spacing = units.h(12),
                                                               .children = std::move(column)}}};
  };
  ui::openDialog(context, {.builder = std::move(builder), .barrierDismissible = false});
}

}  // namespace plannora
