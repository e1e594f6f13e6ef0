// Academic years and their terms. A year holds its dates and rotation set-up; a term is a
// row with the year as parent and holds a name and dates.
#include "backend/http/api_error.h"
#include "backend/backend_services.h"
#include "backend/accounts/choice_fields.h"
#include "backend/http/json_body.h"
#include "backend/schedule/local_date_time.h"
#include "backend/schedule/occurrence_expander.h"
#include "backend/accounts/secrets.h"
#include "backend/schedule/student_lists.h"

namespace plannora {

namespace {

// Reads a required date and stores it in one form: the time of day is cut off and the result
// written again with toIso. The zone passed is UTC whatever the caller's zone is, so the stored
// text does not depend on who sent it. Missing and unreadable dates both give 400, with different
// messages.
std::string validDate(const boost::json::object& body, const char* key) {
  auto text = optString(body, key, 64);
  if (!text) throw badRequest(std::string("\"") + key + "\" is required");
  auto parsed = parseLocalDateTime(*text, "UTC");
  if (!parsed) throw badRequest(std::string("\"") + key + "\" must be an ISO-8601 date");
  return parsed->startOfDay().toIso();
}

// The stored year or term document from a request body; bad values give 400.
boost::json::object readYear(const boost::json::object& body, bool isTerm) {
  boost::json::object doc;
  doc["start_date"] = validDate(body, "start_date");
  doc["end_date"] = validDate(body, "end_date");
  // Compares the dates as text, which works because both come from validDate in the same ISO form:
  // "2025-06-30" sorts after "2024-09-01". Equal dates pass, so a year or term may last one day.
  if (doc["end_date"].as_string() < doc["start_date"].as_string())
    throw badRequest("\"end_date\" must not be before \"start_date\"");
  doc["name"] = optString(body, "name", 200).value_or("");
  // A term ends here, so rotation fields in a term's body are ignored rather than refused. For a
  // year, the fields that are absent are left out of the document.
  if (isTerm) return doc;
  for (const char* key : {"rotation_schedule", "no_of_weeks", "number_of_days", "start_week", "start_day", "days"})
    if (auto value = readChoiceField(body, key)) doc[key] = std::move(*value);
  return doc;
}

// Builds the answer from a row's id and its stored document. With `withTerms` it also reads the
// rows that have this id as parent and calls itself for each with the flag off, so the nesting
// stops after one level. Terms are sorted by start date, and by creation time where those are
// equal.
boost::json::object yearJson(Database& db, const std::string& userId, const std::string& id,
                             const std::string& json, bool withTerms) {
  boost::json::object out{{"id", id}};
  const boost::json::value stored = boost::json::parse(json);
  for (auto& [k, v] : stored.as_object()) out[k] = v;
  if (withTerms) {
    boost::json::array terms;
    for (auto& row : db.query("SELECT id, json FROM academic_years WHERE user_id = ? AND parent_id = ? "
                              "ORDER BY json_extract(json, '$.start_date'), created_at",
                              {userId, id}))
      terms.push_back(yearJson(db, userId, row.text(0), row.text(1), false));
    out["academicTerm"] = std::move(terms);
  }
  return out;
}

// Loads a year of the caller; 404 for an unknown id or another user's year.
std::string ownedYearJson(Database& db, const std::string& userId, const std::string& yearId) {
  // "parent_id IS NULL" keeps a term's id from being taken for a year. Another user's year gives
  // the same 404 as an unknown one, so the answer does not reveal that it exists.
  auto row = db.queryOne("SELECT json FROM academic_years WHERE id = ? AND user_id = ? AND parent_id IS NULL",
                         {yearId, userId});
  if (!row) throw notFound("Academic year not found");
  return row->text(0);
}

}  // namespace

// One query for the years and one more per year for its terms. A user without years gets an empty
// array.
boost::json::array academicYearsOf(Database& db, const std::string& userId) {
  boost::json::array years;
  for (auto& row : db.query("SELECT id, json FROM academic_years WHERE user_id = ? AND parent_id IS NULL "
                            "ORDER BY json_extract(json, '$.start_date'), created_at",
                            {userId}))
    years.push_back(yearJson(db, userId, row.text(0), row.text(1), true));
  return years;
}

// The handlers hold `s` by reference, so the services must outlive the server the routes are
// registered on. Each statement also filters on ctx.userId; a new one must do the same to keep
// users apart.
void registerAcademicYearRoutes(Router& r, BackendServices& s) {
  r.get("/academic-year", Access::User, [&s](const httplib::Request&, RequestContext& ctx) {
    return Reply{200, academicYearsOf(s.db, ctx.userId), "Success"};
  });

  r.post("/academic-year", Access::User, [&s](const httplib::Request& req, RequestContext& ctx) {
    auto body = parseJsonObject(req.body);
    auto doc = readYear(body, false);
    // All terms are read before anything is written, so a bad one gives 400 and leaves no year
    // behind.
    std::vector<boost::json::object> terms;
    if (auto* list = optArray(body, "academicTerm", 20)) {
      for (auto& t : *list) {
        if (!t.is_object()) throw badRequest("\"academicTerm\" must be a list of objects");
        terms.push_back(readYear(t.as_object(), true));
      }
    }
    const std::string id = newId();
    // The year and its terms are stored together or not at all. The id is made beforehand because
    // each term row carries it as parent and the answer needs it afterwards.
    s.db.transaction([&] {
      s.db.exec("INSERT INTO academic_years(id, user_id, parent_id, json, created_at) VALUES (?,?,NULL,?,?)",
                {id, ctx.userId, boost::json::serialize(doc), s.clock.nowMicros()});
      for (auto& t : terms)
        s.db.exec("INSERT INTO academic_years(id, user_id, parent_id, json, created_at) VALUES (?,?,?,?,?)",
                  {newId(), ctx.userId, id, boost::json::serialize(t), s.clock.nowMicros()});
    });
    // Runs after the transaction, so the terms in the answer are those read back from the
    // database, in their sorted order.
    return Reply{200, yearJson(s.db, ctx.userId, id, boost::json::serialize(doc), true), "Academic year created"};
  });

  r.get(R"(/academic-year/([^/]+))", Access::User, [&s](const httplib::Request& req, RequestContext& ctx) {
    const std::string id = req.matches[1];
    return Reply{200, yearJson(s.db, ctx.userId, id, ownedYearJson(s.db, ctx.userId, id), true), "Success"};
  });

  r.patch(R"(/academic-year/([^/]+))", Access::User, [&s](const httplib::Request& req, RequestContext& ctx) {
    const std::string id = req.matches[1];
    auto doc = readYear(parseJsonObject(req.body), false);
    // Called only for its 404; the result is not needed. The body is read first, so a bad body for
    // an unknown year answers 400.
    ownedYearJson(s.db, ctx.userId, id);
    // Replaces the whole document: a field the request leaves out, such as "days", is gone
    // afterwards. Terms are rows of their own and stay as they are.
    s.db.exec("UPDATE academic_years SET json = ? WHERE id = ? AND user_id = ?",
              {boost::json::serialize(doc), id, ctx.userId});
    return Reply{200, yearJson(s.db, ctx.userId, id, boost::json::serialize(doc), true), "Academic year updated"};
  });

  r.del(R"(/academic-year/([^/]+))", Access::User, [&s](const httplib::Request& req, RequestContext& ctx) {
    const std::string id = req.matches[1];
    // The answer is put together before the delete, because the year cannot be read back
    // afterwards.
    auto data = yearJson(s.db, ctx.userId, id, ownedYearJson(s.db, ctx.userId, id), true);
    s.db.exec("DELETE FROM academic_years WHERE id = ? AND user_id = ?", {id, ctx.userId});
    return Reply{200, data, "Academic year deleted"};
  });

  // Posting to a year's address adds a term to it.
  r.post(R"(/academic-year/([^/]+))", Access::User, [&s](const httplib::Request& req, RequestContext& ctx) {
    const std::string yearId = req.matches[1];
    auto doc = readYear(parseJsonObject(req.body), true);
    // Makes sure the parent is a year of the caller. As a term's id is refused here, terms cannot
    // be nested in terms.
    ownedYearJson(s.db, ctx.userId, yearId);
    const std::string id = newId();
    s.db.exec("INSERT INTO academic_years(id, user_id, parent_id, json, created_at) VALUES (?,?,?,?,?)",
              {id, ctx.userId, yearId, boost::json::serialize(doc), s.clock.nowMicros()});
    return Reply{200, yearJson(s.db, ctx.userId, id, boost::json::serialize(doc), false), "Term created"};
  });

  r.patch(R"(/academic-year/([^/]+)/([^/]+))", Access::User, [&s](const httplib::Request& req, RequestContext& ctx) {
    const std::string yearId = req.matches[1], termId = req.matches[2];
    auto doc = readYear(parseJsonObject(req.body), true);
    // One statement checks term, year and owner and writes as well: no row changed means one of
    // the three did not match, and all of them answer 404.
    if (s.db.exec("UPDATE academic_years SET json = ? WHERE id = ? AND parent_id = ? AND user_id = ?",
                  {boost::json::serialize(doc), termId, yearId, ctx.userId}) == 0)
      throw notFound("Term not found");
    return Reply{200, yearJson(s.db, ctx.userId, termId, boost::json::serialize(doc), false), "Term updated"};
  });

  r.del(R"(/academic-year/([^/]+)/([^/]+))", Access::User, [&s](const httplib::Request& req, RequestContext& ctx) {
    const std::string yearId = req.matches[1], termId = req.matches[2];
    // The same check by row count as in the update. The term is not read first, so the answer
    // holds only its id.
    if (s.db.exec("DELETE FROM academic_years WHERE id = ? AND parent_id = ? AND user_id = ?",
                  {termId, yearId, ctx.userId}) == 0)
      throw notFound("Term not found");
    return Reply{200, boost::json::object{{"id", termId}}, "Term deleted"};
  });
}

}  // namespace plannora
