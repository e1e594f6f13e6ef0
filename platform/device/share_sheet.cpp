/*
 * Records shared texts, or throws a scripted failure once, clearing it first so the next share
 * succeeds.
 */
#include "platform/device/share_sheet.h"

namespace plannora {

Task<void> HeadlessShareSheet::shareText(std::string text) {
  if (failure_) {
    std::string message = std::move(*failure_);
    failure_.reset();
    throw ShareError(message);
  }
  shared_.push_back(std::move(text));
  co_return;
}

}  // namespace plannora
