#pragma once
// Test helpers of the entry editors: a use case that records its calls and answers after an
// optional wait on the loop's clock, and a mounted form whose one field checks a text.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "lib/model/core/use_case.h"
#include "platform/core/delay.h"
#include "platform/ui/form.h"
#include "platform/ui/key.h"
#include "platform/ui/layout_boxes.h"
#include "platform/ui/testing/widget_tester.h"

namespace plannora::testing {

template <class R, class P>
class RecordingUseCase : public IUseCase<R, P> {
 public:
  explicit RecordingUseCase(Result<R> answer) : answer(std::move(answer)) {}
  std::vector<P> calls;
  Result<R> answer;
  std::optional<Duration> wait;  // the answer comes after this much clock time
  Task<Result<R>> call(P params) override {
    calls.push_back(params);
    if (wait) co_await delay(*wait);
    co_return answer;
  }
};

// Mounts a Form under `key` holding one field whose validator returns `check()`.
inline void pumpForm(ui::WidgetTester& tester, ui::GlobalKey<ui::FormState>& key, std::function<std::string()> check) {
  tester.pumpWidget(ui::Form{.key = key,
                             .child = ui::FormField<std::string>{
                                 .builder = [](ui::FormFieldState<std::string>&) -> ui::Widget { return ui::SizedBox{}; },
                                 .validator = [check](const std::string&) { return check(); },
                             }});
}

}  // namespace plannora::testing
