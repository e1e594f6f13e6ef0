#pragma once
// IGlobalLocalDataSource / GlobalLocalDataSourceImpl: the global operations that read and write
// the device (tokens, the cached user, the tutorial step, the date and time patterns), over the
// preference service. Store failures are thrown; the repository turns them into CacheFailure.
//
// The operations are listed once in global_operations.h.
//
// Lifetime: app-wide (the background context builds its own). Threading: the loop.
#include <memory>
#include <string>

#include "lib/services/global_operations.h"
#include "lib/services/shared_preference_service.h"

namespace plannora {

class IGlobalLocalDataSource {
 public:
  virtual ~IGlobalLocalDataSource() = default;
  PLANNORA_GLOBAL_LOCAL_OPERATIONS(PLANNORA_DECLARE_PLAIN_PURE)
  // Read by the preference screens only; the repository does not offer it.
  virtual Task<DateFormatEnum> getUserPreferDateFormat() = 0;
};

class GlobalLocalDataSourceImpl final : public IGlobalLocalDataSource {
 public:
  explicit GlobalLocalDataSourceImpl(std::shared_ptr<ISharedPreferenceService> preferences)
      : preferences_(std::move(preferences)) {}

  PLANNORA_GLOBAL_LOCAL_OPERATIONS(PLANNORA_DECLARE_PLAIN_OVERRIDE)
  Task<DateFormatEnum> getUserPreferDateFormat() override;

 private:
  std::shared_ptr<ISharedPreferenceService> preferences_;
};

}  // namespace plannora
