#pragma once
// What the onboarding pages share besides widgets:
//   ensureOnboardingServices()  registers, once and only when nobody has, the services the pages
//                               reach through the locator: the guest-session manager (the sign-in
//                               scope registers its own when it runs first), the timetable photo
//                               reader and the week builder. They hold no state of their own.
//   logOnboarding(context, ...) an analytics event through the navigation-aware hook
//   currentUserType()           the app-wide user type (student when the app state is absent)
//   onboardingClassStore()      the class store, told first which account is signed in now
//   afterFirstFrame(state, fn)  runs fn after the next frame while the state is still mounted
//
// Threading: UI loop only.
#include <functional>
#include <memory>
#include <string>

#include <boost/json/object.hpp>

#include "lib/features/onboarding/services/mock_schedule_store.h"
#include "lib/model/enums/user_types.h"
#include "platform/ui/binding.h"
#include "platform/ui/state.h"

namespace plannora {

void ensureOnboardingServices();
void logOnboarding(ui::BuildContext& context, const std::string& event, const boost::json::object& parameters = {});
UserTypes currentUserType();
MockScheduleStore& onboardingClassStore();

template <class S>
void afterFirstFrame(S* state, std::function<void(S&)> fn) {
  ui::WidgetsBinding::instance().addPostFrameCallback([weak = state->weakHandle(state), fn = std::move(fn)] {
    if (auto self = weak.lock(); self && self->mounted()) fn(*self);
  });
}

}  // namespace plannora
