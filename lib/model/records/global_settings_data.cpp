/*
 * Reads the settings record and its response envelope, writes them back to JSON and applies
 * partial edits. fromJson takes plain texts and numbers and resolves them to entries of the option
 * lists, so labels come from those lists and not from the input. toJson writes most settings as an
 * object with "label" and "value", which is a different shape from the one fromJson reads.
 * copyWith edits a copy, so the record it is called on stays unchanged.
 */
#include "lib/model/records/global_settings_data.h"

#include "lib/model/core/json_fields.h"

namespace plannora {

const GlobalSettingsData GlobalSettingsData::empty = GlobalSettingsData::makeEmpty();
const SettingsScreenResponseModel SettingsScreenResponseModel::empty{};

namespace {

// Returns the first option whose wire string equals the text exactly, or the fallback. Unknown
// text is therefore not an error: an unknown "dark_mode" gives unsetDarkMode().
template <class Option>
Option matchWire(const std::vector<Option>& list, std::string_view text, Option fallback) {
  return findOption(list, [&](const auto& o) { return wireString(o.value) == text; }, std::move(fallback));
}

// Has three outcomes: a missing, null or non-text value throws, a text that is not a date-time
// gives nullopt, and a readable one is converted to local time.
std::optional<DateTime> requiredDefaultTime(const boost::json::object& obj) {
  const auto* v = obj.if_contains("default_time");
  if (!v || !v->is_string()) {
    throw JsonTypeError("key \"default_time\": a date-time text is required, found " +
                        std::string(v ? json::kindName(*v) : "nothing"));
  }
  auto parsed = DateTime::tryParse(v->get_string());
  if (!parsed) return std::nullopt;
  return parsed->toLocal();
}

template <class V>
boost::json::object option(std::string_view label, V value) {
  json::ObjectWriter w(json::KeyPolicy::NullWhenAbsent);
  w.put("label", label).put("value", value);
  return w.take();
}

// Keeps the order of the days and repeats a day that is listed twice.
boost::json::array dayOptions(const std::vector<DayOfWeekModel>& days) {
  boost::json::array out;
  for (const auto& d : days) out.emplace_back(option(d.label, wireString(d.value)));
  return out;
}

}  // namespace

GlobalSettingsData GlobalSettingsData::fromJson(const boost::json::value& value) {
  const auto& obj = json::asObject(value);
  GlobalSettingsData s;
  s.firstDay = matchWire(firstDayOfWeekList(), model::text(obj, "first_day"), noneDayOfWeek());
  s.defaultTime = requiredDefaultTime(obj);
  // A missing number leaves the member's default, while a number outside the list replaces it with
  // the unmatched option: 47 gives an empty label and -1. The counts of days and weeks below also
  // keep their defaults when missing.
  if (auto minutes = json::optInt(obj, "duration")) s.duration = durationFromMinutes(*minutes);
  s.rotationSchedule = rotationScheduleFromWire(model::text(obj, "rotation_schedule"));
  if (auto n = json::optInt(obj, "days_to_display")) s.daysToDisplay = numberOfDaysFromValue(*n);
  s.startWeek = rotationWeekFromValue(model::text(obj, "start_week"));
  if (auto n = json::optInt(obj, "no_of_weeks")) s.noOfWeeks = numberOfDaysFromValue(*n);
  s.darkMode = matchWire(darkModeList(), model::text(obj, "dark_mode"), unsetDarkMode());
  if (auto n = json::optInt(obj, "number_of_days")) s.numberOfDays = numberOfDaysFromValue(*n);
  s.startDay = rotationDayFromValue(model::text(obj, "start_day"));
  // Adds one entry for each text, so the order and duplicates of the input carry over.
  for (const auto& day : model::stringList(obj, "days")) s.days.push_back(dayOfWeekFromWire(day));
  // Expects the English country name, in either case, not a region code; an unknown name gives the
  // empty country.
  s.country = findCountry(model::text(obj, "country"));
  s.dateFormat = matchWire(dateFormatList(), model::text(obj, "date_format"), noneDateFormat());
  const std::string timeFormat = model::text(obj, "time_format");
  // The time format is matched by its identifier name, unlike the date format above, which goes by
  // wire string. Passing it to matchWire would compare it with the pattern instead.
  s.timeFormat = findOption(timeFormatList(), [&](const auto& o) { return identifierName(o.value) == timeFormat; },
                            noneTimeFormat());
  s.academicIntervalName = model::text(obj, "academic_interval_name");
  // The two wording settings fall back to real words, "Classes" and "Holiday", where the other
  // matched options fall back to their none or unset option.
  s.taughtSessionName = matchWire(taughtSessionsList(), model::text(obj, "taught_session_name"), defaultTaughtSessions());
  s.daysOffName = matchWire(daysOffList(), model::text(obj, "days_off_name"), defaultDaysOff());
  s.fixCalendars = model::flag(obj, "fix_calendars");
  s.taskConfetti = model::flag(obj, "task_confetti");
  s.hideDashboardTasks = model::flag(obj, "hide_dashboard_tasks");
  // The member and its JSON key have different names; toJson uses the same key.
  s.bumpHoliday = model::flag(obj, "bump_day_rotation");
  return s;
}

boost::json::object GlobalSettingsData::toJson() const {
  json::ObjectWriter w(json::KeyPolicy::NullWhenAbsent);
  json::ObjectWriter countryWriter(json::KeyPolicy::NullWhenAbsent);
  // The country's value is left out because countryList() fills it with the name again.
  countryWriter.put("key", country.key).put("name", country.name);
  // Options backed by an enum write its wire string, and numeric ones write the number: a 45
  // minute class becomes {"label":"45 minutes","value":45}, and an unmatched one has an empty
  // label and -1.
  w.put("first_day", option(firstDay.label, wireString(firstDay.value)))
      .put("default_time", defaultTime ? std::optional<std::string>(defaultTime->toIso8601String()) : std::nullopt)
      .put("duration", option(duration.label, duration.minutes))
      .put("rotation_schedule", option(rotationSchedule.label, wireString(rotationSchedule.value)))
      .put("no_of_weeks", option(noOfWeeks.label, noOfWeeks.value))
      .put("start_week", option(startWeek.label, startWeek.value))
      .put("days_to_display", option(daysToDisplay.label, daysToDisplay.value))
      .put("dark_mode", option(darkMode.label, wireString(darkMode.value)))
      .put("country", countryWriter.take())
      .put("date_format", option(dateFormat.label, wireString(dateFormat.value)))
      .put("time_format", option(timeFormat.label, wireString(timeFormat.value)))
      .put("academic_interval_name", academicIntervalName)
      .put("taught_session_name", option(taughtSessionName.label, wireString(taughtSessionName.value)))
      .put("days_off_name", option(daysOffName.label, wireString(daysOffName.value)))
      .put("number_of_days", option(numberOfDays.label, numberOfDays.value))
      .put("start_day", option(startDay.label, startDay.value))
      .put("days", dayOptions(days))
      .put("task_confetti", taskConfetti)
      .put("hide_dashboard_tasks", hideDashboardTasks)
      .put("bump_day_rotation", bumpHoliday);
  return w.take();
}

// A change counts when it is present, whatever it holds, so a present false switches a flag off
// and a present empty text clears the interval name. The days are replaced as a whole list, not
// merged. A new setting needs a line here, or its change is silently dropped.
GlobalSettingsData GlobalSettingsData::copyWith(const Changes& c) const {
  GlobalSettingsData s = *this;
  if (c.firstDay) s.firstDay = *c.firstDay;
  if (c.defaultTime) s.defaultTime = *c.defaultTime;
  if (c.duration) s.duration = *c.duration;
  if (c.rotationSchedule) s.rotationSchedule = *c.rotationSchedule;
  if (c.daysToDisplay) s.daysToDisplay = *c.daysToDisplay;
  if (c.startWeek) s.startWeek = *c.startWeek;
  if (c.noOfWeeks) s.noOfWeeks = *c.noOfWeeks;
  // The change is called themeModel but sets darkMode.
  if (c.themeModel) s.darkMode = *c.themeModel;
  if (c.numberOfDays) s.numberOfDays = *c.numberOfDays;
  if (c.startDay) s.startDay = *c.startDay;
  if (c.days) s.days = *c.days;
  if (c.country) s.country = *c.country;
  if (c.dateFormat) s.dateFormat = *c.dateFormat;
  if (c.timeFormat) s.timeFormat = *c.timeFormat;
  if (c.academicIntervalName) s.academicIntervalName = *c.academicIntervalName;
  if (c.taughtSessionName) s.taughtSessionName = *c.taughtSessionName;
  if (c.daysOffName) s.daysOffName = *c.daysOffName;
  if (c.fixCalendars) s.fixCalendars = *c.fixCalendars;
  if (c.taskConfetti) s.taskConfetti = *c.taskConfetti;
  if (c.hideDashboardTasks) s.hideDashboardTasks = *c.hideDashboardTasks;
  if (c.bumpHoliday) s.bumpHoliday = *c.bumpHoliday;
  return s;
}

SettingsScreenResponseModel SettingsScreenResponseModel::fromJson(const boost::json::value& value) {
  const auto& obj = json::asObject(value);
  SettingsScreenResponseModel r;
  r.success = model::flag(obj, "success");
  r.path = model::text(obj, "path");
  r.statusCode = model::int32(obj, "statusCode", -1);
  // Without "data" the settings keep their defaults and the "default_time" requirement does not
  // apply. With it, a missing "default_time" throws and fails the whole response.
  if (const auto* data = json::optObject(obj, "data")) r.data = GlobalSettingsData::fromJson(*data);
  return r;
}

boost::json::object SettingsScreenResponseModel::toJson() const {
  json::ObjectWriter w(json::KeyPolicy::NullWhenAbsent);
  // The settings are written even when the response was read without "data", so the output then
  // has a "data" object made of defaults.
  w.put("success", success).put("path", path).put("statusCode", statusCode).put("data", data.toJson());
  return w.take();
}

}  // namespace plannora
