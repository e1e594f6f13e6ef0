/*
 * Looks the handler up on each call, so a later registration is seen.
 */
#include "lib/network/session_ui_handler.h"

#include "platform/core/service_locator.h"

namespace plannora {

std::shared_ptr<SessionUiHandler> registeredSessionUi() {
  if (!sl().isRegistered<SessionUiHandler>()) return nullptr;
  return sl().get<SessionUiHandler>();
}

}  // namespace plannora
