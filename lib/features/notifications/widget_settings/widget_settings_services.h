#pragma once
// The widget settings' storage chain:
//   WidgetSettingsLocalDataSourceImpl  reads the document from the preferences ("__widget_settings__":
//       absent -> the defaults; unreadable or empty -> ServerFailure "Something went wrong"), and
//       saves it: the preference text, the app-group copies for the widgets
//       ("_currentClassSettingsJson" the current-class part alone, "_widgetSettingsJson" the whole
//       document), the Live Activity's settings, the dashboard's widget rewrite when a dashboard
//       exists, then a reload of "UpNextClassWidgetV2", "DueTaskWidget" and "GlanceWidget".
//   WidgetSettingsRepositoryImpl  the data source's result; a thrown Failure as it is, any other
//       error as ServerFailure with its text.
//   GetWidgetSettingsUseCase, SetWidgetSettingsUseCase  forward to the repository.
//
// Lifetime: held by the widget-settings routes' scope. Threading: the loop.
//
//   co_await SetWidgetSettingsUseCase(repository).call({.settings = settings});
#include <functional>
#include <memory>

#include "lib/features/home/services/widget_settings_model.h"
#include "lib/features/home/services/class_live_activity_service.h"
#include "lib/model/core/failure.h"
#include "lib/model/core/use_case.h"
#include "lib/services/shared_preference_service.h"
#include "platform/device/home_widget_bridge.h"

namespace plannora {

struct WidgetSettingsParams {
  WidgetSettingsModel settings;
  bool operator==(const WidgetSettingsParams&) const = default;
};

class IWidgetSettingsLocalDataSource {
 public:
  virtual ~IWidgetSettingsLocalDataSource() = default;
  virtual Task<WidgetSettingsModel> getSettings() = 0;  // throws Failure
  virtual Task<void> setSettings(WidgetSettingsParams params) = 0;
};

class WidgetSettingsLocalDataSourceImpl final : public IWidgetSettingsLocalDataSource {
 public:
  struct Deps {
    std::shared_ptr<ISharedPreferenceService> preferences;  // none (a page shown on its own): nothing stored
    std::shared_ptr<HomeWidgetBridge> bridge;                // none: the widgets are not told
    std::shared_ptr<ClassLiveActivityService> liveActivity;  // optional
    std::function<Task<void>()> refreshDashboardWidgets;     // set while a dashboard exists
  };
  explicit WidgetSettingsLocalDataSourceImpl(Deps deps) : deps_(std::move(deps)) {}

  // The stored document now; throws ServerFailure when it is unreadable.
  WidgetSettingsModel readStored() const;
  Task<WidgetSettingsModel> getSettings() override;
  Task<void> setSettings(WidgetSettingsParams params) override;

 private:
  Deps deps_;
};

class IWidgetSettingsRepository {
 public:
  virtual ~IWidgetSettingsRepository() = default;
  virtual Task<Result<WidgetSettingsModel>> getSettings() = 0;
  virtual Task<Result<void>> setSettings(WidgetSettingsParams params) = 0;
};

class WidgetSettingsRepositoryImpl final : public IWidgetSettingsRepository {
 public:
  explicit WidgetSettingsRepositoryImpl(std::shared_ptr<IWidgetSettingsLocalDataSource> source)
      : source_(std::move(source)) {}
  Task<Result<WidgetSettingsModel>> getSettings() override;
  Task<Result<void>> setSettings(WidgetSettingsParams params) override;

 private:
  std::shared_ptr<IWidgetSettingsLocalDataSource> source_;
};

class GetWidgetSettingsUseCase final : public IUseCase<WidgetSettingsModel, NoParams> {
 public:
  explicit GetWidgetSettingsUseCase(std::shared_ptr<IWidgetSettingsRepository> r) : repository_(std::move(r)) {}
  Task<Result<WidgetSettingsModel>> call(NoParams) override { return repository_->getSettings(); }

 private:
  std::shared_ptr<IWidgetSettingsRepository> repository_;
};

class SetWidgetSettingsUseCase final : public IUseCase<void, WidgetSettingsParams> {
 public:
  explicit SetWidgetSettingsUseCase(std::shared_ptr<IWidgetSettingsRepository> r) : repository_(std::move(r)) {}
  Task<Result<void>> call(WidgetSettingsParams params) override { return repository_->setSettings(params); }

 private:
  std::shared_ptr<IWidgetSettingsRepository> repository_;
};

}  // namespace plannora
