/*
 * Wires the widget-settings routes to their services. Each page builder makes a GoRouteWrapper
 * with its own WidgetSettingsDependencies, tagged by the page key, around a default-built screen.
 * The scope registers a chain in which each factory fetches from the locator what an earlier entry
 * supplies: data source, repository, use cases, then the cubit. A save travels down that chain
 * and, at its end, calls back into the dashboard through a function handed to the data source.
 */
#include "lib/features/notifications/widget_settings/widget_settings_dependencies.h"

#include "lib/features/home/home_page_cubit.h"
#include "lib/features/notifications/widget_settings/screens/widget_settings_screens.h"
#include "lib/features/notifications/widget_settings/widget_settings_cubit.h"
#include "lib/shell/go_route_wrapper.h"
#include "platform/core/service_locator.h"
#include "platform/device/app_group_store.h"

namespace plannora {
namespace {

// The dashboard's queued widget rewrite, when a dashboard exists at the time of the save.
Task<void> refreshDashboardWidgets() {
  // Looked up on each call, not when the data source is built, so a dashboard registered after
  // these routes opened is still refreshed and one already gone is skipped.
  if (!sl().isRegistered<HomePageCubit>()) co_return;
  std::shared_ptr<HomePageCubit> dashboard = sl().get<HomePageCubit>();  // kept across the await
  co_await dashboard->pushWidgets();
}

// The lambda keeps the bare pointer, so name must outlive the builder; the callers below pass
// string literals. A new dependencies object is made on each call of the builder.
template <class Screen>
ui::GoRouterWidgetBuilder pageOf(const char* name) {
  return [name](ui::BuildContext&, const ui::GoRouterState& state) -> ui::Widget {
    return GoRouteWrapper{.routeName = name,
                          .dependencies = std::make_shared<WidgetSettingsDependencies>(),
                          .tag = state.pageKey,
                          .child = Screen{}};
  };
}

}  // namespace

void WidgetSettingsDependencies::dependencies(const std::optional<std::string>&) {
  // The locator lookups sit inside the factory, so they happen when it runs. Preferences, bridge
  // and Live Activity may each come out null, and the data source tests each one before use.
  registered_.add<IWidgetSettingsLocalDataSource>([] {
    auto appGroup = sl().getIfRegistered<AppGroupStore>();
    return std::make_shared<WidgetSettingsLocalDataSourceImpl>(WidgetSettingsLocalDataSourceImpl::Deps{
        .preferences = sl().getIfRegistered<ISharedPreferenceService>(),
        .bridge = appGroup ? std::make_shared<AppGroupWidgetBridge>(appGroup) : nullptr,
        .liveActivity = sl().getIfRegistered<ClassLiveActivityService>(),
        .refreshDashboardWidgets = refreshDashboardWidgets});
  });
  registered_.add<IWidgetSettingsRepository>(
      [] { return std::make_shared<WidgetSettingsRepositoryImpl>(sl().get<IWidgetSettingsLocalDataSource>()); });
  registered_.add<GetWidgetSettingsUseCase>(
      [] { return std::make_shared<GetWidgetSettingsUseCase>(sl().get<IWidgetSettingsRepository>()); });
  registered_.add<SetWidgetSettingsUseCase>(
      [] { return std::make_shared<SetWidgetSettingsUseCase>(sl().get<IWidgetSettingsRepository>()); });
  // Added last because its factory needs the data source and both use cases; its third argument
  // closes the cubit when the registration is undone.
  registered_.add<WidgetSettingsCubit>(
      [] {
        // Started from what is stored, so no screen ever edits (and saves) defaults over it.
        WidgetSettingsModel stored = WidgetSettingsModel::initial;
        // readStored() exists on the implementation only, and unlike getSettings() it returns
        // without a co_await, which this plain factory could not do. With another data source the
        // cast gives null and the cubit starts from the initial model.
        auto source = std::dynamic_pointer_cast<WidgetSettingsLocalDataSourceImpl>(
            sl().get<IWidgetSettingsLocalDataSource>());
        try {
          if (source) stored = source->readStored();
        } catch (const Failure&) {
          // Unreadable: the screens show the defaults and the first change replaces it.
        }
        return std::make_shared<WidgetSettingsCubit>(sl().get<GetWidgetSettingsUseCase>(),
                                                     sl().get<SetWidgetSettingsUseCase>(), std::move(stored));
      },
      {}, [](WidgetSettingsCubit& cubit) { cubit.close(); });
}

// Has to run on the same object as dependencies(), because registered_ is the record of what that
// call added.
void WidgetSettingsDependencies::dispose(const std::optional<std::string>&) { registered_.undoAll(); }

ui::GoRouterWidgetBuilder widgetSettingsScreenPage() { return pageOf<WidgetSettingsScreen>("WidgetSettingsScreen"); }
ui::GoRouterWidgetBuilder currentClassWidgetScreenPage() {
  return pageOf<CurrentClassWidgetScreen>("CurrentClassWidgetScreen");
}
ui::GoRouterWidgetBuilder todoListWidgetScreenPage() { return pageOf<TodoListWidgetScreen>("TodoListWidgetScreen"); }
ui::GoRouterWidgetBuilder todayGlanceWidgetScreenPage() {
  return pageOf<TodayGlanceWidgetScreen>("TodayGlanceWidgetScreen");
}

}  // namespace plannora
