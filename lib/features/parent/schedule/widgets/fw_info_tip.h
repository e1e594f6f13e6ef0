#pragma once
// FwInfoTip: a small info mark that toggles a tip bubble above the content near it (at most
// 240 wide, kept 16 from the screen's edges). A tap anywhere hides the bubble; a tap on the
// mark again toggles it.
//
//   FwInfoTip{.label = "About the school day", .tip = "The school day. Only things that ..."}
//
// Lifetime: the bubble belongs to the mark's state and goes with it. Threading: UI loop only.
#include <memory>
#include <string>

#include "platform/ui/anchored_overlay.h"
#include "platform/ui/state.h"

namespace plannora {

class FwInfoTipState;

struct FwInfoTip {
  ui::Key key;
  std::string label;  // the mark's name for assistive technology
  std::string tip;
  double size = 14;
  using State = FwInfoTipState;
};

class FwInfoTipState : public ui::State<FwInfoTip> {
 public:
  bool isOpen() const { return bubble_ && bubble_->isOpen(); }
  void dispose() override;
  ui::Widget build(ui::BuildContext& context) override;

 private:
  void toggle();
  std::shared_ptr<ui::AnchoredOverlay> bubble_;
};

}  // namespace plannora
