#pragma once
// The widget gallery's page of the choice chips' dropdown form: a V2 field with one choice
// and a V3 field with several (colour dots). The page owns the selections, as a screen would:
// a pick reaches onChanged and the page rebuilds the field with the new selection.
//
//   ChipDropdownsGalleryPage{}
//
// Threading: UI loop only.
#include <optional>
#include <string>
#include <vector>

#include "lib/model/records/choice_chip_base_model.h"
#include "platform/ui/state.h"

namespace plannora {

class ChipDropdownsGalleryPageState;
struct ChipDropdownsGalleryPage {
  ui::Key key;
  using State = ChipDropdownsGalleryPageState;
};

class ChipDropdownsGalleryPageState : public ui::State<ChipDropdownsGalleryPage> {
 public:
  using Option = ChoiceChipBaseModel<std::string>;
  ui::Widget build(ui::BuildContext& context) override;

 private:
  std::optional<Option> reminder_;
  std::vector<Option> subjects_;
};

}  // namespace plannora
