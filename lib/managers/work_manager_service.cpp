/*
 * Passes background-task registrations and cancellations on to the device scheduler, encoding the
 * input object as JSON text and turning scheduler errors into the app's Failure type.
 */
#include "lib/managers/work_manager_service.h"

#include "platform/core/json.h"

namespace plannora {

Task<Result<void>> WorkManagerService::registerPeriodicTask(std::string uniqueName, std::string taskName,
                                                            std::chrono::seconds frequency, boost::json::object inputData) {
  auto done = scheduler_->registerPeriodicTask({.uniqueName = std::move(uniqueName),
                                                .taskName = std::move(taskName),
                                                .frequency = frequency,
                                                .inputJson = json::encode(inputData)});
  // Only the scheduler's message survives the conversion to CommonFailure, so callers cannot tell
  // one kind of scheduler error from another except by its text.
  if (!done) co_return std::unexpected(Failure(CommonFailure(done.error().message)));
  co_return Result<void>{};
}

Task<Result<void>> WorkManagerService::cancelAll() {
  auto done = scheduler_->cancelAll();
  if (!done) co_return std::unexpected(Failure(CommonFailure(done.error().message)));
  co_return Result<void>{};
}

}  // namespace plannora
