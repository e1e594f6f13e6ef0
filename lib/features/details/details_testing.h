#pragma once
// Test helpers of the detail pages: a use case that records its calls and answers, in order,
// from a queue (the last answer repeats), each after an optional wait on the loop's clock.
#include <deque>
#include <optional>
#include <vector>

#include "lib/model/core/use_case.h"
#include "platform/core/delay.h"

namespace plannora::testing {

template <class R, class P>
class DetailScriptedUseCase : public IUseCase<R, P> {
 public:
  explicit DetailScriptedUseCase(Result<R> answer) { answers.push_back(std::move(answer)); }
  std::vector<P> calls;
  std::deque<Result<R>> answers;
  std::deque<Duration> waits;  // one per call, in order; none = answer at once
  Task<Result<R>> call(P params) override {
    calls.push_back(params);
    Result<R> answer = answers.front();
    if (answers.size() > 1) answers.pop_front();
    std::optional<Duration> wait;
    if (!waits.empty()) {
      wait = waits.front();
      waits.pop_front();
    }
    if (wait) co_await delay(*wait);
    co_return answer;
  }
};

}  // namespace plannora::testing
