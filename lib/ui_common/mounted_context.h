#pragma once
// MountedContext: the way back to a screen after a co_await. A BuildContext must not be kept
// across a suspension (its element may be gone), so this holds the nearest State at or above
// the context weakly and answers that state's context while it is still mounted.
//
// Take it before the first co_await, while the context is certainly alive:
//   MountedContext screen(context);
//   co_await clipboard->setText(text);
//   if (ui::BuildContext* c = screen.get()) showCustomToast(*c, "Link copied");
//
// Lifetime: a value; it never keeps the state alive. Threading: UI loop only.
#include <memory>

#include "platform/ui/state.h"

namespace plannora {

class MountedContext {
 public:
  explicit MountedContext(ui::BuildContext& context);
  // The state's context while the state is mounted; nullptr once it is disposed.
  ui::BuildContext* get() const;

 private:
  std::weak_ptr<ui::StateBase> state_;
};

}  // namespace plannora
