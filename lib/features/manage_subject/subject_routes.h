#pragma once
// The subject list's page on the route table, in its dependency scope.
//
// Threading: UI loop only.
#include "platform/ui/go_route.h"

namespace plannora {

ui::GoRouterWidgetBuilder manageSubjectScreenPage();

}  // namespace plannora
