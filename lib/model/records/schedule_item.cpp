#include "lib/model/records/schedule_item.h"

#include <charconv>
#include <cmath>

#include "lib/model/core/json_fields.h"
#include "lib/model/core/member_fields.h"
#include "lib/model/records/record_fields.h"

namespace plannora {

const ScheduleItem ScheduleItem::empty{};

namespace {

// Occurrences nest their parent definition one level deep; anything far deeper is not a
// shape the backend sends and is refused rather than followed without bound.
constexpr int kMaxUserScheduleDepth = 8;

// A finite decimal number as text ("45", "12.5", " 7 ", "+3", "1e2"); anything else throws
// (also "NaN" and "Infinity", which no progress value can show).
double parseDecimal(std::string_view key, const std::string& raw) {
  std::string s = model::trim(raw);
  std::string_view v = s;
  if (v.size() > 1 && v.front() == '+') v.remove_prefix(1);
  double out = 0;
  auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), out);
  if (v.empty() || ec != std::errc() || end != v.data() + v.size() || !std::isfinite(out)) {
    throw JsonTypeError("key \"" + std::string(key) + "\": \"" + raw.substr(0, 40) + "\" is not a decimal number");
  }
  return out;
}

// The value's text form read as a whole number (optional sign, decimal digits, surrounding
// blanks allowed); anything else, or a number beyond 64 bits, gives nullopt.
std::optional<std::int64_t> wholeNumberFromText(json::Field field) {
  const auto* v = field.value;
  if (!v) return std::nullopt;
  std::string s = model::trim(v->is_string() ? std::string(v->get_string()) : json::textForm(*v));
  std::string_view t = s;
  if (t.size() > 1 && t.front() == '+') t.remove_prefix(1);
  std::int64_t out = 0;
  auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), out);
  if (t.empty() || ec != std::errc() || end != t.data() + t.size()) return std::nullopt;
  return out;
}

int minutesOfDay(const DateTime& t) { return t.hour() * 60 + t.minute(); }

bool timesUsable(const std::optional<DateTime>& start, const std::optional<DateTime>& end) {
  return start && end && minutesOfDay(*end) >= minutesOfDay(*start);
}

std::string withTimeOf(const DateTime& date, const DateTime& time) {
  return DateTime::local(date.year(), date.month(), date.day(), time.hour(), time.minute(), time.second())
      .toIso8601String();
}

GeneralOccurrenceModel occurrenceFor(std::string_view matchingType) {
  if (matchingType == "DAILY" || matchingType == "MONTHLY") {
    return generalOccurrenceList()[1];  // Repeating
  }
  return findOption(generalOccurrenceList(), [&](const auto& o) { return wireString(o.value) == matchingType; },
                    onceOccurrence());
}

// The keys the reader asks for, read in one pass over the entry (see json::MemberTable).
namespace schedule_item_key {
enum ItemKey : std::size_t {
  kPercentage, kEntityType, kType, kDayType, kRotationType, kDays, kUserSubTasks, kUserSchedule, kRotationalData,
  kStartTime, kEndTime, kReoccuranceStart, kReoccuranceEnd, kCompleted, kDueDate, kTaskHasTime, kId, kScheduleId,
  kNotificationTime, kUserId, kSubjectId, kAcademic, kPinned, kMetaData, kSubject, kDueTasks, kCreatedAt, kUpdatedAt,
  kAcademicYearId, kTermId, kMonthDay, kLetteredDay, kLetteredWeek, kIsReoccuring, kRrule, kParentMetadata,
};
}  // namespace schedule_item_key

// A tree entry at this depth of parent definitions.
ScheduleItem readItem(const boost::json::value& value, int depth);

}  // namespace

