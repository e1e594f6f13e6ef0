// The schedule export: GET /exports?start_date&end_date&type&start_day answers a PDF of the
// caller's entries in the period (weekly timetables, or a month grid and its weeks), weeks
// starting on the chosen day.
#include "backend/http/answer_cache.h"
#include "backend/http/api_error.h"
#include "backend/backend_services.h"
#include "backend/export/schedule_export.h"
#include "backend/store/schedule_store.h"

#include <array>

namespace plannora {

namespace {

constexpr std::array kStartDays = {"", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
constexpr int kMaxDays = 62;

LocalDateTime dateParam(const httplib::Request& req, const char* key, const std::string& zone) {
  auto t = parseLocalDateTime(req.get_param_value(key), zone);
  if (!t) throw badRequest(std::string("\"") + key + "\" must be a date-time like 2025-03-01 00:00:00.000");
  return *t;
}

// Everything the PDF is drawn from, written out whole (texts with their lengths, so no two
// schedules write the same): the PDF is a function of it alone.
std::string drawnFrom(const ScheduleExport& schedule) {
  std::string out;
  auto text = [&](const std::string& t) { out += std::to_string(t.size()) + ':' + t; };
  out += schedule.layout == ExportLayout::Weekly ? 'W' : 'M';
  text(schedule.from.toIso());
  text(schedule.to.toIso());
  out += std::to_string(schedule.firstWeekday);
  text(schedule.studentName);
  for (const ExportEntry& e : schedule.entries) {
    out += std::to_string(static_cast<int>(e.kind));
    text(e.title);
    text(e.room);
    text(e.colour);
    text(e.start.toIso());
    text(e.end.toIso());
    out += e.hasTime ? 'T' : 't';
    out += e.completed ? 'C' : 'c';
  }
  return out;
}

}  // namespace

void registerExportRoutes(Router& r, BackendServices& s) {
  // Drawing a month takes far longer than reading it: a PDF asked for again over unchanged
  // entries (the share sheet retried, the same month printed twice) is served as drawn.
  auto drawn = std::make_shared<AnswerCache>(32);
  r.get("/exports", Access::User, [&s, drawn](const httplib::Request& req, RequestContext& ctx) {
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
    ScheduleExport schedule{.layout = type == "WEEKLY" ? ExportLayout::Weekly : ExportLayout::Monthly,
                            .from = from,
                            .to = to,
                            .firstWeekday = firstWeekday};
    if (auto row = s.db.queryOne("SELECT first_name, last_name FROM users WHERE id = ?", {ctx.userId})) {
      schedule.studentName = row->text(0);
      if (!row->text(1).empty()) schedule.studentName += (schedule.studentName.empty() ? "" : " ") + row->text(1);
    }
    for (auto& v : items) schedule.entries.push_back(exportEntryOf(v.as_object()));
    const std::string key = ctx.userId + '\n' + drawnFrom(schedule);
    std::optional<std::string> pdf = drawn->find(key, 0);
    if (!pdf) {
      pdf = renderSchedulePdf(schedule);
      drawn->store(key, 0, *pdf);
    }
    Reply reply;
    reply.raw = std::pair{std::string("application/pdf"), std::move(*pdf)};
    reply.headers = {{"Content-Disposition", "attachment; filename=\"schedule.pdf\""}};
    return reply;
  });
}

}  // namespace plannora
