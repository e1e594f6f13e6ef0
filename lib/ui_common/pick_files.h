#pragma once
// pickFiles: opens the system file chooser (the FilePicker in the service locator) for several
// files of one file-type group, "Zip Files" (extension "zip"), and completes with the chosen
// paths; empty when the user cancels.
// Threading: UI loop only.
#include <string>
#include <vector>

#include "platform/core/task.h"

namespace plannora {

Task<std::vector<std::string>> pickFiles();

}  // namespace plannora
