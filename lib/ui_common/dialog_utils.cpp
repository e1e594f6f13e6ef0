/*
 * Shows a two-button alert and answers with the button pressed. The colours are settled once, at
 * the call, and the builder carries copies of them and of the texts. Each button pops through the
 * dialog's own context with its bool, which becomes the result of the returned task.
 */
#include "lib/ui_common/dialog_utils.h"

#include "lib/ui_common/dialog_text_button.h"
#include "platform/ui/dialog.h"
#include "platform/ui/navigator.h"
#include "platform/ui/text.h"
#include "platform/ui/theme.h"

namespace plannora {

namespace {

// The design system's dialog surface and text colours (light | dark).
DialogUtils::Colors colorsFor(const ui::ThemeData& theme) {
  if (theme.brightness == ui::Brightness::dark) return {ui::Color{0xFF283153}, ui::Color{0xFFFFFFFF}};
  return {ui::Color{0xFFFFFFFF}, ui::Color{0xFF202020}};
}

}  // namespace

Task<std::optional<bool>> DialogUtils::showConfirmationDialog(ui::BuildContext& context, std::string title,
                                                              std::string message, std::string positiveButtonText,
                                                              std::optional<std::string> negativeButtonText,
                                                              std::optional<Colors> given) {
  // value_or evaluates its argument either way, so the theme is looked up even when a palette is
  // given. A theme change while the dialog is open does not reach these colours.
  const Colors colors = given.value_or(colorsFor(ui::Theme::of(context)));
  // Captures by copy, because the builder can run after this function has returned and its
  // parameters are gone.
  auto builder = [=](ui::BuildContext& dialog) -> ui::Widget {
    // The buttons hold a pointer to the dialog's context, so it must be used only while the dialog
    // is shown.
    ui::BuildContext* dialogContext = &dialog;
    const ui::TextStyle buttonStyle{.fontSize = 12, .fontWeight = ui::kFontNormal, .color = colors.text};
    return ui::AlertDialog{
        .title = ui::Text{.data = title, .style = {.fontSize = 14, .fontWeight = ui::kFontBold, .color = colors.text}},
        .content = ui::Text{.data = message,
                            .style = {.fontSize = 14, .fontWeight = ui::FontWeight::w500, .color = colors.text}},
        .actions = {DialogTextButton{.onPressed = [dialogContext] { ui::Navigator::pop(*dialogContext, true); },
                                     .text = positiveButtonText,
                                     .style = buttonStyle},
                    DialogTextButton{.onPressed = [dialogContext] { ui::Navigator::pop(*dialogContext, false); },
                                     .text = negativeButtonText.value_or("No"),
                                     .style = buttonStyle}},
        .backgroundColor = colors.surface};
  };
  return ui::showDialog<bool>(context, {.builder = std::move(builder), .barrierDismissible = false});
}

}  // namespace plannora
