// The schedule export: GET /exports?start_date&end_date&type&start_day answers a PDF of the
// caller's entries in the period (weekly timetables, or a month grid and its weeks), weeks
// starting on the chosen day.
#include "backend/api_error.h"
#include "backend/backend_services.h"
#include "backend/schedule_export.h"
#include "backend/schedule_store.h"

#include <array>

namespace plannora {

namespace {

// The index is the weekday number, Mon = 1 to Sun = 7. The blank at 0 fills the unused place, and
// the search below starts at 1, so an empty "start_day" does not match it.
constexpr std::array kStartDays = {"", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
constexpr int kMaxDays = 62;

// Reads the parameter as local time in the caller's zone. A missing one arrives as an empty string
// and is refused like a malformed one.
LocalDateTime dateParam(const httplib::Request& req, const char* key, const std::string& zone) {
  auto t = parseLocalDateTime(req.get_param_value(key), zone);
  if (!t) throw badRequest(std::string("\"") + key + "\" must be a date-time like 2025-03-01 00:00:00.000");
  return *t;
}

}  // namespace

// The handler keeps a reference to `s`, so the services must outlive the router.
void registerExportRoutes(Router& r, BackendServices& s) {
  r.get("/exports", Access::User, [&s](const httplib::Request& req, RequestContext& ctx) {
    const LocalDateTime from = dateParam(req, "start_date", ctx.timeZone);
    const LocalDateTime to = dateParam(req, "end_date", ctx.timeZone);
    if (to < from) throw badRequest("\"end_date\" must not be before \"start_date\"");
    // Both end dates count, hence >=: 1 March to 1 May is 61 days apart, 62 in all, and passes; 2
    // May is refused.
    if ((to.date - from.date).count() >= kMaxDays) throw badRequest("The period is longer than 62 days");
    const std::string type = req.get_param_value("type");
    if (type != "MONTHLY" && type != "WEEKLY") throw badRequest("\"type\" must be MONTHLY or WEEKLY");
    const std::string startDay = req.get_param_value("start_day");
    int firstWeekday = 0;
    for (int d = 1; d <= 7; ++d)
      if (startDay == kStartDays[static_cast<std::size_t>(d)]) firstWeekday = d;
    if (firstWeekday == 0) throw badRequest("\"start_day\" must be one of Mon, Tue, Wed, Thu, Fri, Sat, Sun");

    // Selects entries that overlap the period, including those that cross its edges. The period's
    // end is bound first because it is compared with the entry's start.
    auto items = ScheduleStore(s.db).items(ctx.userId, "AND o.start_time <= ? AND o.end_time >= ?",
                                           {to.toIso(), from.toIso()});
    ScheduleExport schedule{.layout = type == "WEEKLY" ? ExportLayout::Weekly : ExportLayout::Monthly,
                            .from = from,
                            .to = to,
                            .firstWeekday = firstWeekday};
    if (auto row = s.db.queryOne("SELECT first_name, last_name FROM users WHERE id = ?", {ctx.userId})) {
      schedule.studentName = row->text(0);
      // The blank goes in only between two names, so a last name alone gets no leading space.
      if (!row->text(1).empty()) schedule.studentName += (schedule.studentName.empty() ? "" : " ") + row->text(1);
    }
    for (auto& v : items) schedule.entries.push_back(exportEntryOf(v.as_object()));
    Reply reply;
    reply.raw = std::pair{std::string("application/pdf"), renderSchedulePdf(schedule)};
    reply.headers = {{"Content-Disposition", "attachment; filename=\"schedule.pdf\""}};
    return reply;
  });
}

}  // namespace plannora
