// The schedule export: GET /exports?start_date&end_date&type&start_day answers a PDF of the
// caller's entries in the period, one heading per day, weeks starting on the chosen day.
#include "backend/api_error.h"
#include "backend/backend_services.h"
#include "backend/pdf_document.h"
#include "backend/schedule_store.h"

#include <array>

namespace plannora {

namespace {

constexpr std::array kDayNames = {"", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"};
constexpr std::array kMonthNames = {"",     "January", "February",  "March",   "April",    "May",     "June",
                                    "July", "August",  "September", "October", "November", "December"};
constexpr std::array kStartDays = {"", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
constexpr int kMaxDays = 62;

std::string dayLabel(const LocalDateTime& day) {
  const auto ymd = day.ymd();
  return std::string(kDayNames[static_cast<std::size_t>(day.weekday())]) + ", " +
         std::to_string(static_cast<unsigned>(ymd.day())) + " " +
         kMonthNames[static_cast<unsigned>(ymd.month())] + " " + std::to_string(static_cast<int>(ymd.year()));
}

std::string text(const boost::json::object& o, const char* key) {
  auto it = o.find(key);
  return it != o.end() && it->value().is_string() ? std::string(it->value().as_string()) : std::string();
}

// "09:00-10:00  Class: History (Room 4)" from an item as the lists carry it.
std::string entryLine(const boost::json::object& item) {
  const auto& meta = item.at("meta_data").as_object();
  const std::string kind = text(item, "entity_type");
  std::string title = text(item.at("subject").as_object(), "name");
  for (const char* key : {"title", "name", "module"})
    if (title.empty()) title = text(meta, key);
  const std::string start = text(item, "start_time"), end = text(item, "end_time");
  std::string line = start.substr(11, 5);
  if (end.substr(0, 16) != start.substr(0, 16)) line += "-" + end.substr(11, 5);
  std::string label = kind.empty() ? "Entry" : kind.substr(0, 1) + [&] {
    std::string rest = kind.substr(1);
    for (char& c : rest) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return rest;
  }();
  line += "  " + label + (title.empty() ? "" : ": " + title);
  if (const std::string room = text(meta, "room"); !room.empty()) line += " (" + room + ")";
  if (kind == "TASK" && item.at("completed").as_bool()) line += " - done";
  return line;
}

LocalDateTime dateParam(const httplib::Request& req, const char* key, const std::string& zone) {
  auto t = parseLocalDateTime(req.get_param_value(key), zone);
  if (!t) throw badRequest(std::string("\"") + key + "\" must be a date-time like 2025-03-01 00:00:00.000");
  return *t;
}

}  // namespace

void registerExportRoutes(Router& r, BackendServices& s) {
  r.get("/exports", Access::User, [&s](const httplib::Request& req, RequestContext& ctx) {
    const LocalDateTime from = dateParam(req, "start_date", ctx.timeZone);
    const LocalDateTime to = dateParam(req, "end_date", ctx.timeZone);
    if (to < from) throw badRequest("\"end_date\" must not be before \"start_date\"");
    if ((to.date - from.date).count() >= kMaxDays) throw badRequest("The period is longer than 62 days");
    const std::string type = req.get_param_value("type");
    if (type != "MONTHLY" && type != "WEEKLY") throw badRequest("\"type\" must be MONTHLY or WEEKLY");
    const std::string startDay = req.get_param_value("start_day");
    int firstWeekday = 0;
    for (int d = 1; d <= 7; ++d)
      if (startDay == kStartDays[static_cast<std::size_t>(d)]) firstWeekday = d;
    if (firstWeekday == 0) throw badRequest("\"start_day\" must be one of Mon, Tue, Wed, Thu, Fri, Sat, Sun");

    auto items = ScheduleStore(s.db).items(ctx.userId, "AND o.start_time <= ? AND o.end_time >= ?",
                                           {to.toIso(), from.toIso()});
    PdfDocument pdf;
    pdf.addLine(type == "WEEKLY" ? "Weekly schedule" : "Monthly schedule", PdfDocument::Style::Title);
    pdf.addLine(dayLabel(from) + " to " + dayLabel(to));
    for (LocalDateTime day = from.startOfDay(); day <= to; day = day.addDays(1)) {
      if (day.weekday() == firstWeekday && day.date != from.date) pdf.addGap(8);
      const std::string dayStart = day.toIso(), dayEnd = day.addDays(1).toIso();
      std::vector<std::string> lines;
      for (auto& v : items) {
        const auto& item = v.as_object();
        const std::string start = text(item, "start_time"), end = text(item, "end_time");
        // An entry shows on the days it covers; one ending at midnight does not spill over.
        if (start < dayEnd && (end > dayStart || (end == dayStart && start == dayStart))) lines.push_back(entryLine(item));
      }
      pdf.addGap(4);
      pdf.addLine(dayLabel(day), PdfDocument::Style::Heading);
      if (lines.empty()) pdf.addLine("Nothing planned");
      for (auto& line : lines) pdf.addLine(line);
    }
    Reply reply;
    reply.raw = std::pair{std::string("application/pdf"), pdf.bytes()};
    reply.headers = {{"Content-Disposition", "attachment; filename=\"schedule.pdf\""}};
    return reply;
  });
}

}  // namespace plannora
