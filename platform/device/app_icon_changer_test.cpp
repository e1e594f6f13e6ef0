// The headless launcher icon: the choice survives a new instance over the same data directory,
// and a refused switch leaves it as it was.
#include "platform/device/app_icon_changer.h"

#include <gtest/gtest.h>

#include "platform/core/test_loop.h"
#include "platform/device/temp_data_dir.h"

namespace plannora {
namespace app_icon_changer_test {
namespace {

// The second instance shares only the directory with the first, so "gold" must come from the file.
// The listener hears one switch, since reading and constructing announce nothing.
TEST(HeadlessAppIconChanger, KeepsTheChoiceAcrossRestarts) {
  boost::asio::io_context io;
  TempDataDir dir;
  const std::set<std::string> names{"classic", "gold"};
  HeadlessAppIconChanger first(dir.path(), names);
  // No file exists yet, and that reads as the primary icon, not as an error.
  EXPECT_EQ(runTask(io, first.alternateIconName()), std::nullopt) << "the primary icon at first";
  std::vector<std::optional<std::string>> heard;
  first.setOnChanged([&](const std::optional<std::string>& n) { heard.push_back(n); });
  runTask(io, first.setAlternateIconName("gold"));

  HeadlessAppIconChanger second(dir.path(), names);
  EXPECT_EQ(runTask(io, second.alternateIconName()), "gold");
  EXPECT_EQ(heard, (std::vector<std::optional<std::string>>{"gold"}));
}

// Stores "classic", then has two switches refused for different reasons and checks that the choice
// still stands.
TEST(HeadlessAppIconChanger, ARefusedSwitchKeepsThePreviousIcon) {
  boost::asio::io_context io;
  TempDataDir dir;
  HeadlessAppIconChanger changer(dir.path(), {"classic", "gold"});
  runTask(io, changer.setAlternateIconName("classic"));
  EXPECT_THROW(runTask(io, changer.setAlternateIconName("rainbow")), AppIconError) << "not in the set";
  // "gold" is in the set, so only the scripted flag can refuse it.
  changer.failSwitches(true);
  EXPECT_THROW(runTask(io, changer.setAlternateIconName("gold")), AppIconError) << "scripted failure";
  // current() ignores the scripted read failure, unlike alternateIconName().
  EXPECT_EQ(changer.current(), "classic");
  changer.failReads(true);
  EXPECT_THROW(runTask(io, changer.alternateIconName()), AppIconError);
}

}  // namespace
}  // namespace app_icon_changer_test
}  // namespace plannora
