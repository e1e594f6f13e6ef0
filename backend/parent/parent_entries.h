#pragma once
// What a parent's reads of linked students' entries share (which students a request covers is
// decided in parent_access.h): the parent's own marks on an entry (follow-up flag and private note), and an
// entry in the shape the parent's day, dashboard and follow-up views read.
//
// The marks are kept per parent apart from the student's entry (parent_follow_ups and
// parent_entry_notes), so nothing a parent writes can reach the student's own reads: those
// carry only the adding parent's name and e-mail.
//
// Threading: the functions run inside the caller's request.
#include "backend/parent/parent_access.h"
#include "backend/store/database.h"
#include "backend/schedule/local_date_time.h"

#include <boost/json.hpp>
#include <httplib.h>

#include <string>
#include <string_view>
#include <vector>

namespace plannora {

// Sets each item's "parent_metadata" to what this parent sees: the adding parent's name and
// e-mail (or those the parent saved with a note), the parent's follow-up flag and note.
void addParentMarks(Database& db, const std::string& parentId, boost::json::array& items);

// The entries of the students that overlap [from, to), each with the parent's marks, ordered
// by start.
boost::json::array entriesBetween(Database& db, const std::string& parentId, const std::vector<LinkedStudent>& students,
                                  const LocalDateTime& from, const LocalDateTime& to);

// An entry as the parent's views read it: id, kind, times ("time" is the start), student,
// meta data, subject, duration, location, completion, subtasks and parent_metadata.
boost::json::object parentEvent(const boost::json::object& item, const std::string& childName);

// The title an entry shows by its kind: a task's title, an exam's module, else its name.
std::string entryTitle(const boost::json::object& item);
std::string textAt(const boost::json::object& o, std::string_view key);
// "yyyy-MM-dd" (or a full ISO date-time) from the query key; 400 when missing or malformed.
LocalDateTime dateQuery(const httplib::Request& req, const char* key, const std::string& zone);
// "5:07 PM".
std::string clockLabel(const LocalDateTime& t);

}  // namespace plannora
