/*
 * Passes each launcher call on to the device's URL opener and returns its answer, translating the
 * launch mode on the way.
 */
#include "lib/ui_common/device_url_launcher.h"

namespace plannora {

namespace {
UrlOpenMode toOpenMode(LaunchMode mode) {
  // There is no default label, so compilers can warn about an unhandled mode; such a value ends as
  // platformDefault.
  switch (mode) {
    case LaunchMode::inAppWebView: return UrlOpenMode::inAppWebView;
    case LaunchMode::externalApplication: return UrlOpenMode::externalApplication;
    case LaunchMode::platformDefault: break;
  }
  return UrlOpenMode::platformDefault;
}
}  // namespace

Task<bool> DeviceUrlLauncher::canLaunch(std::string uri) { co_return co_await opener_->canOpen(std::move(uri)); }

Task<bool> DeviceUrlLauncher::launch(std::string uri, LaunchMode mode) {
  co_return co_await opener_->open(std::move(uri), toOpenMode(mode));
}

Task<void> DeviceUrlLauncher::openStoreListing() { co_await opener_->openStoreListing(); }

}  // namespace plannora
