#include "backend/backend_services.h"
#include "backend/demo_seed.h"
namespace plannora {
void registerAcademicYearRoutes(Router&, BackendServices&) {}
void registerSubjectRoutes(Router&, BackendServices&) {}
void registerScheduleRoutes(Router&, BackendServices&) {}
void registerCalendarRoutes(Router&, BackendServices&) {}
void registerSubtaskRoutes(Router&, BackendServices&) {}
void registerUploadRoutes(Router&, BackendServices&, httplib::Server&) {}
void registerExportRoutes(Router&, BackendServices&) {}
void registerIcalRoutes(Router&, BackendServices&) {}
void registerParentConnectRoutes(Router&, BackendServices&) {}
DemoCredentials seedDemo(BackendServices&) { return {"", ""}; }
}
