#pragma once
// ServiceReadiness: the start of the outside services the app waits for at start-up (on a
// phone, the cloud SDK's initialisation). Start-up gives it a time-out; a service that never
// answers leads to the fallback app.
//
//  - ScriptedServiceReadiness: answers at once, or never (tests, and the host's setting
//    "services_ready": false in sdk_settings.json, to show the fallback app on purpose).
//
// Lifetime: shared, one per process. Threading: loop thread only.
//
// Example:
//   co_await withTimeout(readiness->initialize(), std::chrono::seconds(20));
#include "platform/core/task.h"

namespace plannora {

class ServiceReadiness {
 public:
  virtual ~ServiceReadiness() = default;
  // Completes when the services are ready; may never complete (the caller sets a time-out).
  virtual Task<void> initialize() = 0;
};

class ScriptedServiceReadiness final : public ServiceReadiness {
 public:
  enum class Answer { ready, never };
  explicit ScriptedServiceReadiness(Answer answer = Answer::ready) : answer_(answer) {}
  void setAnswer(Answer answer) { answer_ = answer; }
  int calls() const { return calls_; }
  Task<void> initialize() override;

 private:
  Answer answer_;
  int calls_ = 0;
};

}  // namespace plannora
