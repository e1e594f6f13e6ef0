/*
 * Passes a text to the share sheet; the service lookup sits inside the try too, so its exceptions
 * are also logged.
 */
#include "lib/ui_common/share_text.h"

#include <exception>

#include "platform/core/log.h"
#include "platform/core/service_locator.h"
#include "platform/device/share_sheet.h"

namespace plannora {

Task<void> shareText(std::string text) {
  try {
    co_await sl().get<ShareSheet>()->shareText(std::move(text));
  } catch (const std::exception& e) {
    log::debug("shareText: {}", e.what());
  }
}

}  // namespace plannora
