#pragma once
// The stored settings document of a user, with the defaults a new user starts from.
#include "backend/store/database.h"

#include <boost/json.hpp>

namespace plannora {

boost::json::object defaultSettings();
boost::json::object loadSettings(Database& db, const std::string& userId);  // defaults merged in
void saveSettings(Database& db, const std::string& userId, const boost::json::object& settings);

}  // namespace plannora
