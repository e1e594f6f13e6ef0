#pragma once
// OnboardingStartFlow: the first two choices of a person without an account, free of widgets so
// every branch can be tested on its own. The screens give it their hooks and call it.
//
//   chooseStudent()   user type student; "role_selected" student; new-or-returning screen
//   chooseParent()    user type parent; "role_selected" parent; parent landing
//   chooseReturning() "user_type_selected" returning; sign-in screen (no guest session)
//   setMeUp()         a new student: "user_type_selected" new, then a guest session for the
//                     current user type; success: grades intro; 409 (the device already has an
//                     account): toast "This device already has an account. Please sign in." and
//                     the sign-in screen; any other failure: its message as a toast, stay.
//                     While one runs, another call does nothing (busy).
//
// Lifetime: owned by the screen's state; setMeUp() runs in that state's task scope, which
// cancels it when the screen goes (so a late answer neither navigates nor changes the state).
// Threading: UI loop only.
//
//   OnboardingStartFlow flow(hooks);
//   launch("set me up", flow.setMeUp());
#include <functional>
#include <string>

#include <boost/json/object.hpp>

#include "lib/model/core/failure.h"
#include "lib/model/enums/user_types.h"
#include "platform/core/task.h"

namespace plannora {

inline constexpr const char* kDeviceHasAccountMessage = "This device already has an account. Please sign in.";

struct OnboardingStartHooks {
  std::function<void(UserTypes)> setUserType;
  std::function<UserTypes()> userType;
  std::function<Task<Result<void>>(std::string role)> ensureGuestSession;
  std::function<void(std::string route)> open;
  std::function<void(std::string message)> toast;
  std::function<void(std::string event, boost::json::object parameters)> log;
  std::function<void()> busyChanged;  // redraw
};

class OnboardingStartFlow {
 public:
  explicit OnboardingStartFlow(OnboardingStartHooks hooks) : hooks_(std::move(hooks)) {}

  void chooseStudent();
  void chooseParent();
  void chooseReturning();
  Task<void> setMeUp();
  bool busy() const { return busy_; }

 private:
  void setBusy(bool busy);
  OnboardingStartHooks hooks_;
  bool busy_ = false;
};

}  // namespace plannora
