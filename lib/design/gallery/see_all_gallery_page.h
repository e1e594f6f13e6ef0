#pragma once
// The widget gallery's page of the flat entry lists: the see-all list (rows rising into
// place; the first row is the guided tour's target, "Show the tour" points at it) and the
// search result cards, with and without a picture.
//
//   SeeAllGalleryPage{}
//
// Lifetime: the state keeps the tour while it runs. Threading: UI loop only.
#include <memory>

#include "platform/ui/key.h"
#include "platform/ui/state.h"
#include "platform/ui/tour_overlay.h"

namespace plannora {

class SeeAllGalleryPageState;
struct SeeAllGalleryPage {
  ui::Key key;
  using State = SeeAllGalleryPageState;
};

class SeeAllGalleryPageState : public ui::State<SeeAllGalleryPage> {
 public:
  ui::Widget build(ui::BuildContext& context) override;
  void dispose() override { tour_.reset(); }

 private:
  void showTour();
  ui::GlobalKeyBase firstRow_;
  std::shared_ptr<ui::TourController> tour_;
};

}  // namespace plannora
