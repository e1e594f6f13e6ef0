// Timetable extraction (POST /v2/extract-schedule and the older /extract-schedule, multipart
// "file"). A plain-text file is read line by line by the rule of timetable_text.h
// ("Mon, Wed 09:00-10:00 Maths"); a picture (JPEG, PNG, GIF, WebP or HEIC, whatever name or
// type it was sent with) is decoded with a size cap, read with Tesseract OCR, and its typed
// lines or its grid of days by times become the classes. A PDF or any other file is refused
// with a message that says what to send instead; a picture with nothing readable answers an
// empty list with a message saying so.
// POST /extract-schedule/build-my-week takes the reviewed entries back and saves them as
// classes, all or none, creating a subject by name where the entry names one not yet kept.
#include "backend/http/api_error.h"
#include "backend/backend_services.h"
#include "backend/http/json_body.h"
#include "backend/schedule/local_date_time.h"
#include "backend/schedule/schedule_definition.h"
#include "backend/store/schedule_store.h"
#include "backend/accounts/secrets.h"
#include "backend/timetable/timetable_grid.h"
#include "backend/timetable/timetable_picture.h"

#include <semaphore>

namespace plannora {

namespace {

constexpr std::size_t kMaxExtractBytes = 10 * 1024 * 1024;
// Recognition stops here and answers what it read; the request deadline is far beyond it.
constexpr std::chrono::milliseconds kReadingDeadline{15'000};
// OCR takes a core and a good deal of memory for a second or more: two pictures at a time;
// a third waits for a turn a while, and is told to come back rather than pile up.
std::counting_semaphore<2> readingSlots{2};
constexpr std::chrono::seconds kWaitForReadingSlot{10};

const char* const kNothingReadable =
    "No classes could be read from this picture. Try a straighter, sharper photo in good light, "
    "or add your classes by hand.";
const char* const kNothingInText = "No classes could be read from this file. Write one class per line, like "
                                   "\"Mon 09:00-10:00 Maths\".";

boost::json::object entryJson(const TimetableClass& e, const LocalDateTime& day) {
  auto at = [&](int minutes) { return LocalDateTime{day.date, static_cast<std::int64_t>(minutes) * 60'000}.toIso(); };
  boost::json::array days;
  for (auto& d : e.days) days.emplace_back(d);
  return {{"entity_type", "CLASS"}, {"type", "WEEKLY"},        {"start_time", at(e.startMinutes)},
          {"end_time", at(e.endMinutes)}, {"days", days},      {"rotational_data", boost::json::array{}},
          {"meta_data", boost::json::object{}}, {"subject_id", ""}, {"subject", {{"name", e.subject}}}};
}

std::vector<TimetableClass> readPicture(const std::string& bytes) {
  auto picture = TimetablePicture::decode(bytes);
  if (!picture) throw ApiError(415, picture.error().message);
  if (!readingSlots.try_acquire_for(kWaitForReadingSlot)) throw ApiError(503, "Busy reading other timetables. Try again in a moment.", {}, 5);
  struct Release {
    ~Release() { readingSlots.release(); }
  } release;
  try {
    return readTimetable(recogniseWords(*picture, kReadingDeadline));
  } catch (const OcrUnavailable&) {
    throw ApiError(503, "Timetable reading is not available on this server right now.");
  }
}

// Reads the week out of the uploaded file ("file"): by rule from text, by OCR from a picture.
Reply extractWeek(const httplib::Request& req, RequestContext& ctx) {
  if (!req.is_multipart_form_data() || !req.has_file("file")) throw badRequest("\"file\" is required");
  const httplib::MultipartFormData file = req.get_file_value("file");
  if (file.content.empty()) throw badRequest("\"file\" is empty");
  if (file.content.size() > kMaxExtractBytes) throw badRequest("\"file\" is larger than 10 MB");
  const bool isText = file.content_type.starts_with("text/");
  const std::vector<TimetableClass> found = isText ? readTimetableText(file.content) : readPicture(file.content);
  const LocalDateTime today = ctx.localNow().startOfDay();
  boost::json::array data;
  for (const TimetableClass& e : found) data.push_back(entryJson(e, today));
  if (found.empty()) return Reply{200, data, isText ? kNothingInText : kNothingReadable};
  const std::string message = "Read " + std::to_string(found.size()) + (found.size() == 1 ? " class" : " classes");
  return Reply{200, data, message};
}

}  // namespace

void registerExtractScheduleRoutes(Router& r, BackendServices& s) {
  r.post("/extract-schedule/build-my-week", Access::User, [&s](const httplib::Request& req, RequestContext& ctx) {
    if (req.body.size() > kMaxJsonBody) throw badRequest("Request body too large");
    boost::system::error_code ec;
    boost::json::value list = boost::json::parse(req.body, ec);
    if (ec || !list.is_array()) throw badRequest("Send the entries as a JSON list");
    if (list.as_array().size() > 100) throw badRequest("At most 100 entries at once");
    std::vector<boost::json::object> entries;
    for (auto& v : list.as_array()) {
      if (!v.is_object()) throw badRequest("Every entry must be an object");
      boost::json::object entry = v.as_object();
      entry["entity_type"] = "CLASS";
      if (entry.contains("type") && entry.at("type") == "WEEKLY_ROTATION") {
        entry["type"] = "ROTATIONAL";
        if (!entry.contains("rotation_type") || entry.at("rotation_type").is_null()) entry["rotation_type"] = "WEEK_ROTATION";
      }
      entries.push_back(std::move(entry));
    }
    ScheduleStore store(s.db);
    boost::json::array ids;
    s.db.transaction([&] {
      for (auto& entry : entries) {
        const std::string subjectId = optString(entry, "subject_id", 64).value_or("");
        const auto* subject = optObject(entry, "subject");
        const std::string name = subject ? optString(*subject, "name", 200).value_or("") : "";
        if (subjectId.empty() && !name.empty()) {
          auto row = s.db.queryOne("SELECT id FROM subjects WHERE user_id = ? AND name = ?", {ctx.userId, name});
          std::string id = row ? row->text(0) : newId();
          if (!row)
            s.db.exec("INSERT INTO subjects(id, user_id, name, created_at) VALUES (?,?,?,?)",
                      {id, ctx.userId, name, ctx.nowMicros});
          entry["subject_id"] = id;
        }
        entry.erase("subject");
        ids.emplace_back(store.create(ctx.userId, normaliseDefinition(entry, s.db, ctx.userId, ctx.timeZone), ctx.nowMicros));
      }
    });
    return Reply{201, boost::json::object{{"schedule_ids", ids}}, "Week saved"};
  });

  r.post("/v2/extract-schedule", Access::User, extractWeek, BodySize::Upload);
  // The older upload (the same form, with "uploadingFor") answers the same week.
  r.post("/extract-schedule", Access::User, extractWeek, BodySize::Upload);
}

}  // namespace plannora