namespace record_fields {

const json::MemberTable<36>& scheduleItemKeys() {
  static const json::MemberTable table(
      {"percentage", "entity_type", "type", "day_type", "rotation_type", "days", "userSubTasks", "userSchedule",
       "rotational_data", "start_time", "end_time", "reoccurance_start", "reoccurance_end", "completed", "due_date",
       "task_has_time", "id", "schedule_id", "notification_time", "user_id", "subject_id", "academic", "pinned",
       "meta_data", "subject", "dueTasks", "createdAt", "updatedAt", "academic_year_id", "term_id", "month_day",
       "lettered_day", "lettered_week", "is_reoccuring", "rrule", "parent_metadata"});
  return table;
}

void checkScheduleItemDepth(int depth) {
  if (depth > kMaxUserScheduleDepth) throw JsonTypeError("key \"userSchedule\": nested too deeply");
}

void scheduleItemInto(ScheduleItem& item, const ScheduleItemFields& f, const ScheduleItemParts& parts, int depth) {
  using namespace schedule_item_key;
  // 1. Percentage text, kind and the raw occurrence type.
  const std::string percentageText = json::optString(f[kPercentage], "0.0");
  const std::string entityText = model::text(f[kEntityType]);
  item.type = model::text(f[kType]);
  const std::string matchingType = item.type == "WEEKLY_V2" ? std::string("WEEKLY") : item.type;

  // 2. Day kind and rotation kind.
  if (auto dayType = json::optString(f[kDayType])) {
    item.dayType = findOption(newTimeDayTypeList(), [&](const auto& o) { return wireString(o.value) == *dayType; },
                              noneDayType());
  }
  if (auto rotation = json::optString(f[kRotationType])) {
    item.rotationType = rotationScheduleFromWire(*rotation);
  }

  // 3. Occurrence option.
  item.occurrenceModel = occurrenceFor(matchingType);

  // 4. Days: the text kept as the label, the weekday matched (none for rotation letters).
  for (const auto& day : model::stringList(f[kDays])) {
    item.days.push_back({day, dayOfWeekEnumFromString(day)});
  }

  // 5. Nested lists and the parent definition.
  item.subtasks = model::recordList<SubtaskItemModel>(f[kUserSubTasks]);
  // (A part the streaming reader has read is in the item already.)
  if (const auto* parent = f[kUserSchedule].value; !parts.userSchedule.taken() && parent) {
    item.userSchedule = std::make_shared<const ScheduleItem>(readItem(*parent, depth + 1));
  }
  item.rotationalDates = model::recordList<RotationalDate>(f[kRotationalData]);

  // 6. Start and end; tasks may carry them in the repeat keys.
  item.startTime = model::text(f[kStartTime]);
  item.endTime = model::text(f[kEndTime]);
  item.entityType = getScheduleEnumFromString(entityText);
  if (item.entityType == ScheduleItemType::task) {
    if (item.startTime.empty()) item.startTime = model::text(f[kReoccuranceStart]);
    if (item.endTime.empty()) item.endTime = model::text(f[kReoccuranceEnd]);
  }

  // 7. Rotational entries whose times sit in their first slot.
  if (item.startTime.empty() && !item.rotationalDates.empty() && item.rotationalDates.front().startTime) {
    item.startTime = item.rotationalDates.front().startTime->toIso8601String();
  }
  if (item.endTime.empty() && !item.rotationalDates.empty() && item.rotationalDates.front().endTime) {
    item.endTime = item.rotationalDates.front().endTime->toIso8601String();
  }

  // 8. Occurrences of a recurring parent whose own times are unusable take the parent's times
  //    on their own date.
  if (item.userSchedule && item.userSchedule->isReoccuring) {
    const auto s = DateTime::tryParse(item.startTime);
    const auto e = DateTime::tryParse(item.endTime);
    const auto ps = DateTime::tryParse(item.userSchedule->startTime);
    const auto pe = DateTime::tryParse(item.userSchedule->endTime);
    if (!timesUsable(s, e) && timesUsable(ps, pe) && s) {
      item.startTime = withTimeOf(*s, *ps);
      item.endTime = withTimeOf(*s, *pe);
    }
  }

  // 9.-11. Due source, due moment and the overdue flag.
  item.completed = model::flag(f[kCompleted]);
  const std::optional<std::string> ownDueDate = json::optString(f[kDueDate]);
  item.taskHasTime = model::flag(f[kTaskHasTime]);
  // Only an open task can be overdue, so only then is its due moment worked out (reading a
  // date-time in the local zone is the costly part of reading an entry).
  if (item.entityType == ScheduleItemType::task && !item.completed) {
    std::optional<std::string> dueSource;
    if (item.userSchedule && (item.userSchedule->isReoccuring ||
                              item.userSchedule->occurrenceModel.value != GeneralOccurrenceListEnum::once)) {
      dueSource = item.startTime;
    } else if (item.userSchedule && item.userSchedule->dueDate) {
      dueSource = item.userSchedule->dueDate;
    } else if (ownDueDate) {
      dueSource = ownDueDate;
    } else {
      dueSource = item.endTime;
    }
    std::optional<DateTime> due = DateTime::tryParse(*dueSource);
    if (due && !item.taskHasTime) due = DateTime::local(due->year(), due->month(), due->day(), 23, 59, 59);
    item.overDue = due && due->isBefore(DateTime::now());
  }

  // 12. The remaining keys.
  item.id = model::text(f[kId]);
  item.scheduleId = model::text(f[kScheduleId]);
  item.notificationTime = model::text(f[kNotificationTime]);
  item.userId = model::text(f[kUserId]);
  item.subjectId = model::text(f[kSubjectId]);
  item.academic = model::flag(f[kAcademic]);
  item.pinned = model::flag(f[kPinned]);
  if (const auto* meta = f[kMetaData].value; !parts.metaData.taken() && meta) {
    item.metaData = PNRScheduleMetaData::fromJson(*meta);
  }
  if (const auto* subject = f[kSubject].value; !parts.subject.taken() && subject) {
    item.subject = ScheduleSubject::fromJson(*subject);
  }
  item.dueTasks = model::int32(f[kDueTasks]);
  item.reoccuranceEnd = model::text(f[kReoccuranceEnd]);
  item.reoccuranceStart = model::text(f[kReoccuranceStart]);
  item.createdAt = model::text(f[kCreatedAt]);
  item.updatedAt = model::text(f[kUpdatedAt]);
  item.academicYearId = model::text(f[kAcademicYearId]);
  item.termId = model::text(f[kTermId]);
  item.monthDay = wholeNumberFromText(f[kMonthDay]);
  item.letteredDay = json::optString(f[kLetteredDay]);
  item.letteredWeek = json::optString(f[kLetteredWeek]);
  item.isReoccuring = model::flag(f[kIsReoccuring]);
  item.dueDate = ownDueDate;
  item.rrule = json::optString(f[kRrule]);
  if (const auto* parentMeta = f[kParentMetadata].value) item.parentMetadata = ParentUserInfo::fromJson(*parentMeta);
  item.percentage = parseDecimal("percentage", percentageText) / 100.0;
}

}  // namespace record_fields

