// POST /zip-scheduler: imports a data-export archive, all or nothing.
//
// The request is a multipart form whose part "file" is a ZIP archive of at most 10 MB (the
// router refuses a larger body from its Content-Length, before reading it). The archive is
// read with the limits of zip_archive.h (16 files, 2 MB each and 8 MB together once inflated,
// counted while inflating) and must hold "plannora.json":
//
//   {
//     "format": "plannora-export",
//     "version": 1,
//     "subjects": [ {"name": "Chemistry", "color": "#FF7A59", "icon": "🧪"} ],
//     "entries": [
//       {"entity_type": "TASK", "type": "ONCE", "meta_data": {"title": "Lab report"}, "subject": "Chemistry",
//        "start_time": "2025-03-14T09:00:00.000", "end_time": "2025-03-14T10:00:00.000"},
//       {"entity_type": "CLASS", "type": "WEEKLY_V2", "subject": "Chemistry", "rotational_data": [...]}
//     ]
//   }
//
// "subjects" (at most 200) are matched to the student's subjects by name, ignoring case, and
// created when missing ("color" is "#RRGGBB", optional like "icon"). "entries" (at most 2000)
// are entry bodies exactly as POST /user-schedule takes them, except that "subject" names a
// subject (of the archive or the student's) instead of "subject_id". Both lists are optional.
// Anything wrong — not a ZIP, a file over its cap, no "plannora.json", another format or
// version, an entry the entry endpoint would refuse — answers 400 naming it, and nothing of
// the archive is kept. Success answers {"subjects": <created>, "entries": <created>}.
//
// Everything is checked before anything is written; the writing then goes in short steps, so
// that other accounts' writes go on while a large archive is imported.
#include "backend/http/api_error.h"
#include "backend/backend_services.h"
#include "backend/http/json_body.h"
#include "backend/schedule/schedule_definition.h"
#include "backend/store/schedule_store.h"
#include "backend/accounts/secrets.h"
#include "backend/export/zip_archive.h"
#include "platform/core/ascii_text.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <map>

