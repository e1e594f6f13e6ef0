/*
 * Turns an action's loosely filled payload into the request bodies and parameter structs the
 * planner takes, without any network access. The executor looks up the subject and the academic
 * year first, with subjectIdNamed() and pickCurrentAcademicYear() choosing from the answers, and
 * hands the results to classBody(). The other builders need just the payload and, for activities,
 * the present time. Missing values get a default where there is one; a required value that is
 * checked here throws std::runtime_error before a struct is returned. The present time is passed
 * in as an argument, never read here.
 */
#include "lib/features/chat/services/chat_action_rules.h"

#include <array>
#include <cctype>
#include <charconv>
#include <chrono>
#include <cstdint>
#include <stdexcept>

#include "platform/core/json.h"
#include "lib/model/rules/string_extension.h"

namespace plannora {

namespace {

// The position in this table decides the colour: automaticSubjectColor() indexes it by hash, so
// reordering or resizing it gives existing names other colours.
constexpr std::array<const char*, 8> kPalette{"#9C27B0", "#F44336", "#FF9800", "#4CAF50",
                                              "#2196F3", "#FF5722", "#3F51B5", "#009688"};

[[noreturn]] void refuseRule(std::string text) { throw std::runtime_error(std::move(text)); }

std::string upper(std::string text) {
  // The cast to unsigned char is needed because std::toupper is undefined for negative values,
  // which bytes of non-ASCII text can be where char is signed.
  for (auto& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

std::string ruleText(const boost::json::object& o, std::string_view key) { return json::optString(o, key, ""); }

std::string ruleName(const boost::json::object& payload) {
  // "title" is read only when there is no "name" at all; a blank "name" gives "", which the
  // callers refuse.
  if (auto name = json::optString(payload, "name")) return trimmedText(*name);
  return trimmedText(ruleText(payload, "title"));
}

// Reads the digits at the front and ignores what follows: "30:45" gives 30. Text without a leading
// number, or a number too large for int, gives 0 instead of an error. Trimming comes first because
// from_chars does not skip blanks.
int leadingNumber(std::string_view part) {
  int value = 0;
  const std::string text = trimmedText(part);
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return ec == std::errc{} ? value : 0;
}

DateTime midnight(const DateTime& day) { return DateTime::local(day.year(), day.month(), day.day()); }

std::string iso(const DateTime& local) { return local.toIso8601String(); }

boost::json::array textList(const std::vector<std::string>& values) {
  boost::json::array out;
  for (const auto& v : values) out.emplace_back(v);
  return out;
}

// The day names are upper-cased but not checked. An absent list gives an empty result, which
// xtraParams() takes to mean a single event.
std::vector<std::string> upperDays(const boost::json::object& payload) {
  std::vector<std::string> days;
  if (const auto* list = json::optList(payload, "days"))
    for (const auto& d : *list) days.push_back(upper(d.is_string() ? std::string(d.as_string()) : json::textForm(d)));
  return days;
}

// A year value the server sent, as text; "" for null or blank.
std::string yearText(const boost::json::object& year, std::string_view key) {
  const auto* v = year.if_contains(key);
  if (!v || v->is_null()) return {};
  // An id may arrive as a number, so other kinds are turned into text instead of being dropped.
  std::string value = v->is_string() ? std::string(v->as_string()) : json::textForm(*v);
  // Blankness is judged on the trimmed text, but the value goes on exactly as the server sent it.
  return trimmedText(value).empty() ? std::string() : value;
}

// A missing, non-text or unreadable date gives nullopt, so one bad year record does not stop the
// search through the others.
std::optional<DateTime> parsedYearDate(const boost::json::object& year, std::string_view key) {
  const auto* v = year.if_contains(key);
  if (!v || !v->is_string()) return std::nullopt;
  return DateTime::tryParse(std::string_view(v->as_string()));
}

// A clock time on `day`, or a full timestamp passed through as sent; "" for a blank text.
std::string timeOnDay(const std::string& value, const DateTime& day) {
  const std::string t = trimmedText(value);
  if (t.empty()) return {};
  // A bare date such as "YYYY-MM-DD" has ten characters, so only something longer can carry a time
  // as well. A clock time such as "16:30" goes on to be placed on `day`.
  if (t.size() > 10 && DateTime::tryParse(t)) return t;
  return iso(atClockTime(day, t));
}

// The week of a week rotation as the planner writes it: "WEEKA" to "WEEKJ". The assistant may
// say just the letter ("B", "week b"); a bare "A" would be refused as a slot type.
std::string weekOfRotation(const std::string& said) {
  std::string key;
  for (char c : upper(said))
    if (!std::isspace(static_cast<unsigned char>(c))) key += c;
  // "week b" has become "WEEKB" by now; dropping the prefix leaves "B", the same as when only the
  // letter was said.
  if (key.starts_with("WEEK")) key = key.substr(4);
  if (key.size() == 1 && key[0] >= 'A' && key[0] <= 'J') return "WEEK" + key;
  // Anything else, such as no letter or "K", falls back to the first week.
  return "WEEKA";
}

}  // namespace

// A 32-bit FNV-1a hash of the name's bytes picks the colour, so a name gets the same one on every
// run and device. The name "a" hashes to 0xE40C292C, whose remainder by 8 is 4, giving "#2196F3".
// Unsigned arithmetic makes the overflow in the multiplication a defined wrap-around.
std::string automaticSubjectColor(const std::string& name) {
  std::uint32_t hash = 2166136261u;
  for (unsigned char c : name) {
    hash ^= c;
    hash *= 16777619u;
  }
  return kPalette[hash % kPalette.size()];
}

// Accepts two shapes of subject list: an array of objects holding "id" and "name", or an object
// whose keys are the ids. Case and surrounding blanks are ignored in the comparison. An empty
// result means no usable match. The name must not be blank, since a record without a name compares
// as "" and would match it; the callers refuse blank names beforehand.
std::string subjectIdNamed(const boost::json::value& data, const std::string& name) {
  const std::string target = asciiLower(trimmedText(name));
  auto matches = [&](const boost::json::value& v) {
    if (!v.is_object()) return false;
    const auto* n = v.as_object().if_contains("name");
    const std::string subjectName = n && n->is_string() ? std::string(n->as_string()) : std::string();
    return asciiLower(trimmedText(subjectName)) == target;
  };
  if (data.is_array()) {
    for (const auto& v : data.as_array()) {
      if (!matches(v)) continue;
      const auto* id = v.as_object().if_contains("id");
      // The first match decides: when its id is not text the result is "", and later records are
      // not tried.
      return id && id->is_string() ? std::string(id->as_string()) : std::string();
    }
  } else if (data.is_object()) {
    for (const auto& [key, v] : data.as_object())
      if (matches(v)) return std::string(key);
  }
  return {};
}

// Prefers the first year whose range holds `now`, then the one with the latest start, then simply
// the first object. nullopt comes back only when the array holds no object at all.
std::optional<boost::json::object> pickCurrentAcademicYear(const boost::json::array& years, const DateTime& now) {
  // These point into `years`, which outlives them; the chosen year is copied on return.
  std::vector<const boost::json::object*> objects;
  for (const auto& y : years)
    if (y.is_object()) objects.push_back(&y.as_object());
  if (objects.empty()) return std::nullopt;
  for (const auto* year : objects) {
    const auto start = parsedYearDate(*year, "start_date");
    const auto end = parsedYearDate(*year, "end_date");
    // Both bounds are inclusive, and a year lacking either date cannot be chosen here.
    if (start && end && !now.isBefore(*start) && !now.isAfter(*end)) return *year;
  }
  const boost::json::object* latest = nullptr;
  std::optional<DateTime> latestStart;
  for (const auto* year : objects) {
    const auto start = parsedYearDate(*year, "start_date");
    // Strictly later, so of two years with the same start the one listed first stays.
    if (start && (!latestStart || start->isAfter(*latestStart))) {
      latest = year;
      latestStart = start;
    }
  }
  return latest ? *latest : *objects.front();
}

DateTime sameDayNextYear(const DateTime& day) {
  const int year = day.year() + 1;
  // 29 February has no twin in a common year: the series ends on the last day of February.
  const int date = std::min(day.day(), DateTime::daysInMonth(year, day.month()));
  return DateTime::local(year, day.month(), date, day.hour(), day.minute(), day.second());
}

DateTime atClockTime(const DateTime& day, const std::string& clock) {
  // The adjust sheet writes a full local date-time; its clock time is what counts here (read as
  // "H:MM" it would give the year as the hour).
  if (const std::string t = trimmedText(clock); t.size() > 10) {
    if (const auto stamp = DateTime::tryParse(t)) {
      const DateTime local = stamp->toLocal();
      // The calendar day comes from `day` and only the hour and minute from the stamp. Converting
      // to local first matters: a UTC stamp would otherwise give the wrong hour.
      return DateTime::local(day.year(), day.month(), day.day(), local.hour(), local.minute());
    }
  }
  // Without a colon the whole text is the hour, so "9" means 9:00; "16:30" splits into 16 and 30.
  const auto colon = clock.find(':');
  const int hours = leadingNumber(std::string_view(clock).substr(0, colon));
  const int minutes = colon == std::string::npos ? 0 : leadingNumber(std::string_view(clock).substr(colon + 1));
  return DateTime::local(day.year(), day.month(), day.day(), hours, minutes);
}

// An unreadable date gives nullopt just like an absent one, and the executor's createClass() then
// builds a weekly class.
std::optional<DateTime> oneOffDate(const boost::json::object& payload) {
  const std::string date = trimmedText(ruleText(payload, "date"));
  if (date.empty()) return std::nullopt;
  return DateTime::tryParse(date);
}

TasksParams studyTaskParams(const boost::json::object& payload) {
  // The same text serves as due date and start time, and it is passed on as sent.
  const std::string start = ruleText(payload, "start_time");
  return TasksParams{.subjectId = ruleText(payload, "subject_id"),
                     .title = ruleText(payload, "title"),
                     .description = ruleText(payload, "description"),
                     .taskType = "revision",
                     .occurrence = GeneralOccurrenceListEnum::once,
                     .dueDate = start,
                     .startTime = start,
                     .endTime = ruleText(payload, "end_time"),
                     .taskHasTime = json::optBool(payload, "has_time", true)};
}

// Builds one of four bodies: a single class when `oneOff` is set, otherwise a plain weekly,
// week-rotation or day-rotation series, chosen by the year's rotation_schedule. The subject must
// be resolved beforehand, and `now` must be local because its date anchors the series.
boost::json::object classBody(const boost::json::object& payload, const std::string& subjectId,
                              const std::optional<boost::json::object>& year, const std::optional<DateTime>& oneOff,
                              const DateTime& now) {
  // Stands in when no year was found, so each lookup below finds nothing and the defaults apply.
  const boost::json::object noYear;
  const boost::json::object& y = year ? *year : noYear;
  const std::string yearId = yearText(y, "id");
  std::string termId;
  // Only the first term of the list is used; an empty or malformed list leaves the term out of the
  // body.
  if (const auto* terms = y.if_contains("academicTerm"); terms && terms->is_array() && !terms->as_array().empty()) {
    const auto& first = terms->as_array().front();
    if (first.is_object()) termId = yearText(first.as_object(), "id");
  }
  std::string rotation = yearText(y, "rotation_schedule");
  rotation = upper(rotation.empty() ? std::string("FIXED") : rotation);
  const DateTime today = midnight(now);
  std::string recurrenceStart = yearText(y, "start_date");
  if (recurrenceStart.empty()) recurrenceStart = iso(today);
  std::string recurrenceEnd = yearText(y, "end_date");
  // Without year dates the series runs from today to the same day next year.
  if (recurrenceEnd.empty()) recurrenceEnd = iso(sameDayNextYear(today));

  std::string startClock = ruleText(payload, "start_time");
  std::string endClock = ruleText(payload, "end_time");
  if (startClock.empty()) startClock = "00:00";
  if (endClock.empty()) endClock = "00:00";
  // For a series these carry the clock time on today's date; the span of the series travels
  // separately in the recurrence fields.
  const std::string start = iso(atClockTime(today, startClock));
  const std::string end = iso(atClockTime(today, endClock));
  const std::vector<std::string> days = upperDays(payload);
  const boost::json::object meta{{"mode", ""},          {"module", ""}, {"online_url", ""},
                                 {"teacher", ruleText(payload, "teacher")}, {"teacher_email", ""},
                                 {"room", ""},          {"building", ""}};

  if (oneOff) {
    const DateTime s = atClockTime(*oneOff, startClock);
    DateTime e = atClockTime(*oneOff, endClock);
    // A missing end became "00:00", which is not after the start, so a class at 16:00 with no end
    // runs until 17:00.
    if (!e.isAfter(s)) e = s.add(std::chrono::hours(1));
    return {{"entity_type", "CLASS"}, {"type", "ONCE"},        {"meta_data", meta},        {"is_reoccuring", false},
            {"start_time", iso(s)},   {"end_time", iso(e)},    {"subject_id", subjectId}};
  }

  boost::json::object weekly{{"entity_type", "CLASS"}, {"type", "WEEKLY"},   {"meta_data", meta},
                             {"is_reoccuring", true},  {"start_time", start}, {"end_time", end},
                             {"subject_id", subjectId}};
  // Absent days and ids are left out of the body instead of being sent empty.
  if (!days.empty()) weekly["days"] = textList(days);
  weekly["reoccurance_start"] = recurrenceStart;
  weekly["reoccurance_end"] = recurrenceEnd;
  if (!yearId.empty()) weekly["academic_year_id"] = yearId;
  if (!termId.empty()) weekly["term_id"] = termId;

  // The weekly body is adjusted in place: one slot holds all the days under its week, and the
  // top-level days stay as well.
  if (rotation == "WEEK_ROTATION") {
    std::string letter = weekOfRotation(ruleText(payload, "week_letter"));
    weekly["type"] = "WEEKLY_V2";
    weekly["rotation_type"] = "WEEK_ROTATION";
    weekly["rotational_data"] = boost::json::array{boost::json::object{
        {"type", letter}, {"days", textList(days)}, {"start_time", start}, {"end_time", end}}};
  } else if (rotation == "DAY_ROTATION") {
    weekly["type"] = "ROTATIONAL";
    weekly["rotation_type"] = "DAY_ROTATION";
    weekly["day_type"] = "DAY_OF_WEEK";
    // The days move into the slots, one for each: MON and WED give two slots with the same times.
    weekly["days"] = boost::json::array{};
    boost::json::array rotational;
    for (const auto& d : days)
      rotational.push_back(boost::json::object{
          {"type", ""}, {"days", boost::json::array{boost::json::value(d)}}, {"start_time", start}, {"end_time", end}});
    weekly["rotational_data"] = std::move(rotational);
  }
  return weekly;
}

// Subject, start and end must be non-blank after trimming, but the times are not parsed here; they
// go out as text.
ExamsParams examParams(const boost::json::object& payload) {
  const std::string subject = trimmedText(ruleText(payload, "subject_id"));
  if (subject.empty()) refuseRule("create_exam: missing subject_id");
  const std::string start = trimmedText(ruleText(payload, "start_time"));
  const std::string end = trimmedText(ruleText(payload, "end_time"));
  if (start.empty() || end.empty()) refuseRule("create_exam: missing start/end time");
  return ExamsParams{.type = "ONCE",
                     .metaData = {.resit = json::optBool(payload, "is_resit", false),
                                  .type = ruleText(payload, "exam_type"),
                                  .mode = ruleText(payload, "mode"),
                                  .module = ruleText(payload, "module"),
                                  .seat = ruleText(payload, "seat"),
                                  .room = ruleText(payload, "room"),
                                  .duration = static_cast<int>(json::optNum(payload, "duration_minutes", 0)),
                                  .onlineUrl = ruleText(payload, "online_url")},
                     .startTime = start,
                     .endTime = end,
                     .subjectId = subject,
                     .pinned = false};
}

HolidayParams holidayParams(const boost::json::object& payload) {
  const std::string name = ruleName(payload);
  if (name.empty()) refuseRule("create_holiday: missing name");
  const auto start = DateTime::tryParse(trimmedText(ruleText(payload, "start_date")));
  // An unreadable start is refused with the same text as a missing one.
  if (!start) refuseRule("create_holiday: missing start_date");
  const auto endParsed = DateTime::tryParse(trimmedText(ruleText(payload, "end_date")));
  // A missing or unreadable end makes it a one-day holiday, which the bounds below stretch from
  // 00:00:00 to 23:59:59.
  const DateTime end = endParsed ? *endParsed : *start;
  return HolidayParams{.metaData = {.name = name, .details = ruleText(payload, "details")},
                       .startTime = midnight(*start),
                       .endTime = DateTime::local(end.year(), end.month(), end.day(), 23, 59, 59)};
}

// The presence of days alone decides between a weekly activity and a single one. `now` should be
// local, as it supplies the date when none is given and the start of a series.
XtraParams xtraParams(const boost::json::object& payload, const DateTime& now) {
  const std::string name = ruleName(payload);
  if (name.empty()) refuseRule("create_xtra: missing name");
  const std::vector<std::string> days = upperDays(payload);
  const bool recurring = !days.empty();
  const DateTime date = oneOffDate(payload).value_or(now);
  const std::string start = timeOnDay(ruleText(payload, "start_time"), date);
  // Only the start is required; a blank end stays "" in the result.
  if (start.empty()) refuseRule("create_xtra: missing start_time");
  const bool academic = json::optBool(payload, "academic", false);
  XtraParams params{.type = recurring ? "WEEKLY" : "ONCE",
                    .metaData = {.eventType = academic ? "academic" : "nonAcademic",
                                 .name = name,
                                 .details = ruleText(payload, "details")},
                    .isReoccuring = recurring,
                    .academic = academic,
                    .startTime = start,
                    .endTime = timeOnDay(ruleText(payload, "end_time"), date),
                    .days = days};
  // A series needs its own span: from today's midnight to the last second of the same day next
  // year, so that the final day is included.
  if (recurring) {
    const DateTime today = midnight(now);
    const DateTime yearOn = sameDayNextYear(today);
    params.reoccuranceStart = iso(today);
    params.reoccuranceEnd = iso(DateTime::local(yearOn.year(), yearOn.month(), yearOn.day(), 23, 59, 59));
  }
  return params;
}

}  // namespace plannora
