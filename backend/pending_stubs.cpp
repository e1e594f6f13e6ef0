#include "backend/backend_services.h"
#include "backend/demo_seed.h"
namespace plannora {
void registerSubtaskRoutes(Router&, BackendServices&) {}
void registerUploadRoutes(Router&, BackendServices&, httplib::Server&) {}
void registerExportRoutes(Router&, BackendServices&) {}
void registerIcalRoutes(Router&, BackendServices&) {}
void registerParentConnectRoutes(Router&, BackendServices&) {}
DemoCredentials seedDemo(BackendServices&) { return {"", ""}; }
}
