/*
 * Picks the state to hold once, at construction, and checks it again at each get().
 */
#include "lib/ui_common/mounted_context.h"

namespace plannora {

MountedContext::MountedContext(ui::BuildContext& context) {
  ui::StateBase* state = nullptr;
  if (auto* element = dynamic_cast<ui::Element*>(&context)) state = element->stateBase();
  // The context's own state wins; ancestors are searched only when it has none.
  if (!state) state = context.findAncestorStateOfType<ui::StateBase>();
  if (state) state_ = state->weak_from_this();
}

ui::BuildContext* MountedContext::get() const {
  // A state can be unmounted while something still owns it, so a successful lock alone is not
  // enough.
  auto state = state_.lock();
  if (!state || !state->mounted()) return nullptr;
  return &state->context();
}

}  // namespace plannora
