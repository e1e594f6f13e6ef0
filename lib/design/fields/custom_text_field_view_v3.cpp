/*
 * Builds the field from one V3 colour group, looked up afresh on each build. The decoration is
 * completed first, borders included, because it is then moved into the form field. Label and field
 * end up in a column that stretches both to its width.
 */
#include "lib/design/fields/custom_text_field_view_v3.h"

#include "lib/design/fields/field_look.h"
#include "lib/design/font_utils_ex.h"
#include "lib/design/theme_ex.h"
#include "platform/ui/field_label.h"
#include "platform/ui/flex.h"
#include "platform/ui/form.h"
#include "platform/ui/text.h"

namespace plannora {

ui::Widget CustomTextFieldViewV3::build(ui::BuildContext& context) const {
  const FormFieldsThemeDataV3& colours = formFieldsThemeDataV3(context);
  ui::InputDecoration decoration;
  // The hint is shown whole, star included: "Title*" stays "Title*".
  if (hintText) decoration.hintText = *hintText;
  decoration.hintStyle = fieldHintStyle(context, std::nullopt);
  decoration.counterText = "";
  decoration.floatingLabelBehavior = ui::FloatingLabelBehavior::never;
  decoration.filled = true;
  decoration.fillColor = colours.fieldFillColor;
  // The focused and error borders get the fill colour too, so a failed check shows in the message
  // under the field and not in its outline.
  recolourThemeBorders(context, decoration, colours.fieldFillColor);

  std::vector<ui::Widget> children;
  // An empty label adds no child, so the field is then the column's only one.
  if (!label.empty()) {
    children.push_back(ui::Text{.data = label,
                                .style = poppinsMedium11(context).merge(
                                    {.fontWeight = ui::FontWeight::w600, .color = colours.fieldLabelColor})});
  }
  children.push_back(ui::FieldLabel{.label = label, .child = ui::TextFormField{
      .field = {.controller = controller,
                .focusNode = focusNode,
                .decoration = std::move(decoration),
                .keyboardType = keyboardType,
                .textInputAction = textInputAction,
                .textCapitalization = textCapitalization,
                .style = poppinsMedium16(context).merge({.color = colours.fieldTextColor}),
                .maxLines = maxLines,
                .minLines = minLines,
                .maxLength = maxLength,
                .cursorColor = newDesignSystemColor(context).inputTextColor},
      .validator = validator}});
  return ui::Column{.mainAxisSize = ui::MainAxisSize::min,
                    .crossAxisAlignment = ui::CrossAxisAlignment::stretch,
                    .children = std::move(children)};
}

}  // namespace plannora
