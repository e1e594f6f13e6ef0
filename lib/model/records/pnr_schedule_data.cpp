/*
 * Reads one dashboard day. The key table looks up the seven members of the object, and dayInto
 * turns them into the record's fields; fromJson joins the two for a complete JSON value.
 */
#include "lib/model/records/pnr_schedule_data.h"

#include "lib/model/core/json_fields.h"
#include "lib/model/core/member_fields.h"
#include "lib/model/records/record_fields.h"

namespace plannora {

const PNRScheduleData PNRScheduleData::empty{};

namespace record_fields {

namespace {
namespace day_key {
// Indexes into the table below, so both must keep the same order: kClassCount is 2, and
// "classCount" is the third name.
enum DayKey : std::size_t { kSchedules, kIcal, kClassCount, kExamCount, kTaskCount, kIcalCount, kIsHoliday };
}  // namespace day_key
}  // namespace

const json::MemberTable<7>& dayKeys() {
  static const json::MemberTable table(
      {"schedules", "ical", "classCount", "examCount", "taskCount", "icalCount", "isHoliday"});
  return table;
}

void dayInto(PNRScheduleData& d, const DayFields& f, const json::StreamedPart& schedules) {
  using namespace day_key;
  // Entries already taken from the stream are left in place; reading them here would overwrite
  // them.
  if (!schedules.taken()) d.schedule = model::recordList<ScheduleItem>(f[kSchedules]);
  d.ical = model::recordList<ICalData>(f[kIcal]);
  d.classCount = model::int32(f[kClassCount]);
  d.examCount = model::int32(f[kExamCount]);
  d.taskCount = model::int32(f[kTaskCount]);
  d.icalCount = model::int32(f[kIcalCount]);
  d.isHoliday = model::flag(f[kIsHoliday]);
}

}  // namespace record_fields

PNRScheduleData PNRScheduleData::fromJson(const boost::json::value& value) {
  PNRScheduleData d;
  record_fields::dayInto(d, record_fields::dayKeys().read(json::asObject(value)), {});
  return d;
}

}  // namespace plannora
