#include "platform/ui/drag_and_drop.h"

#include "platform/ui/binding.h"

namespace plannora::ui {

DragTargetStateBase* DragSession::targetAt(Offset p) {
  RenderElement* root = WidgetsBinding::instance().rootRender();
  if (!root) return nullptr;
  for (RenderElement* node : hitTest(*root, p))
    if (const DragTargetBox* box = node->widget().as<DragTargetBox>()) return box->target;
  return nullptr;
}

void DragSession::update(Offset p) {
  DragTargetStateBase* under = targetAt(p);
  if (under == current_) return;
  if (current_ && currentAccepts_) current_->leave(data_);
  current_ = under;
  currentAccepts_ = current_ && current_->willAccept(data_);
}

bool DragSession::drop(Offset p) {
  update(p);
  bool accepted = current_ && currentAccepts_;
  if (accepted) current_->accept(data_, p);
  current_ = nullptr;
  currentAccepts_ = false;
  return accepted;
}

void DragSession::cancel() {
  if (current_ && currentAccepts_) current_->leave(data_);
  current_ = nullptr;
  currentAccepts_ = false;
}

}  // namespace plannora::ui
