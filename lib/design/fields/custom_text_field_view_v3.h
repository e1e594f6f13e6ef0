#pragma once
// CustomTextFieldViewV3: the V3 editors' text field. An optional label above (poppinsMedium11,
// weight 600, the V3 label colour), then a filled form field whose outline takes the fill
// colour (no visible outline at rest); typed text in poppinsMedium16. Characters beyond
// maxLength are refused and no counter is shown.
//
//   CustomTextFieldViewV3{.label = "TITLE", .hintText = "Title*", .controller = &title,
//                         .validator = required, .maxLength = 80,
//                         .textCapitalization = ui::TextCapitalization::words,
//                         .textInputAction = ui::TextInputAction::next}
//
// Lifetime: the controller and focus node must outlive the field. Threading: UI loop only.
#include <functional>
#include <optional>
#include <string>

#include "platform/ui/focus.h"
#include "platform/ui/text_editing_controller.h"
#include "platform/ui/text_field.h"
#include "platform/ui/widget.h"

namespace plannora {

struct CustomTextFieldViewV3 {
  ui::Key key;
  std::string label;
  std::optional<std::string> hintText;
  ui::TextEditingController* controller = nullptr;
  ui::FocusNode* focusNode = nullptr;
  std::function<std::string(const std::string&)> validator;
  std::optional<int> maxLength;
  int maxLines = 1;
  std::optional<int> minLines;
  ui::TextInputType keyboardType = ui::TextInputType::text;
  ui::TextCapitalization textCapitalization = ui::TextCapitalization::none;
  ui::TextInputAction textInputAction = ui::TextInputAction::next;
  ui::Widget build(ui::BuildContext& context) const;
};

}  // namespace plannora
