/*
 * Keeps the latest request of each kind; styleChanges_ counts calls, even when the style stays
 * equal.
 */
#include "platform/sdk/system_chrome.h"

namespace plannora {

void SystemChrome::setPreferredOrientations(std::vector<DeviceOrientation> orientations) {
  orientations_ = std::move(orientations);
}

void SystemChrome::setSystemUIOverlayStyle(SystemUiOverlayStyle style) {
  style_ = style;
  ++styleChanges_;
}

}  // namespace plannora
