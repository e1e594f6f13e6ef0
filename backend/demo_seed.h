#pragma once
// The demo seed (--seed demo): a verified student account with a year, two terms, five
// subjects, a week-rotation timetable, tasks (one overdue), an exam and a holiday.
#include "backend/backend_services.h"

#include <string>

namespace plannora {

struct DemoCredentials {
  std::string email, password;  // the password only when the account was made now
};

// Makes the demo account and its week, unless the account exists (then it is left as it is).
DemoCredentials seedDemo(BackendServices& services);

}  // namespace plannora
