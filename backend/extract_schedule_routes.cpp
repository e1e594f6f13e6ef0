// Timetable extraction (POST /v2/extract-schedule, multipart "file"). The stand-in reads no
// pictures: it answers from rules. A plain-text file is read line by line as
// "<days> <HH:MM>-<HH:MM> <subject>" (days like "MON,WED"); anything else (a photo) gets a
// fixed sample week, so the review screens have something real to show.
#include "backend/api_error.h"
#include "backend/backend_services.h"
#include "backend/local_date_time.h"

#include <regex>
#include <sstream>

namespace plannora {

namespace {

constexpr std::size_t kMaxExtractBytes = 10 * 1024 * 1024;
constexpr std::size_t kMaxLines = 200;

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

// Lines that follow the rule; others are skipped.
std::vector<Extracted> readLines(const std::string& text) {
  static const std::regex line(R"(^\s*([A-Za-z]{3}(?:\s*,\s*[A-Za-z]{3})*)\s+(\d{1,2}):(\d{2})\s*-\s*(\d{1,2}):(\d{2})\s+(.{1,100}?)\s*$)");
  std::vector<Extracted> out;
  std::istringstream in(text);
  std::string row;
  for (std::size_t n = 0; std::getline(in, row) && n < kMaxLines; ++n) {
    std::smatch m;
    if (!std::regex_match(row, m, line)) continue;
    Extracted e{{}, std::stoi(m[2]) * 60 + std::stoi(m[3]), std::stoi(m[4]) * 60 + std::stoi(m[5]), m[6]};
    if (std::stoi(m[2]) > 23 || std::stoi(m[4]) > 23 || std::stoi(m[3]) > 59 || std::stoi(m[5]) > 59 ||
        e.endMinutes <= e.startMinutes)
      continue;
    std::istringstream dayList(m[1]);
    std::string code;
    bool valid = true;
    while (std::getline(dayList, code, ',')) {
      code.erase(0, code.find_first_not_of(' '));
      code.erase(code.find_last_not_of(' ') + 1);
      for (char& c : code) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
      valid = valid && weekdayFromCode(code) != 0;
      e.days.push_back(code);
    }
    if (valid) out.push_back(std::move(e));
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

}  // namespace

void registerExtractScheduleRoutes(Router& r, BackendServices&) {
  r.post("/v2/extract-schedule", Access::User, [](const httplib::Request& req, RequestContext& ctx) {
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
  });
}

}  // namespace plannora
