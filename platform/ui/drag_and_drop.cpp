/*
 * Follows one drag, telling targets when the data enters, leaves or is dropped, and remembers a
 * target only together with its life token.
 */
#include "platform/ui/drag_and_drop.h"

#include "platform/ui/binding.h"

namespace plannora::ui {

DragTargetStateBase* DragSession::targetAt(Offset p, std::weak_ptr<void>& life) {
  RenderElement* root = WidgetsBinding::instance().rootRender();
  if (!root) return nullptr;
  for (RenderElement* node : hitTest(*root, p)) {
    if (const DragTargetBox* box = node->widget().as<DragTargetBox>()) {
      life = node->lifeToken();
      return box->target;
    }
  }
  return nullptr;
}

void DragSession::update(Offset p) {
  std::weak_ptr<void> life;
  DragTargetStateBase* under = targetAt(p, life);
  // With nothing under the finger it goes on, which clears a target that has left the tree.
  if (under == current() && under != nullptr) return;
  // Only a target that accepted the data is told that it leaves.
  if (DragTargetStateBase* old = current(); old && currentAccepts_) old->leave(data_);
  current_ = under;
  life_ = life;
  currentAccepts_ = current_ && current_->willAccept(data_);
}

bool DragSession::drop(Offset p) {
  // Settles the target at the final position first.
  update(p);
  DragTargetStateBase* target = current();
  bool accepted = target && currentAccepts_;
  if (accepted) target->accept(data_, p);
  current_ = nullptr;
  life_.reset();
  currentAccepts_ = false;
  return accepted;
}

void DragSession::cancel() {
  if (DragTargetStateBase* target = current(); target && currentAccepts_) target->leave(data_);
  current_ = nullptr;
  life_.reset();
  currentAccepts_ = false;
}

}  // namespace plannora::ui
