/*
 * Keeps armed faults in arming order under one mutex and hands them out one use at a time.
 */
#include "backend/http/fault_injector.h"

namespace plannora {

void FaultInjector::arm(Fault fault) {
  std::lock_guard lock(mutex_);
  faults_.push_back(std::move(fault));
}

void FaultInjector::clear() {
  std::lock_guard lock(mutex_);
  faults_.clear();
}

std::optional<Fault> FaultInjector::take(const std::string& method, const std::string& path) {
  std::lock_guard lock(mutex_);
  for (auto it = faults_.begin(); it != faults_.end(); ++it) {
    if (!path.starts_with(it->pathPrefix) || (!it->method.empty() && it->method != method)) continue;
    // Copied before the erase, which invalidates it. With count 2, the second take removes the
    // fault.
    Fault f = *it;
    if (--it->count <= 0) faults_.erase(it);
    return f;
  }
  return std::nullopt;
}

}  // namespace plannora
