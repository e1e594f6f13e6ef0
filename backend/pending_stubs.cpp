/*
 * Provides a seedDemo that leaves the services untouched and returns empty credentials.
 */
#include "backend/backend_services.h"
#include "backend/demo_seed.h"
namespace plannora {
DemoCredentials seedDemo(BackendServices&) { return {"", ""}; }
}
