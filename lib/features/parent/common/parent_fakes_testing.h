#pragma once
// Test fakes the parent's areas share: use cases that record their arguments and answer from a
// script (after an optional latency on the manual clock), an analytics service that records
// events with their properties, join codes and their stages as the service sends them, and
// students, student lists and invitations.
#include <chrono>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <boost/json.hpp>

#include "lib/managers/analytics_service.h"
#include "lib/model/core/failure.h"
#include "lib/model/core/use_case.h"
#include "lib/model/parent/children.h"
#include "lib/model/parent/parent_join_code.h"
#include "lib/model/parent/parent_request_params.h"
#include "platform/core/delay.h"

namespace plannora::testing {

// Answers each call with the next scripted answer (the last one again once the script is
// used up), or with `respond` when it is set; `latency` holds the answer back on the clock.
// `latencies`, while it holds any, gives the calls' own latencies in the order they run (so
// that answers can come in out of order).
template <class R, class P>
class AnsweringUseCase : public IUseCase<R, P> {
 public:
  std::vector<P> calls;
  std::deque<Result<R>> answers;
  std::function<Result<R>(const P&)> respond;
  Duration latency{};
  std::deque<Duration> latencies;

  Task<Result<R>> call(P params) override {
    calls.push_back(params);
    Duration wait = latency;
    if (!latencies.empty()) {
      wait = latencies.front();
      latencies.pop_front();
    }
    if (wait > Duration::zero()) co_await delay(wait);
    if (respond) co_return respond(params);
    if (answers.empty()) co_return std::unexpected(Failure(ServerFailure("nothing scripted")));
    Result<R> answer = answers.front();
    if (answers.size() > 1) answers.pop_front();
    co_return answer;
  }
};

class EventLog final : public IAnalyticsService {
 public:
  std::vector<std::pair<std::string, boost::json::object>> events;
  std::vector<std::string> names() const {
    std::vector<std::string> out;
    for (const auto& [name, properties] : events) out.push_back(name);
    return out;
  }
  Task<void> init() override { co_return; }
  Task<void> setUser(std::optional<std::string>) override { co_return; }
  void logAppEvent(const std::string& name, const boost::json::object& properties) override {
    events.emplace_back(name, properties);
  }
  void logInAppMessagingEvent(const std::string&) override {}
  void logAppOpen() override {}
  Task<void> syncAcquisitionAttribution() override { co_return; }
};

inline Failure failure(Failure f) { return f; }

// A code as the service sends it: valid `lifetime` from the server's clock, which may differ
// from the device's.
inline ParentJoinCode serverJoinCode(const std::string& id, std::chrono::seconds lifetime, int bufferSeconds = 30,
                                     const std::string& serverNow = "2030-01-01T08:00:00Z") {
  const DateTime server = *DateTime::tryParse(serverNow);
  const DateTime expires = server.add(lifetime);
  return ParentJoinCode::fromJson(boost::json::value{{"id", id},
                                                     {"code", "ABC" + id},
                                                     {"display_code", "ABC-" + id},
                                                     {"join_url", "https://plannora.app/join?code=ABC" + id},
                                                     {"qr_payload", "plnr://join?code=ABC" + id},
                                                     {"status", "ACTIVE"},
                                                     {"expires_at", expires.toIso8601String()},
                                                     {"server_time", server.toIso8601String()},
                                                     {"refresh_buffer_seconds", bufferSeconds}});
}

inline ParentJoinCodeStatus joinStatus(const std::string& id, ParentJoinCodeStage stage,
                                       std::optional<Children> student = std::nullopt) {
  return {
      .id = id, .stage = stage, .scannedFirstName = student ? student->getChildName() : "", .connectedChild = student};
}

inline Children student(const std::string& id, const std::string& first) {
  Children c;
  c.childId = id;
  c.childName = first;
  return c;
}

inline ParentChildrenData studentList(std::vector<Children> children) {
  ParentChildrenData d;
  d.success = true;
  d.data = std::move(children);
  return d;
}

inline ParentInvitation invitation(const std::string& id, const std::string& email) {
  return {.id = id,
          .email = email,
          .name = "Kid",
          .status = "PENDING",
          .expiresAt = DateTime::utc(2025, 3, 17),
          .createdAt = DateTime::utc(2025, 3, 10)};
}

}  // namespace plannora::testing
