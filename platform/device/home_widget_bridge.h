#pragma once
// HomeWidgetBridge: how the app hands values to its home-screen widgets: save a text under a
// key of the app-group store (or a number or boolean), and ask the system to redraw the widgets of one kind. The
// widget programs read the same store (AppGroupStore) and watch its reload generations.
//
// A reload names the widget kind ("GlanceWidget", ...) and, for other platforms, an Android
// widget name and receiver class; this stand-in records the request under the kind only.
//
// Lifetime: app-wide (over the app-wide app-group store). Threading: any (the store locks).
//
//   AppGroupWidgetBridge bridge(store);
//   bridge.saveWidgetData("_upnextTitle", "Essay");
//   bridge.updateWidget({.iOSName = "UpNextWidget"});
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/device/app_group_store.h"
#include "platform/device/store_error.h"

namespace plannora {

struct WidgetReloadRequest {
  std::string iOSName;
  std::string androidName;
  std::string qualifiedAndroidName;
  bool operator==(const WidgetReloadRequest&) const = default;
};

class HomeWidgetBridge {
 public:
  virtual ~HomeWidgetBridge() = default;
  virtual StoreResult<void> saveWidgetData(std::string_view key, std::string_view value) = 0;
  // Numbers and booleans keep their type in the store; a bridge that only keeps text (a test
  // recorder) gets their text form.
  virtual StoreResult<void> saveWidgetInt(std::string_view key, std::int64_t value) {
    return saveWidgetData(key, std::to_string(value));
  }
  virtual StoreResult<void> saveWidgetDouble(std::string_view key, double value) {
    return saveWidgetData(key, std::to_string(value));
  }
  virtual StoreResult<void> saveWidgetBool(std::string_view key, bool value) {
    return saveWidgetData(key, value ? "true" : "false");
  }
  virtual StoreResult<void> updateWidget(const WidgetReloadRequest& request) = 0;
};

class AppGroupWidgetBridge final : public HomeWidgetBridge {
 public:
  explicit AppGroupWidgetBridge(std::shared_ptr<AppGroupStore> store) : store_(std::move(store)) {}

  StoreResult<void> saveWidgetData(std::string_view key, std::string_view value) override {
    return store_->setString(key, value);
  }
  StoreResult<void> saveWidgetInt(std::string_view key, std::int64_t value) override {
    return store_->setInt(key, value);
  }
  StoreResult<void> saveWidgetDouble(std::string_view key, double value) override {
    return store_->setDouble(key, value);
  }
  StoreResult<void> saveWidgetBool(std::string_view key, bool value) override {
    return store_->setBool(key, value);
  }
  StoreResult<void> updateWidget(const WidgetReloadRequest& request) override {
    return store_->reloadTimelines(request.iOSName);
  }

 private:
  std::shared_ptr<AppGroupStore> store_;
};

}  // namespace plannora
