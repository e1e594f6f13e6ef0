#include "platform/sdk/service_readiness.h"

#include <chrono>

#include "platform/core/delay.h"

namespace plannora {

Task<void> ScriptedServiceReadiness::initialize() {
  ++calls_;
  if (answer_ == Answer::ready) co_return;
  // "Never": a wait far beyond any time-out, cancelled with the time-out's losing side.
  co_await delay(std::chrono::hours(24 * 365));
}

}  // namespace plannora
