// Links open through the device's URL opener: allowed addresses reach it with their mode,
// others never do, and a missing store falls back to the web listing outside the app.
#include "lib/ui_common/device_url_launcher.h"

#include <gtest/gtest.h>

#include "platform/core/test_loop.h"

namespace plannora {
namespace device_url_launcher_test {
namespace {

struct Installed {
  std::shared_ptr<HeadlessUrlOpener> opener = std::make_shared<HeadlessUrlOpener>();
  Installed() { Utils::setUrlLauncher(std::make_shared<DeviceUrlLauncher>(opener)); }
  ~Installed() { Utils::setUrlLauncher(nullptr); }
};

TEST(DeviceUrlLauncher, OpensAllowedLinksWithTheirMode) {
  boost::asio::io_context io;
  Installed device;
  runTask(io, Utils::tryLaunchUrl("plannora.app/help"));
  runTask(io, Utils::openMailApp("help@plannora.app"));
  runTask(io, Utils::openUrl("javascript:alert(1)"));
  EXPECT_EQ(device.opener->opened(),
            (std::vector<HeadlessUrlOpener::Opened>{{"https://plannora.app/help", UrlOpenMode::inAppWebView},
                                                    {"mailto:help@plannora.app", UrlOpenMode::platformDefault}}));
}

TEST(DeviceUrlLauncher, FallsBackToTheWebListingWithoutAStore) {
  boost::asio::io_context io;
  Installed device;
  Utils::setWebStoreListingUrl("https://apps.example.com/plannora");
  runTask(io, Utils::openStoreListing());
  EXPECT_EQ(device.opener->storeListingsOpened(), 1);
  EXPECT_TRUE(device.opener->opened().empty());

  device.opener->setStoreAvailable(false);
  runTask(io, Utils::openStoreListing());
  EXPECT_EQ(device.opener->opened(), (std::vector<HeadlessUrlOpener::Opened>{
                                         {"https://apps.example.com/plannora", UrlOpenMode::externalApplication}}));
  Utils::setWebStoreListingUrl("");
}

}  // namespace
}  // namespace device_url_launcher_test
}  // namespace plannora
