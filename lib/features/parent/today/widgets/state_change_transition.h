#pragma once
// StateChangeTransition: shows its child in full, and whenever `stateKey` changes fades the new
// child in while it slides up from 2 % of its height below its place (400 ms). The old child
// is replaced at once; the child keeps the box it is given, so a full-screen state fills it.
//
// Lifetime: its controller goes with the state. Threading: UI loop only.
#include <memory>
#include <string>

#include "platform/ui/animation_controller.h"
#include "platform/ui/state.h"

namespace plannora {

class StateChangeTransitionState;

struct StateChangeTransition {
  ui::Key key;
  std::string stateKey;
  ui::Widget child;
  using State = StateChangeTransitionState;
};

class StateChangeTransitionState : public ui::State<StateChangeTransition> {
 public:
  void initState() override;
  void didUpdateWidget(const StateChangeTransition& old) override;
  void dispose() override;
  ui::Widget build(ui::BuildContext& context) override;

 private:
  std::unique_ptr<ui::AnimationController> controller_;
};

}  // namespace plannora
