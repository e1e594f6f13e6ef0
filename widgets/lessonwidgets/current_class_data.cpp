/*
 * Converts the class schedule, its settings and the widget entry to JSON, reads the first two
 * back, and loads them from the app group store. Decoding is strict: a missing or mistyped
 * required key throws DocumentError. The load functions catch that and fall back to defaults, or
 * to nothing for the next day, so bad stored text does not reach their callers as an exception.
 * Classes and snapshots leave out absent optional keys, while an entry writes them as null.
 */
#include "widgets/lessonwidgets/current_class_data.h"

#include "widgets/common/strict_json.h"
#include "widgets/common/widget_time.h"

namespace plannora::widgets {
namespace {

boost::json::value orNull(const std::optional<std::string>& s) {
  return s ? boost::json::value(*s) : boost::json::value(nullptr);
}

// Text that is absent and text that decode rejects give the same result, nullopt. Only
// DocumentError is caught; any other exception passes through to the caller.
template <class T>
std::optional<T> readOptional(std::optional<std::string> text, T (*decode)(std::string_view)) {
  if (!text) return std::nullopt;
  try {
    return decode(*text);
  } catch (const DocumentError&) {
    return std::nullopt;
  }
}

}  // namespace

CurrentClassItem CurrentClassItem::fromJson(const boost::json::value& json) {
  const auto& o = asObject(json, "a class");
  return {.id = requireString(o, "id"),
          .subjectName = requireString(o, "subjectName"),
          .subjectColorHex = requireString(o, "subjectColorHex"),
          .room = requireString(o, "room"),
          .teacher = requireString(o, "teacher"),
          .isExam = requireBool(o, "isExam"),
          .startTime = requireString(o, "startTime"),
          .endTime = requireString(o, "endTime"),
          .handInTitle = optionalString(o, "handInTitle"),
          .handInOverdue = requireBool(o, "handInOverdue")};
}

// An absent title leaves its key out instead of writing null. The overdue flag is added after it,
// which keeps the keys in the order of the fields, since the object preserves insertion order.
boost::json::object CurrentClassItem::toJson() const {
  boost::json::object o{{"id", id},         {"subjectName", subjectName}, {"subjectColorHex", subjectColorHex},
                        {"room", room},     {"teacher", teacher},         {"isExam", isExam},
                        {"startTime", startTime}, {"endTime", endTime}};
  if (handInTitle) o["handInTitle"] = *handInTitle;
  o["handInOverdue"] = handInOverdue;
  return o;
}

// The times stay as text and are parsed on each call, so an unreadable time does not make fromJson
// fail; callers must be ready for nullopt instead.
std::optional<DateTime> CurrentClassItem::start() const { return parseWidgetDateTime(startTime); }
std::optional<DateTime> CurrentClassItem::end() const { return parseWidgetDateTime(endTime); }

CurrentClassSnapshot CurrentClassSnapshot::fromJson(const boost::json::value& json) {
  const auto& o = asObject(json, "the day");
  CurrentClassSnapshot s;
  // One bad class throws out of the loop and fails the whole snapshot, so a day is not returned
  // with some of its classes silently missing.
  for (const auto& item : requireArray(o, "items")) s.items.push_back(CurrentClassItem::fromJson(item));
  s.isHoliday = requireBool(o, "isHoliday");
  s.isWeekend = requireBool(o, "isWeekend");
  s.generatedAt = requireString(o, "generatedAt");
  s.upcomingExamNote = optionalString(o, "upcomingExamNote");
  // The key may be absent, but when an object is there it must be a complete class, or the whole
  // snapshot is rejected.
  if (const auto* first = optionalObject(o, "nextDayFirst")) s.nextDayFirst = CurrentClassItem::fromJson(*first);
  s.timePattern = optionalString(o, "timePattern");
  s.day = optionalString(o, "day");
  return s;
}

// The four optional keys are written only when set, and fromJson reads their absence back as
// unset.
boost::json::object CurrentClassSnapshot::toJson() const {
  boost::json::array list;
  for (const auto& item : items) list.push_back(item.toJson());
  boost::json::object o{{"items", std::move(list)}, {"isHoliday", isHoliday}, {"isWeekend", isWeekend},
                        {"generatedAt", generatedAt}};
  if (upcomingExamNote) o["upcomingExamNote"] = *upcomingExamNote;
  if (nextDayFirst) o["nextDayFirst"] = nextDayFirst->toJson();
  if (timePattern) o["timePattern"] = *timePattern;
  if (day) o["day"] = *day;
  return o;
}

// There are no defaults per key: if one is missing, loadCurrentClassSettings returns default
// settings throughout, not a mix of stored and default values.
CurrentClassSettings CurrentClassSettings::fromJson(const boost::json::value& json) {
  const auto& o = asObject(json, "the settings");
  return {.showRoom = requireBool(o, "showRoom"),
          .showTeacher = requireBool(o, "showTeacher"),
          .showUpNext = requireBool(o, "showUpNext"),
          .showHandInReminder = requireBool(o, "showHandInReminder"),
          .showRestOfToday = requireBool(o, "showRestOfToday"),
          .headerLabel = requireString(o, "headerLabel"),
          .whenNoClass = requireString(o, "whenNoClass"),
          .smallWidgetTapOpens = requireString(o, "smallWidgetTapOpens"),
          .nowZoneTapOpens = requireString(o, "nowZoneTapOpens")};
}

// The keys must match fromJson exactly, because a key dropped or renamed on one side makes the
// stored settings unreadable as a whole.
boost::json::object CurrentClassSettings::toJson() const {
  return {{"showRoom", showRoom},
          {"showTeacher", showTeacher},
          {"showUpNext", showUpNext},
          {"showHandInReminder", showHandInReminder},
          {"showRestOfToday", showRestOfToday},
          {"headerLabel", headerLabel},
          {"whenNoClass", whenNoClass},
          {"smallWidgetTapOpens", smallWidgetTapOpens},
          {"nowZoneTapOpens", nowZoneTapOpens}};
}

std::string_view phaseName(CurrentClassPhase phase) {
  switch (phase) {
    case CurrentClassPhase::inClass: return "inClass";
    case CurrentClassPhase::between: return "between";
    case CurrentClassPhase::free: return "free";
    case CurrentClassPhase::before: return "before";
    case CurrentClassPhase::none: return "none";
    case CurrentClassPhase::holiday: return "holiday";
    case CurrentClassPhase::weekend: return "weekend";
  }
  // Reached only when phase holds a value that no case names. The switch has no default, so
  // compilers can warn when an enumerator is added without a name here.
  return "none";
}

// The date is converted to local time first, so its text depends on the machine's time zone.
// Absent values are written as null, which keeps the set of keys the same for every entry.
boost::json::object CurrentClassEntry::toJson() const {
  boost::json::array rest;
  for (const auto& item : restOfToday) rest.push_back(item.toJson());
  return {{"date", date.toLocal().toIso8601String()},
          {"phase", phaseName(phase)},
          {"current", current ? boost::json::value(current->toJson()) : boost::json::value(nullptr)},
          {"next", next ? boost::json::value(next->toJson()) : boost::json::value(nullptr)},
          {"restOfToday", std::move(rest)},
          {"settings", settings.toJson()},
          {"periodIndex", periodIndex ? boost::json::value(*periodIndex) : boost::json::value(nullptr)},
          {"upcomingExamNote", orNull(upcomingExamNote)},
          {"nextDayFirst", nextDayFirst ? boost::json::value(nextDayFirst->toJson()) : boost::json::value(nullptr)},
          {"timePattern", timePattern}};
}

CurrentClassSnapshot decodeCurrentClassSnapshot(std::string_view text) {
  return CurrentClassSnapshot::fromJson(parseDocument(text));
}

CurrentClassSettings decodeCurrentClassSettings(std::string_view text) {
  return CurrentClassSettings::fromJson(parseDocument(text));
}

// A missing schedule and a malformed one both come back as a default snapshot, so callers cannot
// tell them apart.
CurrentClassSnapshot loadCurrentClassSnapshot(const AppGroupReader& store) {
  return readOptional(store.string("_currentClassScheduleJson"), decodeCurrentClassSnapshot)
      .value_or(CurrentClassSnapshot{});
}

// No default stands in here, because the pair needs the date its day begins on. A snapshot that
// decodes well but whose day gives no start is dropped too.
std::optional<std::pair<CurrentClassSnapshot, DateTime>> loadCurrentClassNextDay(const AppGroupReader& store) {
  auto snapshot = readOptional(store.string("_currentClassScheduleNextDayJson"), decodeCurrentClassSnapshot);
  if (!snapshot) return std::nullopt;
  auto start = snapshotDayStart(snapshot->day);
  if (!start) return std::nullopt;
  // The start has already been worked out from snapshot->day, so the snapshot can be moved from at
  // this point but not earlier.
  return std::pair{std::move(*snapshot), *start};
}

CurrentClassSettings loadCurrentClassSettings(const AppGroupReader& store) {
  return readOptional(store.string("_currentClassSettingsJson"), decodeCurrentClassSettings)
      .value_or(CurrentClassSettings{});
}

// An empty pattern counts as absent, so callers get the default in both cases.
std::string timePatternOf(const CurrentClassSnapshot& snapshot) {
  if (snapshot.timePattern && !snapshot.timePattern->empty()) return *snapshot.timePattern;
  return std::string(kDefaultTimePattern);
}

}  // namespace plannora::widgets
