#pragma once
// IGlobalRepository / GlobalRepositoryImpl: the global operations as Results. A failure of the
// network layer passes unchanged; any other error becomes, with its text, the failure that the
// operation's row in global_operations.h names (ServerFailure for most remote operations,
// CacheFailure for the local ones). Never throws.
//
// Lifetime: app-wide (the background context builds its own). Threading: the loop.
#include <memory>

#include "lib/services/global_local_data_source.h"
#include "lib/services/global_remote_datasource.h"

namespace plannora {

class IGlobalRepository {
 public:
  virtual ~IGlobalRepository() = default;
  PLANNORA_GLOBAL_REMOTE_OPERATIONS(PLANNORA_DECLARE_RESULT_PURE)
  PLANNORA_GLOBAL_LOCAL_OPERATIONS(PLANNORA_DECLARE_RESULT_PURE)
};

class GlobalRepositoryImpl final : public IGlobalRepository {
 public:
  GlobalRepositoryImpl(std::shared_ptr<IGlobalLocalDataSource> local, std::shared_ptr<IGlobalRemoteDatasource> remote)
      : local_(std::move(local)), remote_(std::move(remote)) {}

  PLANNORA_GLOBAL_REMOTE_OPERATIONS(PLANNORA_DECLARE_RESULT_OVERRIDE)
  PLANNORA_GLOBAL_LOCAL_OPERATIONS(PLANNORA_DECLARE_RESULT_OVERRIDE)

 private:
  std::shared_ptr<IGlobalLocalDataSource> local_;
  std::shared_ptr<IGlobalRemoteDatasource> remote_;
};

}  // namespace plannora
