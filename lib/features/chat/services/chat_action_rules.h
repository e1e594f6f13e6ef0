#pragma once
// The pure rules behind carrying out an accepted proposal: the entry parameters of study
// sessions, exams, holidays and activities (the records the planner's editors fill, so their
// bodies are the editors' bodies), the class body, subject lookup by name, the current
// academic year and the automatic subject colour. Local date-times are ISO 8601 without a zone and with milliseconds
// ("2025-09-01T09:30:00.000").
//
// The builders throw std::runtime_error with the fixed refusal text when a required value is
// missing ("create_exam: missing subject_id"), and JsonTypeError when a payload value has the
// wrong kind.
//
// Threading: pure functions (they read the local zone).
//
//   ExamsParams params = examParams(action.payload);
#include <optional>
#include <string>

#include <boost/json.hpp>

#include "lib/entries/exam_params.h"
#include "lib/entries/holiday_params.h"
#include "lib/entries/task_params.h"
#include "lib/entries/xtra_params.h"
#include "platform/core/date_time.h"

namespace plannora {

// The palette entry of |hash(name)| mod 8 (a fixed FNV-1a hash of the exact name).
std::string automaticSubjectColor(const std::string& name);
// The id of the subject named `name` (trimmed, any case) in a subject list's "data": a list of
// {"id", "name"} or a map of id -> {"name"}; "" when none matches.
std::string subjectIdNamed(const boost::json::value& data, const std::string& name);
// The year containing `now`, else the one with the latest start, else the first object.
std::optional<boost::json::object> pickCurrentAcademicYear(const boost::json::array& years, const DateTime& now);
// The same month and day a year later; 29 February gives 28 February.
DateTime sameDayNextYear(const DateTime& day);
// `day`'s date at the clock time "H:MM" (unreadable parts count as 0), or at the clock time of
// a full timestamp.
DateTime atClockTime(const DateTime& day, const std::string& clock);
// The payload's one-off "date"; none when absent, blank or unreadable.
std::optional<DateTime> oneOffDate(const boost::json::object& payload);

// A "revision" task; a start is both its due date and its start.
TasksParams studyTaskParams(const boost::json::object& payload);
// `year` is the chosen academic year (none for a one-off class or when none could be found).
// A class keeps a body of its own rather than the editors' class record: every meta key is
// sent, empty ones too, and a day rotation's slots carry an empty "type".
boost::json::object classBody(const boost::json::object& payload, const std::string& subjectId,
                              const std::optional<boost::json::object>& year, const std::optional<DateTime>& oneOff,
                              const DateTime& now);
ExamsParams examParams(const boost::json::object& payload);
HolidayParams holidayParams(const boost::json::object& payload);
XtraParams xtraParams(const boost::json::object& payload, const DateTime& now);

}  // namespace plannora
