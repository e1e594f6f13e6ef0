#pragma once
// DeviceUrlLauncher: Utils' URL launcher over the device layer's UrlOpener. Start-up installs
// it with Utils::setUrlLauncher(std::make_shared<DeviceUrlLauncher>(opener)).
//
// Lifetime: kept by Utils until replaced; holds the opener. Threading: UI loop only.
#include <memory>

#include "lib/model/rules/utils.h"
#include "platform/device/url_opener.h"

namespace plannora {

class DeviceUrlLauncher final : public UrlLauncher {
 public:
  explicit DeviceUrlLauncher(std::shared_ptr<UrlOpener> opener) : opener_(std::move(opener)) {}

  Task<bool> canLaunch(std::string uri) override;
  Task<bool> launch(std::string uri, LaunchMode mode) override;
  Task<void> openStoreListing() override;

 private:
  std::shared_ptr<UrlOpener> opener_;
};

}  // namespace plannora
