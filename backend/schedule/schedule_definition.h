#pragma once
// Reading and checking an entry definition (the body of POST /user-schedule and of series
// updates) into the normalised document the store keeps. Every time is rewritten in the
// stored wall-time form; every id must name one of the caller's own rows. Bad input is an
// ApiError 400 (404 for ids that are not the caller's); nothing is stored before this passes.
#include "backend/store/database.h"
#include "backend/schedule/occurrence_expander.h"

#include <boost/json.hpp>

#include <string>

namespace plannora {

boost::json::object normaliseDefinition(const boost::json::object& body, Database& db,
                                        const std::string& userId, const std::string& zone);
// Checks and copies an entry's meta data (texts, "duration" an integer, "resit" a boolean).
boost::json::object normaliseMetaData(const boost::json::object& meta);
// The expansion rule of a normalised definition (rotation set-up from its year or settings).
RepeatRule ruleFor(const boost::json::object& doc, Database& db, const std::string& userId);
bool isRepeating(const boost::json::object& doc);

}  // namespace plannora
