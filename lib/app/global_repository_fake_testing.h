#pragma once
// FakeGlobalRepository: an IGlobalRepository whose every operation fails with
// ServerFailure("not faked"); a test derives from it and overrides the operations it scripts.
#include "lib/services/global_repository.h"

namespace plannora::testing {

#define PLANNORA_FAKE_GLOBAL_OPERATION(result, name, parameters, arguments, failure) \
  Task<Result<result>> name parameters override { co_return std::unexpected(Failure(ServerFailure("not faked"))); }

class FakeGlobalRepository : public IGlobalRepository {
 public:
  PLANNORA_GLOBAL_REMOTE_OPERATIONS(PLANNORA_FAKE_GLOBAL_OPERATION)
  PLANNORA_GLOBAL_LOCAL_OPERATIONS(PLANNORA_FAKE_GLOBAL_OPERATION)
};

#undef PLANNORA_FAKE_GLOBAL_OPERATION

}  // namespace plannora::testing
