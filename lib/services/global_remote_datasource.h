#pragma once
// IGlobalRemoteDatasource / GlobalRemoteDatasourceImpl: the global operations that talk to the
// backend through the HTTP wrapper. A failure of the wrapper comes back unchanged; an answer
// without a body fails with ServerFailure "Something went wrong"; otherwise the result record
// is read from the whole body (the envelope). A body that does not read (wrong JSON kinds)
// throws JsonTypeError, which the repository turns into ServerFailure.
//
// The operations are listed once in global_operations.h.
//
// Lifetime: app-wide (the background context builds its own). Threading: the loop.
#include <memory>

#include "lib/network/dio_wrapper.h"
#include "lib/services/global_operations.h"
#include "lib/services/time_zone_service.h"

namespace plannora {

class IGlobalRemoteDatasource {
 public:
  virtual ~IGlobalRemoteDatasource() = default;
  PLANNORA_GLOBAL_REMOTE_OPERATIONS(PLANNORA_DECLARE_RESULT_PURE)
};

class GlobalRemoteDatasourceImpl final : public IGlobalRemoteDatasource {
 public:
  GlobalRemoteDatasourceImpl(std::shared_ptr<IDioWrapper> wrapper, std::shared_ptr<ITimeZoneService> timeZones)
      : wrapper_(std::move(wrapper)), timeZones_(std::move(timeZones)) {}

  PLANNORA_GLOBAL_REMOTE_OPERATIONS(PLANNORA_DECLARE_RESULT_OVERRIDE)

 private:
  std::shared_ptr<IDioWrapper> wrapper_;
  std::shared_ptr<ITimeZoneService> timeZones_;
};

}  // namespace plannora
