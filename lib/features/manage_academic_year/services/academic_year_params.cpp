#include "lib/features/manage_academic_year/services/academic_year_params.h"

namespace plannora {

std::string midnightIso(const std::optional<DateTime>& value) {
  const DateTime day = value.value_or(DateTime::now()).toLocal();
  return DateTime::local(day.year(), day.month(), day.day()).toIso8601String();
}

boost::json::object CreateAcademicYearParams::toJson() const {
  boost::json::object json;
  json["start_date"] = startDate;
  json["end_date"] = endDate;
  if (!rotationSchedule.empty()) json["rotation_schedule"] = rotationSchedule;
  json["no_of_weeks"] = noOfWeeks;
  json["number_of_days"] = numberOfDays;
  if (!startWeek.empty()) json["start_week"] = startWeek;
  if (!days.empty()) {
    boost::json::array list;
    for (const auto& day : days) list.emplace_back(day);
    json["days"] = std::move(list);
  }
  if (!startDay.empty()) json["start_day"] = startDay;
  return json;
}

boost::json::object CreateTermParams::toJson() const {
  return {{"start_date", startDate}, {"end_date", endDate}, {"name", name}};
}

}  // namespace plannora