namespace {

ScheduleItem readItem(const boost::json::value& value, int depth) {
  record_fields::checkScheduleItemDepth(depth);
  ScheduleItem item;
  record_fields::scheduleItemInto(item, record_fields::scheduleItemKeys().read(json::asObject(value)), {}, depth);
  return item;
}

}  // namespace

ScheduleItem ScheduleItem::fromJson(const boost::json::value& json) { return readItem(json, 0); }

ScheduleItem ScheduleItem::copyWith(const Changes& c) const {
  ScheduleItem copy = *this;
  if (c.academicYearId) copy.academicYearId = *c.academicYearId;
  if (c.completed) copy.completed = *c.completed;
  if (c.days) copy.days = *c.days;
  if (c.endTime) copy.endTime = *c.endTime;
  if (c.entityType) copy.entityType = *c.entityType;
  if (c.id) copy.id = *c.id;
  if (c.metaData) copy.metaData = *c.metaData;
  if (c.overDue) copy.overDue = *c.overDue;
  if (c.percentage) copy.percentage = *c.percentage;
  if (c.pinned) copy.pinned = *c.pinned;
  if (c.scheduleId) copy.scheduleId = *c.scheduleId;
  if (c.startTime) copy.startTime = *c.startTime;
  if (c.subject) copy.subject = *c.subject;
  if (c.subjectId) copy.subjectId = *c.subjectId;
  if (c.subtasks) copy.subtasks = *c.subtasks;
  if (c.termId) copy.termId = *c.termId;
  if (c.userSchedule) copy.userSchedule = c.userSchedule;
  return copy;
}

bool ScheduleItem::operator==(const ScheduleItem& o) const {
  const bool sameParent = userSchedule == o.userSchedule ||
                          (userSchedule && o.userSchedule && *userSchedule == *o.userSchedule);
  return id == o.id && scheduleId == o.scheduleId && startTime == o.startTime && endTime == o.endTime &&
         notificationTime == o.notificationTime && completed == o.completed && percentage == o.percentage &&
         userId == o.userId && subjectId == o.subjectId && academic == o.academic && entityType == o.entityType &&
         metaData == o.metaData && subject == o.subject && dueTasks == o.dueTasks && sameParent &&
         academicYearId == o.academicYearId && termId == o.termId && monthDay == o.monthDay &&
         letteredDay == o.letteredDay && letteredWeek == o.letteredWeek && isReoccuring == o.isReoccuring &&
         dueDate == o.dueDate && rrule == o.rrule && type == o.type && parentMetadata == o.parentMetadata;
}

}  // namespace plannora
