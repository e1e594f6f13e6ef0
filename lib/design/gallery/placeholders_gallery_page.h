#pragma once
// The widget gallery's page of what screens show while they load or have nothing: the
// shimmering placeholders (list, dashboard header, iCal row, profile), both empty states (the
// second with its closable tip), and the pop-in of a floating panel (tap to replay it).
//
//   PlaceholdersGalleryPage{}
//
// Threading: UI loop only.
#include "platform/ui/state.h"

namespace plannora {

class PlaceholdersGalleryPageState;
struct PlaceholdersGalleryPage {
  ui::Key key;
  using State = PlaceholdersGalleryPageState;
};

class PlaceholdersGalleryPageState : public ui::State<PlaceholdersGalleryPage> {
 public:
  ui::Widget build(ui::BuildContext& context) override;

 private:
  int popups_ = 0;  // each replay builds the panel with a new configuration
};

}  // namespace plannora
