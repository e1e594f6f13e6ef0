#pragma once
// A use case whose answers the test gives one by one, in any order: each call waits until the
// test answers it (or answers at once with `immediate`), so a test can hold a load back and
// let another pass it.
//
//   auto week = std::make_shared<ScriptedUseCase<CalendarEventsDataModel, CalendarPageParam>>();
//   ... cubit loads ...
//   week->answer(0, weekOf({}));
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "lib/model/core/use_case.h"
#include "lib/network/one_shot.h"
#include "platform/core/cancel_token.h"

namespace plannora::testing {

// Every call waits for answer(i) (or answers at once when `immediate` is set). A call that
// carries a cancellation handle fails with CancelError when the handle is cancelled first.
template <class R, class P>
class ScriptedUseCase final : public IUseCase<R, P> {
 public:
  struct Call {
    P params;
    std::shared_ptr<OneShot<Result<R>>> answer;
    CancelToken::Registration onCancel;
  };

  Task<Result<R>> call(P params) override {
    auto answer = std::make_shared<OneShot<Result<R>>>();
    Call& call = calls.emplace_back(Call{params, answer, {}});
    if constexpr (requires { params.cancelToken; }) {
      if (params.cancelToken)
        // Weak: the handle's state must not own the waiting frame, which owns the handle.
        call.onCancel = params.cancelToken->onCancel([weak = std::weak_ptr(answer)] {
          if (auto answer = weak.lock()) answer->set(std::unexpected(Failure(CancelError())));
        });
    }
    if (immediate) answer->set(*immediate);
    auto wait = answer->wait();
    co_return co_await std::move(wait);
  }

  void answer(std::size_t i, Result<R> result) { calls.at(i).answer->set(std::move(result)); }
  // Fails every unanswered call, so that no waiting frame (which may own this use case through
  // its cubit) is left behind.
  void releaseAll() {
    for (auto& c : calls)
      if (!c.answer->isSet()) c.answer->set(std::unexpected(Failure(CancelError("test ended"))));
  }
  std::size_t pending() const {
    std::size_t n = 0;
    for (const auto& c : calls) n += !c.answer->isSet();
    return n;
  }

  std::vector<Call> calls;
  std::optional<Result<R>> immediate;
};

}  // namespace plannora::testing
