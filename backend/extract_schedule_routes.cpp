// Timetable extraction (POST /v2/extract-schedule and the older /extract-schedule, multipart
// "file"). The stand-in reads no
// pictures: it answers from rules. A plain-text file is read line by line as
// "<days> <HH:MM>-<HH:MM> <subject>" (days like "MON,WED"); anything else (a photo) gets a
// fixed sample week, so the review screens have something real to show.
// POST /extract-schedule/build-my-week takes the reviewed entries back and saves them as
// classes, all or none, creating a subject by name where the entry names one not yet kept.
#include "backend/api_error.h"
#include "backend/backend_services.h"
#include "backend/json_body.h"
#include "backend/local_date_time.h"
#include "backend/schedule_definition.h"
#include "backend/schedule_store.h"
#include "backend/secrets.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <string_view>

namespace plannora {

namespace {

constexpr std::size_t kMaxExtractBytes = 10 * 1024 * 1024;
constexpr std::size_t kMaxLines = 200;
constexpr std::size_t kMaxLineLength = 200;

struct Extracted {
  std::vector<std::string> days;
  int startMinutes, endMinutes;
  std::string subject;
};

boost::json::object entryJson(const Extracted& e, const LocalDateTime& day) {
  auto at = [&](int minutes) { return LocalDateTime{day.date, static_cast<std::int64_t>(minutes) * 60'000}.toIso(); };
  boost::json::array days;
  for (auto& d : e.days) days.emplace_back(d);
  return {{"entity_type", "CLASS"}, {"type", "WEEKLY"},        {"start_time", at(e.startMinutes)},
          {"end_time", at(e.endMinutes)}, {"days", days},      {"rotational_data", boost::json::array{}},
          {"meta_data", boost::json::object{}}, {"subject_id", ""}, {"subject", {{"name", e.subject}}}};
}

std::string_view trim(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
  return text;
}

// "H:MM" or "HH:MM" to minutes of the day, or -1.
int minutesOf(std::string_view text) {
  text = trim(text);
  const auto colon = text.find(':');
  if (colon == std::string_view::npos || colon == 0 || colon > 2 || text.size() != colon + 3) return -1;
  int hour = 0, minute = 0;
  for (char c : text.substr(0, colon)) {
    if (!std::isdigit(static_cast<unsigned char>(c))) return -1;
    hour = hour * 10 + (c - '0');
  }
  for (char c : text.substr(colon + 1)) {
    if (!std::isdigit(static_cast<unsigned char>(c))) return -1;
    minute = minute * 10 + (c - '0');
  }
  return hour < 24 && minute < 60 ? hour * 60 + minute : -1;
}

// One line "<days> <HH:MM>-<HH:MM> <subject>", or nothing when it does not follow the rule.
std::optional<Extracted> readLine(std::string_view line) {
  line = trim(line);
  if (line.size() > kMaxLineLength) return std::nullopt;
  // The days: codes joined by commas (blanks allowed around them), up to the first digit.
  const auto timeStart = line.find_first_of("0123456789");
  if (timeStart == std::string_view::npos) return std::nullopt;
  Extracted e{};
  std::string_view days = line.substr(0, timeStart);
  while (!trim(days).empty()) {
    const auto comma = days.find(',');
    std::string code(trim(days.substr(0, comma)));
    for (char& c : code) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (!weekdayFromCode(code)) return std::nullopt;
    e.days.push_back(code);
    if (comma == std::string_view::npos) break;
    days.remove_prefix(comma + 1);
  }
  if (e.days.empty()) return std::nullopt;
  // The times "start-end", then the subject after the first blank that follows the end.
  std::string_view rest = line.substr(timeStart);
  const auto dash = rest.find('-');
  if (dash == std::string_view::npos) return std::nullopt;
  std::string_view afterDash = trim(rest.substr(dash + 1));
  const auto blank = afterDash.find_first_of(" \t");
  if (blank == std::string_view::npos) return std::nullopt;
  e.startMinutes = minutesOf(rest.substr(0, dash));
  e.endMinutes = minutesOf(afterDash.substr(0, blank));
  e.subject = std::string(trim(afterDash.substr(blank)));
  if (e.startMinutes < 0 || e.endMinutes <= e.startMinutes || e.subject.empty()) return std::nullopt;
  return e;
}

// Lines that follow the rule; others are skipped.
std::vector<Extracted> readLines(const std::string& text) {
  std::vector<Extracted> out;
  std::size_t start = 0;
  for (std::size_t n = 0; start < text.size() && n < kMaxLines; ++n) {
    const auto end = std::min(text.find('\n', start), text.size());
    if (auto e = readLine(std::string_view(text).substr(start, end - start))) out.push_back(std::move(*e));
    start = end + 1;
  }
  return out;
}

const std::vector<Extracted>& sampleWeek() {
  static const std::vector<Extracted> sample = {
      {{"MON", "WED"}, 9 * 60, 10 * 60, "Mathematics"},
      {{"TUE", "THU"}, 10 * 60 + 15, 11 * 60 + 15, "English"},
      {{"FRI"}, 11 * 60 + 30, 12 * 60 + 30, "Biology"},
  };
  return sample;
}

// Reads the week out of the uploaded file ("file"), by rule from text, else the sample week.
Reply extractWeek(const httplib::Request& req, RequestContext& ctx) {
  if (!req.is_multipart_form_data() || !req.has_file("file")) throw badRequest("\"file\" is required");
  const httplib::MultipartFormData file = req.get_file_value("file");
  if (file.content.empty()) throw badRequest("\"file\" is empty");
  if (file.content.size() > kMaxExtractBytes) throw badRequest("\"file\" is larger than 10 MB");
  const bool isText = file.content_type.starts_with("text/");
  const std::vector<Extracted> found = isText ? readLines(file.content) : sampleWeek();
  if (found.empty()) throw ApiError(422, "No classes found in this file");
  const LocalDateTime today = ctx.localNow().startOfDay();
  boost::json::array data;
  for (const Extracted& e : found) data.push_back(entryJson(e, today));
  return Reply{200, data, isText ? "Extracted by rule from the text" : "Sample timetable (the stand-in reads no photos)"};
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
