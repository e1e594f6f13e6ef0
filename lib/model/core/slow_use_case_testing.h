#pragma once
// SlowUseCase: a use case for tests whose answer comes after a delay on the loop's clock, both
// chosen per request; it records every call. With no latency it answers at once.
//
//   auto schedule = std::make_shared<SlowUseCase<ParentSchedule, GetParentScheduleParams>>();
//   schedule->latency = [](const auto& p) { return Duration(milliseconds(p.date == old ? 300 : 100)); };
#include <functional>
#include <vector>

#include "lib/model/core/use_case.h"
#include "platform/core/delay.h"

namespace plannora::testing {

template <class R, class P>
class SlowUseCase final : public IUseCase<R, P> {
 public:
  std::function<Result<R>(const P&)> answer = [](const P&) { return R{}; };
  std::function<Duration(const P&)> latency = [](const P&) { return Duration::zero(); };
  std::vector<P> calls;
  Task<Result<R>> call(P params) override {
    calls.push_back(params);
    const Duration wait = latency(params);
    if (wait > Duration::zero()) co_await delay(wait);
    co_return answer(params);
  }
};

}  // namespace plannora::testing
