/*
 * Turns a request body into the document that is stored, and a stored document back into the rule
 * the expander runs on. normaliseDefinition builds its result from an empty object, key by key,
 * and throws on the first bad value, so only keys it knows get through. ruleFor goes the other way
 * with lenient readers that treat a missing value as unset, and adds what the document only refers
 * to: the term and year rows, the user's settings and the holidays. Those are read at each call,
 * so a rule reflects the rows as they are then.
 */
#include "backend/schedule/schedule_definition.h"

#include "backend/http/api_error.h"
#include "backend/http/json_body.h"
#include "backend/schedule/local_date_time.h"
#include "backend/store/settings_store.h"

#include <set>

namespace plannora {

namespace {

const std::set<std::string> kKinds = {"CLASS", "EXAM", "TASK", "HOLIDAY", "EXTRA"};
const std::set<std::string> kTypes = {"ONCE", "DAILY", "WEEKLY", "WEEKLY_V2", "MONTHLY", "ROTATIONAL"};

// Absent and empty text both count as not given; only unreadable text is an error. The result has
// the fixed-width ISO form, which lets callers order two times by comparing their texts.
std::optional<std::string> readTime(const boost::json::object& body, const char* key, const std::string& zone) {
  auto text = optString(body, key, 64);
  if (!text || text->empty()) return std::nullopt;
  auto parsed = parseLocalDateTime(*text, zone);
  if (!parsed) throw badRequest(std::string("\"") + key + "\" must be an ISO-8601 date-time");
  return parsed->toIso();
}

// Takes weekdays and rotation letters alike, because one list may hold both. weekdayFromCode gives
// 0 for an unknown code.
bool validDayCode(const std::string& d) { return weekdayFromCode(d) || rotationLetterIndex(d) >= 0; }

// The table name is joined into the SQL because a placeholder cannot stand for an identifier, so
// callers must pass a literal. Another user's row gives the same 404 as a missing one.
void requireOwned(Database& db, const char* table, const std::string& id, const std::string& userId,
                  const char* what) {
  auto row = db.queryOne(std::string("SELECT 1 FROM ") + table + " WHERE id = ? AND user_id = ?", {id, userId});
  if (!row) throw notFound(std::string(what) + " not found");
}

// A missing, non-text or unreadable value gives nullopt instead of an error, which lets ruleFor
// fall through to its next source for a range end or the anchor.
std::optional<std::chrono::sys_days> dayOf(const boost::json::object& o, const char* key) {
  auto it = o.find(key);
  if (it == o.end() || !it->value().is_string()) return std::nullopt;
  auto t = parseLocalDateTime(it->value().as_string(), "UTC");
  if (!t) return std::nullopt;
  return t->date;
}

// Slot times that normaliseDefinition stored as null come back as nullopt through the is_string
// test.
std::optional<LocalDateTime> timeOf(const boost::json::object& o, const char* key) {
  auto it = o.find(key);
  if (it == o.end() || !it->value().is_string()) return std::nullopt;
  return parseLocalDateTime(it->value().as_string(), "UTC");
}

// A missing key gives an empty list, but the elements must be strings, as as_string throws on any
// other kind.
std::vector<std::string> listOf(const boost::json::object& o, const char* key) {
  std::vector<std::string> out;
  if (auto it = o.find(key); it != o.end() && it->value().is_array())
    for (auto& v : it->value().as_array()) out.emplace_back(v.as_string());
  return out;
}

std::string textOf(const boost::json::object& o, const char* key) {
  auto it = o.find(key);
  return it != o.end() && it->value().is_string() ? std::string(it->value().as_string()) : std::string();
}

}  // namespace

boost::json::object normaliseMetaData(const boost::json::object& meta) {
  if (meta.size() > 40) throw badRequest("\"meta_data\" has too many keys");
  boost::json::object out;
  for (auto& [key, value] : meta) {
    // Nulls are left out of the result. In a series update this is how a key is removed:
    // mergedDefinition lays the null over the stored value and it is dropped here.
    // updateOccurrence copies only the returned keys, so there a null leaves the stored value
    // alone.
    if (value.is_null()) continue;
    if (key == "duration") {
      // Only a JSON integer passes: 90 is accepted, while 90.5 and "90" are refused.
      if (!value.is_int64() || value.as_int64() < 0 || value.as_int64() > 100'000)
        throw badRequest("\"meta_data.duration\" must be a whole number of minutes");
      out[key] = value;
    } else if (key == "resit") {
      if (!value.is_bool()) throw badRequest("\"meta_data.resit\" must be a boolean");
      out[key] = value;
    } else if (value.is_string()) {
      if (value.as_string().size() > 5000) throw badRequest("\"meta_data." + std::string(key) + "\" is too long");
      out[key] = value;
    } else if ((key == "room" || key == "module" || key == "seat" || key == "building") &&
               (value.is_int64() || value.is_uint64() || value.is_double())) {
      // A room sent as 12 is stored as "12", so these four keys hold text whichever way they were
      // sent. A number under another key, duration apart, is refused.
      out[key] = boost::json::serialize(value);  // kept as its text
    } else {
      throw badRequest("\"meta_data." + std::string(key) + "\" must be a string");
    }
  }
  return out;
}

// A series update sends the stored document through here again with the new keys laid over it, so
// whatever this writes must also be accepted as input.
boost::json::object normaliseDefinition(const boost::json::object& body, Database& db, const std::string& userId,
                                        const std::string& zone) {
  boost::json::object doc;
  const std::string kind = requireString(body, "entity_type", 20);
  if (!kKinds.contains(kind)) throw badRequest("\"entity_type\" must be CLASS, EXAM, TASK, HOLIDAY or EXTRA");
  std::string type = optString(body, "type", 20).value_or("");
  if (type.empty()) type = "ONCE";
  if (!kTypes.contains(type)) throw badRequest("\"type\" must be ONCE, DAILY, WEEKLY, WEEKLY_V2, MONTHLY or ROTATIONAL");
  if ((kind == "EXAM" || kind == "HOLIDAY") && type != "ONCE") throw badRequest("Exams and holidays happen once");
  doc["entity_type"] = kind;
  doc["type"] = type;
  const boost::json::object* meta = optObject(body, "meta_data");
  doc["meta_data"] = meta ? normaliseMetaData(*meta) : boost::json::object{};

  auto start = readTime(body, "start_time", zone);
  auto end = readTime(body, "end_time", zone);
  auto due = readTime(body, "due_date", zone);
  // A task is a single moment: start and end are both overwritten with the due time. "due_date"
  // wins over "start_time", which is why the route for one-off entries copies a changed start into
  // "due_date" first.
  if (kind == "TASK") {
    if (!due) due = start;
    // A repeating task without a time of day names only the first day of its repetition: each
    // occurrence is then due at the end of its day, as the app shows a task without a time.
    if (!due && type != "ONCE")
      if (auto first = readTime(body, "reoccurance_start", zone)) due = first->substr(0, 10) + "T23:59:59.000";
    if (!due) throw badRequest("\"due_date\" is required");
    doc["due_date"] = *due;
    start = end = due;
  }
  auto slots = optArray(body, "rotational_data", 50);
  // Slots bring their own times, so only these two types may omit "start_time", and only with at
  // least one slot. An empty list counts as none.
  const bool slotted = (type == "WEEKLY_V2" || type == "ROTATIONAL") && slots && !slots->empty();
  if (!start && !slotted) throw badRequest("\"start_time\" is required");
  // A missing end gives an entry of zero length, and an end equal to its start passes the check
  // below. An end without a start is not stored.
  if (start && !end) end = start;
  if (start && *end < *start) throw badRequest("\"end_time\" must not be before \"start_time\"");
  if (start) {
    doc["start_time"] = *start;
    doc["end_time"] = *end;
  }
  for (const char* key : {"reoccurance_start", "reoccurance_end"})
    if (auto t = readTime(body, key, zone)) doc[key] = *t;
  // contains must come first, since operator[] would insert a null under a missing key.
  if (doc.contains("reoccurance_start") && doc.contains("reoccurance_end") &&
      doc["reoccurance_end"].as_string() < doc["reoccurance_start"].as_string())
    throw badRequest("\"reoccurance_end\" must not be before \"reoccurance_start\"");

  // An absent list and an empty one both reach the rule as no days, and a WEEKLY rule then repeats
  // on the weekday of its start.
  if (auto days = optStringList(body, "days", 20)) {
    boost::json::array arr;
    for (auto& d : *days) {
      if (!validDayCode(d)) throw badRequest("\"days\" must hold MON to SUN or the letters A to J");
      arr.emplace_back(d);
    }
    doc["days"] = std::move(arr);
  }
  if (slots) {
    boost::json::array arr;
    for (auto& v : *slots) {
      if (!v.is_object()) throw badRequest("\"rotational_data\" must be a list of objects");
      const auto& slot = v.as_object();
      boost::json::object out;
      std::string slotType = optString(slot, "type", 20).value_or("");
      if (!slotType.empty() && slotType != "DAY_OF_WEEK" && slotType != "ROTATION_DAY" && weekLetterIndex(slotType) < 0)
        throw badRequest("\"rotational_data.type\" must be DAY_OF_WEEK, ROTATION_DAY or WEEKA to WEEKJ");
      out["type"] = slotType;
      boost::json::array days;
      for (auto& d : optStringList(slot, "days", 20).value_or(std::vector<std::string>{})) {
        if (!validDayCode(d)) throw badRequest("\"rotational_data.days\" must hold MON to SUN or A to J");
        days.emplace_back(d);
      }
      out["days"] = std::move(days);
      auto s = readTime(slot, "start_time", zone);
      auto e = readTime(slot, "end_time", zone);
      // A slot without a time keeps the key with an explicit null.
      out["start_time"] = s ? boost::json::value(*s) : nullptr;
      out["end_time"] = e ? boost::json::value(*e) : nullptr;
      arr.push_back(std::move(out));
    }
    doc["rotational_data"] = std::move(arr);
  }
  // Here and for the day type and the ids below, empty text stores no key. In a series update ""
  // therefore clears a stored value, while null keeps it, because mergedDefinition skips nulls.
  if (auto v = optString(body, "rotation_type", 20); v && !v->empty()) {
    if (*v != "DAY_ROTATION" && *v != "WEEK_ROTATION" && *v != "FIXED")
      throw badRequest("\"rotation_type\" must be DAY_ROTATION, WEEK_ROTATION or FIXED");
    doc["rotation_type"] = *v;
  }
  if (auto v = optString(body, "day_type", 20); v && !v->empty()) {
    if (*v != "DAY_OF_WEEK" && *v != "ROTATION_DAY") throw badRequest("\"day_type\" must be DAY_OF_WEEK or ROTATION_DAY");
    doc["day_type"] = *v;
  }
  if (auto v = optString(body, "subject_id", 64); v && !v->empty()) {
    requireOwned(db, "subjects", *v, userId, "Subject");
    doc["subject_id"] = *v;
  }
  if (auto v = optString(body, "academic_year_id", 64); v && !v->empty()) {
    requireOwned(db, "academic_years", *v, userId, "Academic year");
    doc["academic_year_id"] = *v;
  }
  // Terms live in the same table as years; ruleFor finds a term's year through its parent_id.
  if (auto v = optString(body, "term_id", 64); v && !v->empty()) {
    requireOwned(db, "academic_years", *v, userId, "Term");
    doc["term_id"] = *v;
  }
  if (auto n = optInt(body, "month_day")) {
    // 31 is allowed for every month, as the expander falls back to the last day of a shorter one,
    // such as 28 February 2025.
    if (*n < 1 || *n > 31) throw badRequest("\"month_day\" must be between 1 and 31");
    doc["month_day"] = *n;
  }
  // The app draws an entry without a time of day across the whole day. An activity's form always
  // gives its hours (and sends no flag), so it keeps them unless the body says otherwise.
  doc["task_has_time"] = optBool(body, "task_has_time").value_or(kind == "EXTRA");
  // The default looks into the cleaned meta data, so this must run after "meta_data" has been set.
  doc["academic"] = optBool(body, "academic").value_or(textOf(doc["meta_data"].as_object(), "eventType") == "academic");
  doc["pinned"] = optBool(body, "pinned").value_or(false);
  // Derived from the type; a value in the body is ignored.
  doc["is_reoccuring"] = type != "ONCE";
  // Who added an entry ("parent_metadata") is never read from a body: only the server sets it,
  // from the adding parent's own account, and a change keeps what was stored.
  return doc;
}

// A document without a type would count as repeating, but normaliseDefinition always writes one.
bool isRepeating(const boost::json::object& doc) { return textOf(doc, "type") != "ONCE"; }

// Expects a document from normaliseDefinition: the slots are read with as_object, which throws on
// anything else.
RepeatRule ruleFor(const boost::json::object& doc, Database& db, const std::string& userId) {
  RepeatRule rule;
  rule.type = textOf(doc, "type");
  rule.start = timeOf(doc, "start_time");
  rule.end = timeOf(doc, "end_time");
  rule.days = listOf(doc, "days");
  rule.rotationType = textOf(doc, "rotation_type");
  if (auto it = doc.find("month_day"); it != doc.end() && it->value().is_int64())
    rule.monthDay = static_cast<int>(it->value().as_int64());
  if (auto it = doc.find("rotational_data"); it != doc.end() && it->value().is_array()) {
    for (auto& v : it->value().as_array()) {
      const auto& o = v.as_object();
      rule.slots.push_back({textOf(o, "type"), listOf(o, "days"), timeOf(o, "start_time"), timeOf(o, "end_time")});
    }
  }

  // Range and rotation: the term (within its year), else the year, else manual dates.
  boost::json::object yearDoc, termDoc;
  const std::string termId = textOf(doc, "term_id");
  std::string yearId = textOf(doc, "academic_year_id");
  if (!termId.empty()) {
    if (auto row = db.queryOne("SELECT json, parent_id FROM academic_years WHERE id = ? AND user_id = ?", {termId, userId})) {
      termDoc = boost::json::parse(row->text(0)).as_object();
      // The term's own year replaces the one named in the entry, so range and rotation come from
      // the same year. If the term row is not found, the entry's year is used.
      if (!row->isNull(1)) yearId = row->text(1);
    }
  }
  if (!yearId.empty()) {
    if (auto row = db.queryOne("SELECT json FROM academic_years WHERE id = ? AND user_id = ?", {yearId, userId}))
      yearDoc = boost::json::parse(row->text(0)).as_object();
  }
  const boost::json::object& rangeDoc = !termDoc.empty() ? termDoc : yearDoc;
  // The entry's own dates win, and each end is settled separately: an entry that repeats from 5
  // March in a term ending 20 June runs from 5 March to 20 June. A term without an end date does
  // not borrow the year's.
  rule.rangeStart = dayOf(doc, "reoccurance_start");
  if (!rule.rangeStart) rule.rangeStart = dayOf(rangeDoc, "start_date");
  rule.rangeEnd = dayOf(doc, "reoccurance_end");
  if (!rule.rangeEnd) rule.rangeEnd = dayOf(rangeDoc, "end_date");

  const boost::json::object settings = loadSettings(db, userId);
  // The set-up comes whole from one source. A year that has a schedule but no "no_of_weeks" keeps
  // the default of 1 and does not take the number from the settings.
  const boost::json::object& setup = !yearDoc.empty() && yearDoc.contains("rotation_schedule") ? yearDoc : settings;
  RotationSetup& rot = rule.rotation;
  rot.schedule = textOf(setup, "rotation_schedule");
  if (auto it = setup.find("no_of_weeks"); it != setup.end() && it->value().is_int64()) rot.numberOfWeeks = static_cast<int>(it->value().as_int64());
  if (auto it = setup.find("number_of_days"); it != setup.end() && it->value().is_int64()) rot.numberOfDays = static_cast<int>(it->value().as_int64());
  if (auto w = textOf(setup, "start_week"); !w.empty()) rot.startWeek = w;
  if (auto d = textOf(setup, "start_day"); !d.empty()) rot.startDay = d;
  // Codes that are not weekdays give 0 and are skipped.
  for (auto& d : listOf(setup, "days"))
    if (int wd = weekdayFromCode(d)) rot.schoolDays.push_back(wd);
  // Anchoring on the year keeps the letters running across terms. Without a year date the count
  // starts at the range, and with neither the anchor stays at 1970-01-01.
  if (auto anchor = dayOf(yearDoc, "start_date")) rot.anchor = *anchor;
  else if (rule.rangeStart) rot.anchor = *rule.rangeStart;
  // This flag is read from the settings even when the rest of the set-up comes from the year.
  // Holidays are loaded only when it is on.
  if (auto it = settings.find("bump_day_rotation"); it != settings.end() && it->value().is_bool() && it->value().as_bool()) {
    rot.bumpHolidays = true;
    for (auto& row : db.query("SELECT start_time, end_time FROM occurrences WHERE user_id = ? AND entity_type = 'HOLIDAY' "
                              "AND deleted = 0", {userId})) {
      auto s = parseLocalDateTime(row.text(0), "UTC");
      auto e = parseLocalDateTime(row.text(1), "UTC");
      if (!s || !e) continue;
      // Both ends count, so a holiday from the 24th to the 26th adds three days, and the set
      // merges overlaps. The limit of 2000 distinct days is shared by all holidays and bounds the
      // loop for a very long one.
      for (auto d = s->date; d <= e->date && rot.holidays.size() < 2000; d += std::chrono::days{1}) rot.holidays.insert(d);
    }
  }
  return rule;
}

}  // namespace plannora
