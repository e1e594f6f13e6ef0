#pragma once
// WidgetSettingsDependencies: the scope of the four widget-settings routes. It registers, each
// only when absent, the data source, the repository, the get and set use cases and
// WidgetSettingsCubit (started from the stored document); dispose() closes the state holder
// and removes what this scope added. A detail screen pushed over the main list finds the
// list's registrations and leaves them; one opened on its own brings its own, over the same
// stored document.
//
// Threading: UI loop only.
#include "lib/model/core/dependencies.h"
#include "lib/model/core/scope_registrations.h"
#include "platform/ui/go_router.h"

namespace plannora {

class WidgetSettingsDependencies final : public IDependencies {
 public:
  using IDependencies::dependencies;
  using IDependencies::dispose;
  void dependencies(const std::optional<std::string>& tag) override;
  void dispose(const std::optional<std::string>& tag) override;

 private:
  ScopeRegistrations registered_;
};

ui::GoRouterWidgetBuilder widgetSettingsScreenPage();
ui::GoRouterWidgetBuilder currentClassWidgetScreenPage();
ui::GoRouterWidgetBuilder todoListWidgetScreenPage();
ui::GoRouterWidgetBuilder todayGlanceWidgetScreenPage();

}  // namespace plannora
