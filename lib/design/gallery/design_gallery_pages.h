#pragma once
// The widget gallery's pages of the button and form-field families, in their states: enabled,
// disabled and loading buttons, the form footer, the small buttons and settings rows; the
// text fields (with a validation message), the search field and the start/end rows.
//
//   ButtonsGalleryPage{}   FieldsGalleryPage{}
//
// Lifetime: the fields page owns its sample controllers. Threading: UI loop only.
#include <string>
#include <vector>

#include "platform/ui/state.h"
#include "platform/ui/text_editing_controller.h"

namespace plannora {

// A titled group of sample widgets, one under the other, as every gallery page lays them out.
ui::Widget designGallerySection(ui::BuildContext& context, std::string title, std::vector<ui::Widget> children);

struct ButtonsGalleryPage {
  ui::Key key;
  ui::Widget build(ui::BuildContext& context) const;
};

class FieldsGalleryPageState;
struct FieldsGalleryPage {
  ui::Key key;
  using State = FieldsGalleryPageState;
};

class FieldsGalleryPageState : public ui::State<FieldsGalleryPage> {
 public:
  ui::Widget build(ui::BuildContext& context) override;

 private:
  ui::TextEditingController title_{"Biology essay"}, empty_, email_{"sam@"}, password_{"s3cret"}, search_;
};

}  // namespace plannora
