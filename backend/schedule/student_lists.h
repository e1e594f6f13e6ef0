#pragma once
// The lists a student reads about themselves, shared by their own routes and by the routes a
// linked parent reads them through, so both answer in the same shape.
#include "backend/store/database.h"

#include <boost/json.hpp>

#include <string>

namespace plannora {

// The user's academic years, each with its terms under "academicTerm", by start date.
boost::json::array academicYearsOf(Database& db, const std::string& userId);
// The user's subjects, oldest first.
boost::json::array subjectsOf(Database& db, const std::string& userId);

}  // namespace plannora
