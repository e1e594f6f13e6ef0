#include "lib/services/global_repository.h"

#include <exception>
#include <type_traits>

namespace plannora {

namespace {

// A remote call gives a Result already; an exception (a body that does not read) becomes
// FailureType with its text.
template <class FailureType, class T>
Task<Result<T>> remoteResult(Task<Result<T>> call) {
  try {
    co_return co_await std::move(call);
  } catch (const std::exception& e) {
    co_return std::unexpected(FailureType(e.what()));
  }
}

// A local call throws on failure; its value becomes a Result, an exception FailureType.
template <class FailureType, class T>
Task<Result<T>> localResult(Task<T> call) {
  try {
    if constexpr (std::is_void_v<T>) {
      co_await std::move(call);
      co_return Result<void>{};
    } else {
      co_return co_await std::move(call);
    }
  } catch (const std::exception& e) {
    co_return std::unexpected(FailureType(e.what()));
  }
}

}  // namespace

#define PLANNORA_DEFINE_REMOTE(result, name, parameters, arguments, failure) \
  Task<Result<result>> GlobalRepositoryImpl::name parameters {               \
    Task<Result<result>> call = remote_->name arguments;                     \
    co_return co_await remoteResult<failure>(std::move(call));               \
  }
#define PLANNORA_DEFINE_LOCAL(result, name, parameters, arguments, failure) \
  Task<Result<result>> GlobalRepositoryImpl::name parameters {              \
    Task<result> call = local_->name arguments;                             \
    co_return co_await localResult<failure>(std::move(call));               \
  }

PLANNORA_GLOBAL_REMOTE_OPERATIONS(PLANNORA_DEFINE_REMOTE)
PLANNORA_GLOBAL_LOCAL_OPERATIONS(PLANNORA_DEFINE_LOCAL)

#undef PLANNORA_DEFINE_REMOTE
#undef PLANNORA_DEFINE_LOCAL

}  // namespace plannora
