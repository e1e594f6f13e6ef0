#pragma once
// The calendar-feed screen on the route table, and its dependency scope.
//
//   ICalScreenDependencies  registers IcalCubit (over the global feed use cases) when it is
//                           not registered yet, and removes it when the route is left if it
//                           registered it
//
// Threading: UI loop only.
#include <optional>
#include <string>

#include "lib/model/core/dependencies.h"
#include "platform/ui/go_route.h"

namespace plannora {

class ICalScreenDependencies final : public IDependencies {
 public:
  using IDependencies::dependencies;
  using IDependencies::dispose;
  void dependencies(const std::optional<std::string>& tag) override;
  void dispose(const std::optional<std::string>& tag) override;

 private:
  bool owner_ = false;
};

ui::GoRouterWidgetBuilder icalScreenPage();

}  // namespace plannora
