/*
 * Connects the headless icon changer to the page's prompts, so the panel gets the icon in use at
 * creation and again on each change.
 */
#include "host/page_app_icon.h"

namespace plannora::host {

const std::set<std::string>& launcherIconNames() {
  static const std::set<std::string> names{"classic", "gold", "bts", "match", "sunny", "exam", "dark", "bw"};
  return names;
}

std::shared_ptr<HeadlessAppIconChanger> makePageAppIconChanger(const std::filesystem::path& dataDir,
                                                                PagePrompts& prompts) {
  auto changer = std::make_shared<HeadlessAppIconChanger>(dataDir, launcherIconNames());
  // The change callback is set only afterwards, so the starting icon is sent here.
  prompts.setLauncherIcon(changer->current().value_or("classic"));
  changer->setOnChanged(
      [&prompts](const std::optional<std::string>& name) { prompts.setLauncherIcon(name.value_or("classic")); });
  return changer;
}

}  // namespace plannora::host
