#pragma once
// IUseCase: every operation a screen or state holder starts is one use-case object with one
// call(). A use case holds only the repository it forwards to and returns the repository's
// Result unchanged. call() takes its parameters by value: it is a coroutine, and what it reads
// after a suspension must be its own (a caller may start it and let its arguments go).
//
// Lifetime: owned by the dependency scope that registered it (shared_ptr in the locator).
// Threading: UI loop; call() runs as a coroutine on it.
//
//   class ProfileInfoUseCase final : public IUseCase<ProfileData, NoParams> {
//     Task<Result<ProfileData>> call(NoParams) override { co_return co_await repo_->profile(); }
//   };
#include "lib/model/core/failure.h"
#include "platform/core/task.h"

namespace plannora {

// The parameters of a use case that takes no input; all values are equal.
struct NoParams {
  bool operator==(const NoParams&) const = default;
};

template <class Type, class Params>
class IUseCase {
 public:
  virtual ~IUseCase() = default;
  virtual Task<Result<Type>> call(Params params) = 0;
};

}  // namespace plannora
