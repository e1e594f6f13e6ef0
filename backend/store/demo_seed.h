#pragma once
// The demo seed (--seed demo): a verified student account with a year, two terms, five
// subjects, a week-rotation timetable, tasks (one overdue), an exam and a holiday; and a demo
// parent account linked to that student.
#include "backend/backend_services.h"

#include <string>

namespace plannora {

struct DemoCredentials {
  std::string email, password;  // the password only when the account was made now
  std::string parentEmail, parentPassword;  // likewise for the demo parent
};

// Makes the demo account and its week, unless the account exists (then it is left as it is),
// and the demo parent linked to it, unless that account exists.
DemoCredentials seedDemo(BackendServices& services);

}  // namespace plannora
