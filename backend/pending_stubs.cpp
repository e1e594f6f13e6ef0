#include "backend/backend_services.h"
#include "backend/demo_seed.h"
namespace plannora {
void registerParentConnectRoutes(Router&, BackendServices&) {}
DemoCredentials seedDemo(BackendServices&) { return {"", ""}; }
}
