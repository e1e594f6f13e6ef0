#pragma once
// The demo seed (--seed demo): a verified student account with a year, two terms, five
// subjects, a week-rotation timetable, tasks (one overdue), an exam and a holiday.
#include "backend/backend_services.h"

#include <string>

namespace plannora {

struct DemoCredentials {
  std::string email, password;
};

DemoCredentials seedDemo(BackendServices& services);

}  // namespace plannora
