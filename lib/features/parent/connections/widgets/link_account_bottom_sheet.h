#pragma once
// LinkAccountBottomSheet: "Add child ID" with a "Save" action and the fields "Child’s Name"
// ("Name here") and "Child’s Email" ("Email here"). Each is only required ("name is required",
// "email is required", each under its field, all at once); Save closes the sheet with both values, trimmed of nothing.
// showLinkAccountBottomSheet opens it and answers the values, or none when dismissed.
// Threading: UI loop only.
#include <optional>
#include <string>

#include "platform/ui/state.h"
#include "platform/ui/text_editing_controller.h"

namespace plannora {

struct LinkFormResult {
  std::string email;
  std::string name;
};

// Each field's message, under its own field: an empty form shows both at once.
struct LinkFormErrors {
  std::optional<std::string> name;
  std::optional<std::string> email;
  bool any() const { return name || email; }
};
LinkFormErrors linkFormErrors(const std::string& name, const std::string& email);

class LinkAccountBottomSheetState;

struct LinkAccountBottomSheet {
  ui::Key key;
  using State = LinkAccountBottomSheetState;
};

class LinkAccountBottomSheetState : public ui::State<LinkAccountBottomSheet> {
 public:
  ui::Widget build(ui::BuildContext& context) override;

 private:
  ui::TextEditingController name_;
  ui::TextEditingController email_;
  LinkFormErrors errors_;
};

Task<std::optional<LinkFormResult>> showLinkAccountBottomSheet(ui::BuildContext& context);

}  // namespace plannora
