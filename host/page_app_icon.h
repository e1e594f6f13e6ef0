// makePageAppIconChanger: the phone's launcher icon as the page shows it. The choice is kept
// like the headless one (the file "launcher_icon" of the data directory, so it survives a
// restart of the host), and the icon in use is drawn on the home screen beside the phone: at
// start and after every switch the panel state carries "launcherIcon" (the alternate name,
// "classic" for the primary icon).
//
// Lifetime: the prompts outlive the changer. Threading: loop only.
//
//   services.registerSingleton<AppIconChanger>(makePageAppIconChanger(dataDir, prompts));
#pragma once

#include <filesystem>
#include <memory>
#include <set>
#include <string>

#include "host/page_prompts.h"
#include "platform/device/app_icon_changer.h"

namespace plannora::host {

// The alternate icon names the app ships (our own drawings in assets/icons).
const std::set<std::string>& launcherIconNames();

std::shared_ptr<HeadlessAppIconChanger> makePageAppIconChanger(const std::filesystem::path& dataDir,
                                                                PagePrompts& prompts);

}  // namespace plannora::host
