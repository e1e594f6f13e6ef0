/*
 * Loads and saves the widget settings as one JSON document and passes each change on to whatever
 * displays it. The data source does the work and reports trouble by throwing; the repository above
 * it catches that and hands back a Result. Saving runs in a fixed order: stored text, app-group
 * copies, Live Activity, dashboard, and last the widget reload.
 */
#include "lib/features/notifications/widget_settings/widget_settings_services.h"

#include "platform/core/json.h"
#include "platform/core/log.h"

namespace plannora {

namespace {

// Gives a failed store call as an exception reading "DueTaskWidget: " plus the store's message,
// for instance; the repository turns that text into a ServerFailure.
void orThrow(const StoreResult<void>& done, std::string_view what) {
  if (!done) throw std::runtime_error(std::string(what) + ": " + done.error().message);
}

}  // namespace

WidgetSettingsModel WidgetSettingsLocalDataSourceImpl::readStored() const {
  const std::optional<std::string> text =
      deps_.preferences ? deps_.preferences->getWidgetSettings() : std::optional<std::string>();
  // Absent text, or no preferences service, counts as a first start and not as an error.
  if (!text) return WidgetSettingsModel::initial;
  try {
    // Decoding and fromJson share the try, so valid JSON of the wrong shape ends the same way as
    // broken JSON: the cause goes to the log, the caller gets only the general message.
    const boost::json::value document = json::decode(*text);
    return WidgetSettingsModel::fromJson(document);
  } catch (const std::exception& e) {
    log::debug("the stored widget settings are unreadable: {}", e.what());
  }
  throw Failure(ServerFailure(kSomethingWentWrong));
}

Task<WidgetSettingsModel> WidgetSettingsLocalDataSourceImpl::getSettings() { co_return readStored(); }

Task<void> WidgetSettingsLocalDataSourceImpl::setSettings(WidgetSettingsParams params) {
  // A reference into params is sound across the awaits below, since params is taken by value and
  // lives in the coroutine's frame.
  const WidgetSettingsModel& settings = params.settings;
  const std::string document = json::encode(settings.toJson());
  // Stored first, so a throw in a later step leaves the new settings in the preferences although
  // setSettings() reports failure.
  if (deps_.preferences) deps_.preferences->setWidgetSettings(document);
  if (deps_.bridge) {
    orThrow(deps_.bridge->saveWidgetData("_currentClassSettingsJson", json::encode(settings.currentClass.toJson())),
            "current-class settings");
    orThrow(deps_.bridge->saveWidgetData("_widgetSettingsJson", document), "widget settings");
  }
  if (deps_.liveActivity) co_await deps_.liveActivity->applySettings(settings.shared);
  if (deps_.refreshDashboardWidgets) co_await deps_.refreshDashboardWidgets();
  if (deps_.bridge) {
    // Comes after the app-group copies so that a reloaded widget finds the new data. The first
    // kind that fails ends the loop and the kinds after it are not reloaded.
    for (const char* kind : {"UpNextClassWidgetV2", "DueTaskWidget", "GlanceWidget"})
      orThrow(deps_.bridge->updateWidget({.iOSName = kind}), kind);
  }
}

Task<Result<WidgetSettingsModel>> WidgetSettingsRepositoryImpl::getSettings() {
  std::optional<Failure> failure;
  try {
    WidgetSettingsModel settings = co_await source_->getSettings();
    co_return settings;
  } catch (const Failure& f) {
    failure = f;
  } catch (const std::exception& e) {
    failure = ServerFailure(e.what());
  }
  // Reached only through one of the handlers, so failure is set here; the success path has already
  // returned inside the try.
  co_return std::unexpected(*failure);
}

Task<Result<void>> WidgetSettingsRepositoryImpl::setSettings(WidgetSettingsParams params) {
  std::optional<Failure> failure;
  try {
    co_await source_->setSettings(std::move(params));
    co_return Result<void>{};
  } catch (const Failure& f) {
    failure = f;
  } catch (const std::exception& e) {
    failure = ServerFailure(e.what());
  }
  co_return std::unexpected(*failure);
}

}  // namespace plannora
