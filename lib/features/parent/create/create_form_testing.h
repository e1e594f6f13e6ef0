#pragma once
// Test helper of the parent's create forms: submits the form's state holder on the tester's
// loop and answers the body the recording use case last received ("none" when nothing was
// sent) and whether the submit answered true.
#include <memory>
#include <string>
#include <utility>

#include <boost/json.hpp>

#include "lib/features/common/testing/editor_testing.h"
#include "platform/core/clock.h"

namespace plannora::testing {

template <class CubitT, class AddUseCase>
std::pair<std::string, bool> submitForm(ui::WidgetTester& tester, std::shared_ptr<CubitT> cubit, const AddUseCase& add) {
  bool created = false;
  spawn(clock().executor(), [](std::shared_ptr<CubitT> c, bool* out) -> Task<void> { *out = co_await c->submit(); }(cubit, &created),
        "submit");
  tester.runAsync();
  return {add.calls.empty() ? std::string("none") : boost::json::serialize(add.calls.back().toJson()), created};
}

}  // namespace plannora::testing