namespace plannora {

namespace {

constexpr std::size_t kMaxArchiveBytes = 10 * 1024 * 1024;
constexpr std::size_t kMaxImportedSubjects = 200;
constexpr std::size_t kMaxImportedEntries = 2000;

bool isColour(const std::string& c) {
  if (c.empty()) return true;
  if (c.size() != 7 || c[0] != '#') return false;
  return std::all_of(c.begin() + 1, c.end(), [](unsigned char ch) { return std::isxdigit(ch); });
}

const boost::json::array& listOf(const boost::json::object& doc, const char* key, std::size_t max) {
  static const boost::json::array kEmpty;
  const boost::json::value* v = doc.if_contains(key);
  if (!v || v->is_null()) return kEmpty;
  if (!v->is_array()) throw badRequest(std::string("\"") + key + "\" must be a list");
  if (v->as_array().size() > max)
    throw badRequest(std::string("\"") + key + "\" holds more than " + std::to_string(max) + " items");
  return v->as_array();
}

struct Imported {
  std::int64_t subjects = 0, entries = 0;
};

// What an archive will write, all of it checked before the first write.
struct ImportPlan {
  struct Subject {
    std::string name, colour, icon;
  };
  std::vector<Subject> newSubjects;
  std::vector<boost::json::object> definitions;
  // Per definition: the index in newSubjects of the archive's subject it names, or -1 (none,
  // or one the student already has, whose id the definition carries).
  std::vector<std::ptrdiff_t> newSubjectOf;
};

ImportPlan planImport(BackendServices& s, RequestContext& ctx, const boost::json::object& doc) {
  if (doc.if_contains("format") == nullptr || !doc.at("format").is_string() || doc.at("format").as_string() != "plannora-export")
    throw badRequest("\"plannora.json\" is not a Plannora data export (\"format\" must be \"plannora-export\")");
  if (doc.if_contains("version") == nullptr || !doc.at("version").is_int64() || doc.at("version").as_int64() != 1)
    throw badRequest("Only version 1 of the data export can be imported");
  const auto& subjects = listOf(doc, "subjects", kMaxImportedSubjects);
  const auto& entries = listOf(doc, "entries", kMaxImportedEntries);

  ImportPlan plan;
  std::map<std::string, std::string> idByName;           // the student's subjects
  std::map<std::string, std::ptrdiff_t> newIndexByName;  // the archive's new ones
  for (auto& row : s.db.query("SELECT id, name FROM subjects WHERE user_id = ?", {ctx.userId}))
    idByName.emplace(asciiLower(row.text(1)), row.text(0));
  for (std::size_t i = 0; i < subjects.size(); ++i) {
    const std::string where = "subjects[" + std::to_string(i) + "]: ";
    if (!subjects[i].is_object()) throw badRequest(where + "must be an object");
    const auto& subject = subjects[i].as_object();
    ImportPlan::Subject made;
    try {
      made.name = requireString(subject, "name", 200);
      made.colour = optString(subject, "color", 20).value_or("");
      made.icon = optString(subject, "icon", 50).value_or("");
    } catch (const ApiError& e) {
      throw badRequest(where + e.what());
    }
    if (!isColour(made.colour)) throw badRequest(where + "\"color\" must be a colour like #1E88E5");
    const std::string key = asciiLower(made.name);
    if (idByName.contains(key) || newIndexByName.contains(key)) continue;
    newIndexByName.emplace(key, static_cast<std::ptrdiff_t>(plan.newSubjects.size()));
    plan.newSubjects.push_back(std::move(made));
  }
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const std::string where = "entries[" + std::to_string(i) + "]: ";
    if (!entries[i].is_object()) throw badRequest(where + "must be an object");
    boost::json::object body = entries[i].as_object();
    std::ptrdiff_t newSubject = -1;
    if (const auto* subject = body.if_contains("subject")) {
      if (!subject->is_string()) throw badRequest(where + "\"subject\" must be a name");
      const std::string key = asciiLower(std::string(subject->as_string()));
      if (auto found = idByName.find(key); found != idByName.end()) {
        body["subject_id"] = found->second;
      } else if (auto made = newIndexByName.find(key); made != newIndexByName.end()) {
        newSubject = made->second;  // its id exists once the subject is written
        body.erase("subject_id");
      } else {
        throw badRequest(where + "no subject is called \"" + std::string(subject->as_string()) + "\"");
      }
      body.erase("subject");
    }
    try {
      plan.definitions.push_back(normaliseDefinition(body, s.db, ctx.userId, ctx.timeZone));
    } catch (const ApiError& e) {
      throw badRequest(where + e.what());
    }
    plan.newSubjectOf.push_back(newSubject);
  }
  return plan;
}

// How long one step of an import may hold the writer. An entry repeats at most
// kMaxOccurrences times, so a step ends soon after this.
constexpr auto kImportStep = std::chrono::milliseconds(20);

// Writes the plan as a series of short transactions, letting other accounts' writes in between
// them, so a large archive never holds up anyone else. Should a step fail (the account closed
// meanwhile, the disk full), what the earlier steps wrote is taken away again, step by step:
// the archive still lands whole or not at all.
Imported writePlan(BackendServices& s, RequestContext& ctx, ImportPlan& plan) {
  std::vector<std::string> subjectIds, scheduleIds;
  ScheduleStore store(s.db);
  try {
    s.db.transaction([&] {
      for (const auto& subject : plan.newSubjects) {
        const std::string id = newId();
        s.db.exec("INSERT INTO subjects(id, user_id, name, color, photo, icon, created_at) VALUES (?,?,?,?,?,?,?)",
                  {id, ctx.userId, subject.name, subject.colour, std::string(), subject.icon, ctx.nowMicros});
        subjectIds.push_back(id);
      }
    });
    for (std::size_t next = 0; next < plan.definitions.size();) {
      s.db.letWaitingWritersIn();
      s.db.transaction([&] {
        const auto start = std::chrono::steady_clock::now();
        do {
          boost::json::object& definition = plan.definitions[next];
          if (const std::ptrdiff_t made = plan.newSubjectOf[next]; made >= 0)
            definition["subject_id"] = subjectIds[static_cast<std::size_t>(made)];
          scheduleIds.push_back(store.create(ctx.userId, definition, ctx.nowMicros));
          ++next;
        } while (next < plan.definitions.size() && std::chrono::steady_clock::now() - start < kImportStep);
      });
    }
  } catch (...) {
    // Created in this order, taken away in the reverse; each step as short as the writing ones.
    while (!scheduleIds.empty()) {
      s.db.letWaitingWritersIn();
      s.db.transaction([&] {
        const auto start = std::chrono::steady_clock::now();
        while (!scheduleIds.empty() && std::chrono::steady_clock::now() - start < kImportStep) {
          store.removeSchedule(ctx.userId, scheduleIds.back());
          scheduleIds.pop_back();
        }
      });
    }
    s.db.transaction([&] {
      for (const std::string& id : subjectIds) s.db.exec("DELETE FROM subjects WHERE id = ? AND user_id = ?", {id, ctx.userId});
    });
    throw;
  }
  return {static_cast<std::int64_t>(subjectIds.size()), static_cast<std::int64_t>(scheduleIds.size())};
}

}  // namespace

void registerZipImportRoutes(Router& r, BackendServices& s) {
  r.post(
      "/zip-scheduler", Access::User,
      [&s](const httplib::Request& req, RequestContext& ctx) {
        if (!req.is_multipart_form_data()) throw badRequest("Send the archive as multipart/form-data");
        if (!req.has_file("file")) throw badRequest("\"file\" is required");
        const httplib::MultipartFormData file = req.get_file_value("file");
        if (file.content.empty()) throw badRequest("\"file\" is empty");
        if (file.content.size() > kMaxArchiveBytes) throw badRequest("The archive is larger than 10 MB");
        const ZipLimits limits;
        auto members = readZipMembers(file.content, limits);
        if (!members) throw badRequest(members.error());
        auto found = members->find("plannora.json");
        if (found == members->end()) throw badRequest("The archive holds no \"plannora.json\"");
        // The document is bounded by the archive's member limit (checked while inflating, with
        // a message naming it), not by a request body's.
        boost::json::object doc;
        try {
          doc = parseJsonObject(found->second, false, limits.maxMemberBytes);
        } catch (const ApiError&) {
          throw badRequest("\"plannora.json\" is not a JSON object");
        }
        ImportPlan plan = planImport(s, ctx, doc);
        const Imported done = writePlan(s, ctx, plan);
        return Reply{200, boost::json::object{{"subjects", done.subjects}, {"entries", done.entries}}, "Data imported"};
      },
      BodySize::Upload);
}

}  // namespace plannora
