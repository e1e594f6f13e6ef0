#include "lib/model/records/pnr_schedule_data.h"

#include "lib/model/core/json_fields.h"

namespace plannora {

const PNRScheduleData PNRScheduleData::empty{};

PNRScheduleData PNRScheduleData::fromJson(const boost::json::value& value) {
  const auto& obj = json::asObject(value);
  PNRScheduleData d;
  d.schedule = model::recordList<ScheduleItem>(obj, "schedules");
  d.ical = model::recordList<ICalData>(obj, "ical");
  d.classCount = model::int32(obj, "classCount");
  d.examCount = model::int32(obj, "examCount");
  d.taskCount = model::int32(obj, "taskCount");
  d.icalCount = model::int32(obj, "icalCount");
  d.isHoliday = model::flag(obj, "isHoliday");
  return d;
}

}  // namespace plannora
