#include "lib/app/run_background_task.h"

#include <cstdio>

namespace plannora {

std::vector<std::string> backgroundTaskNames() {
  // Each background feature adds its entry point here with its own name.
  return {};
}

int runBackgroundTask(const BackgroundTaskRequest& request) {
  std::vector<std::string> names = backgroundTaskNames();
  std::string known;
  for (const std::string& name : names) known += (known.empty() ? "" : ", ") + name;
  std::fprintf(stderr, "plannora-host: no background task \"%s\" (known: %s)\n", request.task.c_str(),
               known.empty() ? "none yet" : known.c_str());
  return 2;
}

}  // namespace plannora
