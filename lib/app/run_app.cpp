#include "lib/app/run_app.h"

namespace plannora {
int runApp(HostBridge&) { return 0; }
}  // namespace plannora
