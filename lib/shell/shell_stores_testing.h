#pragma once
// Test fixtures of the shell's tests. DeviceStores: the device stores and the preference service
// over a fresh data directory (for screen tests, whose WidgetTester brings its own clock).
// ShellStores: the same with a loop and a manual clock installed as the process clock, and
// run() to drive a task to its end.
#include <memory>

#include <boost/asio/io_context.hpp>

#include "lib/services/app_cache_manager.h"
#include "lib/services/shared_preference_service.h"
#include "platform/core/clock.h"
#include "platform/core/test_loop.h"
#include "platform/device/keychain_store.h"
#include "platform/device/preferences_store.h"
#include "platform/device/temp_data_dir.h"

namespace plannora::testing {

struct DeviceStores {
  TempDataDir data;
  std::shared_ptr<PreferencesStore> prefs = std::move(*PreferencesStore::open(data.dataDir().preferencesFile()));
  std::shared_ptr<KeychainStore> keychain = std::move(*KeychainStore::open(data.dataDir().keychainFile()));
  std::shared_ptr<SharedPreferenceServiceImpl> preferences =
      std::make_shared<SharedPreferenceServiceImpl>(prefs, keychain, std::make_shared<AppCacheManager>(), nullptr);
};

struct ShellStores : DeviceStores {
  boost::asio::io_context io;
  std::shared_ptr<ManualClock> manual = std::make_shared<ManualClock>(io, 1'700'000'000'000'000);

  ShellStores() { setClock(manual); }
  ~ShellStores() { setClock(nullptr); }

  template <class T>
  T run(Task<T> task) {
    return runTask(io, std::move(task));
  }
};

}  // namespace plannora::testing
