/*
 * Reads academic years, their terms and the response envelopes from JSON, and derives dates and
 * display text from them. Years and terms go through one recursive reader, readYear, which
 * fromJson starts at depth 0. Dates are kept as the server's text and parsed afresh on each call
 * that needs them, so a bad date does not fail the read but shows up later as an empty optional.
 */
#include "lib/model/records/academic_year_model.h"

#include "lib/model/core/json_fields.h"
#include "lib/model/rules/date_formatter_util.h"
#include "lib/model/rules/date_time_extensions.h"

namespace plannora {

const AcademicYearModel AcademicYearModel::empty{};

namespace {

// The year itself is depth 0, so eight levels of terms below it are accepted and a ninth throws.
constexpr int kMaxTermDepth = 8;

AcademicYearModel readYear(const boost::json::value& value, int depth) {
  // Checked before anything is read, so hostile or broken nesting cannot recurse without limit.
  if (depth > kMaxTermDepth) throw JsonTypeError("key \"academicTerm\": nested too deeply");
  const auto& obj = json::asObject(value);
  AcademicYearModel y;
  y.rotationSchedule = rotationScheduleFromWire(model::text(obj, "rotation_schedule"));
  // Without the key the member keeps its empty default. Weeks and days share one converter, which
  // does not keep every number: the tests expect 4 to stay 4 and 6 to become the empty value.
  if (auto n = json::optInt(obj, "no_of_weeks")) y.noOfWeeks = numberOfDaysFromValue(*n);
  y.startWeek = rotationWeekFromValue(model::text(obj, "start_week"));
  if (auto n = json::optInt(obj, "number_of_days")) y.numberOfDays = numberOfDaysFromValue(*n);
  y.startDay = rotationDayFromValue(model::text(obj, "start_day"));
  for (const auto& day : model::stringList(obj, "days")) y.days.push_back(dayOfWeekFromWire(day));
  y.id = model::text(obj, "id");
  if (const auto* terms = json::optList(obj, "academicTerm")) {
    for (const auto& term : *terms) y.terms.push_back(readYear(term, depth + 1));
  }
  y.endDate = model::text(obj, "end_date");
  y.startDate = model::text(obj, "start_date");
  y.title = model::text(obj, "name");
  return y;
}

std::optional<DateTime> localDate(const std::string& text) {
  auto parsed = tryParse(text);
  if (!parsed) return std::nullopt;
  // The shift to local time can change the year: a text parsed as UTC 2024-12-31 23:30 gives the
  // year 2025 in a zone one hour ahead.
  return parsed->toLocal();
}

}  // namespace

AcademicYearModel AcademicYearModel::fromJson(const boost::json::value& value) { return readYear(value, 0); }

// An unset change keeps the old value. A terms list that is set but empty does replace the old one
// and clears the terms.
AcademicYearModel AcademicYearModel::copyWith(const Changes& c) const {
  AcademicYearModel copy = *this;
  if (c.id) copy.id = *c.id;
  if (c.terms) copy.terms = *c.terms;
  return copy;
}

std::optional<DateTime> AcademicYearModel::parsedStartYear() const { return localDate(startDate); }
std::optional<DateTime> AcademicYearModel::parsedEndYear() const { return localDate(endDate); }

std::optional<std::string> AcademicYearModel::startYear() const {
  auto t = parsedStartYear();
  if (!t) return std::nullopt;
  return std::to_string(t->year());
}

std::optional<std::string> AcademicYearModel::endYear() const {
  auto t = parsedEndYear();
  if (!t) return std::nullopt;
  return std::to_string(t->year());
}

std::string AcademicYearModel::displayValue() const {
  if (!title.empty()) return title;
  return DateFormatterUtil::userPreferDateFormat(parsedStartYear()) + " - " +
         DateFormatterUtil::userPreferDateFormat(parsedEndYear());
}

TermModel TermModel::fromAccYearModel(const AcademicYearModel& term, const AcademicYearModel& year) {
  TermModel t;
  // Assigns only the base part, which copies every year field, nested terms included.
  // academicYearId lies outside it and is set next, from the year's id rather than the term's.
  static_cast<AcademicYearModel&>(t) = term;
  t.academicYearId = year.id;
  return t;
}

AcademicYearResponseModel AcademicYearResponseModel::fromJson(const boost::json::value& value) {
  const auto& obj = json::asObject(value);
  AcademicYearResponseModel r{model::flag(obj, "success"), model::text(obj, "message"), {}};
  // Without "data" the model stays at its defaults, equal to AcademicYearModel::empty.
  if (const auto* data = json::optObject(obj, "data")) r.data = AcademicYearModel::fromJson(*data);
  return r;
}

AcademicYearListingResponseModel AcademicYearListingResponseModel::fromJson(const boost::json::value& value) {
  const auto& obj = json::asObject(value);
  return {model::flag(obj, "success"), model::text(obj, "message"),
          model::recordList<AcademicYearModel>(obj, "data")};
}

}  // namespace plannora
