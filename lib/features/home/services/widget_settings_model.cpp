/*
 * Converts the widget settings between their stored JSON text and plain structs.
 * loadWidgetSettings decodes the text and passes it to WidgetSettingsModel::fromJson, which splits
 * it into four parts and lets each part's own fromJson read its keys. Each reader starts from a
 * default-constructed struct and uses its values as fallbacks, so the defaults live in the header
 * alone. Readers throw on a value of the wrong kind, and loadWidgetSettings is the one place that
 * turns this into the default settings. The toJson methods write the same keys back, so a new
 * field has to be added to both directions.
 */
#include "lib/features/home/services/widget_settings_model.h"

#include "platform/core/json.h"

namespace plannora {
namespace {

// A part's object: a missing or null part is an empty object; any other kind fails the read.
const boost::json::object& part(const boost::json::object& document, std::string_view key) {
  // Static because the function returns a reference; a local object would be gone by the time the
  // caller read it. When the part is found, the reference points into the document, which must
  // stay alive.
  static const boost::json::object kEmpty;
  const boost::json::object* found = json::optObject(document, key);
  return found ? *found : kEmpty;
}

// Maps older or absent labels to current ones: "start_end_time" becomes "time_range", while a
// value such as "subject_only" passes through unchanged, as does an unknown one.
std::string migrateHeaderLabel(std::optional<std::string> label) {
  if (!label || label->empty()) return "period_number";
  if (*label == "start_end_time") return "time_range";
  return *label;
}

}  // namespace

// Takes every value from the member initializers in the header. Static initializers in other
// source files cannot rely on it being constructed yet.
const WidgetSettingsModel WidgetSettingsModel::initial{};

// Fills a local copy and returns it only at the end, so a throw part-way leaves no half-read
// settings behind.
SharedWidgetSettingsModel SharedWidgetSettingsModel::fromJson(const boost::json::value& value) {
  const auto& o = json::asObject(value);
  SharedWidgetSettingsModel s;
  // The current member value is passed as the fallback, which at this point is still the default
  // from the header.
  s.appearance = json::optString(o, "appearance", s.appearance);
  s.tintToSubjectColour = json::optBool(o, "tintToSubjectColour", s.tintToSubjectColour);
  s.liveActivityDuringClass = json::optBool(o, "liveActivityDuringClass", s.liveActivityDuringClass);
  s.timeFormat = json::optString(o, "timeFormat", s.timeFormat);
  s.hideDetailsOnLockScreen = json::optBool(o, "hideDetailsOnLockScreen", s.hideDetailsOnLockScreen);
  return s;
}

// Writes each field even when it equals its default. A key missing here would be lost on saving
// and read back as its default.
boost::json::object SharedWidgetSettingsModel::toJson() const {
  return {{"appearance", appearance},
          {"tintToSubjectColour", tintToSubjectColour},
          {"liveActivityDuringClass", liveActivityDuringClass},
          {"timeFormat", timeFormat},
          {"hideDetailsOnLockScreen", hideDetailsOnLockScreen}};
}

CurrentClassWidgetModel CurrentClassWidgetModel::fromJson(const boost::json::value& value) {
  const auto& o = json::asObject(value);
  CurrentClassWidgetModel c;
  c.size = json::optString(o, "size", c.size);
  c.showRoom = json::optBool(o, "showRoom", c.showRoom);
  c.showTeacher = json::optBool(o, "showTeacher", c.showTeacher);
  c.showUpNext = json::optBool(o, "showUpNext", c.showUpNext);
  c.showHandInReminder = json::optBool(o, "showHandInReminder", c.showHandInReminder);
  c.showRestOfToday = json::optBool(o, "showRestOfToday", c.showRestOfToday);
  // Read without a fallback so that the migration can see that the label is absent. The
  // "period_number" it then returns has to match the header's default, or an empty part would no
  // longer equal a default-constructed one.
  c.headerLabel = migrateHeaderLabel(json::optString(o, "headerLabel"));
  c.whenNoClass = json::optString(o, "whenNoClass", c.whenNoClass);
  c.smallWidgetTapOpens = json::optString(o, "smallWidgetTapOpens", c.smallWidgetTapOpens);
  c.nowZoneTapOpens = json::optString(o, "nowZoneTapOpens", c.nowZoneTapOpens);
  return c;
}

// headerLabel is written in its migrated form, so reading and saving a document replaces the old
// spelling.
boost::json::object CurrentClassWidgetModel::toJson() const {
  return {{"size", size},
          {"showRoom", showRoom},
          {"showTeacher", showTeacher},
          {"showUpNext", showUpNext},
          {"showHandInReminder", showHandInReminder},
          {"showRestOfToday", showRestOfToday},
          {"headerLabel", headerLabel},
          {"whenNoClass", whenNoClass},
          {"smallWidgetTapOpens", smallWidgetTapOpens},
          {"nowZoneTapOpens", nowZoneTapOpens}};
}

TodoListWidgetModel TodoListWidgetModel::fromJson(const boost::json::value& value) {
  const auto& o = json::asObject(value);
  TodoListWidgetModel t;
  t.size = json::optString(o, "size", t.size);
  t.showTasks = json::optString(o, "showTasks", t.showTasks);
  t.overdueOnly = json::optBool(o, "overdueOnly", t.overdueOnly);
  t.includeOverdue = json::optBool(o, "includeOverdue", t.includeOverdue);
  t.includeExamRevision = json::optBool(o, "includeExamRevision", t.includeExamRevision);
  t.includeCompleted = json::optBool(o, "includeCompleted", t.includeCompleted);
  t.sortBy = json::optString(o, "sortBy", t.sortBy);
  t.completeFromWidget = json::optBool(o, "completeFromWidget", t.completeFromWidget);
  t.showDueCount = json::optBool(o, "showDueCount", t.showDueCount);
  return t;
}

// The key names must match those in fromJson exactly: a misspelt key raises no error there, it
// just reads as the default.
boost::json::object TodoListWidgetModel::toJson() const {
  return {{"size", size},
          {"showTasks", showTasks},
          {"overdueOnly", overdueOnly},
          {"includeOverdue", includeOverdue},
          {"includeExamRevision", includeExamRevision},
          {"includeCompleted", includeCompleted},
          {"sortBy", sortBy},
          {"completeFromWidget", completeFromWidget},
          {"showDueCount", showDueCount}};
}

// A part may be partial: {"showRoom":false} turns off the room and leaves hidePastEvents and the
// rest at their defaults.
TodayGlanceWidgetModel TodayGlanceWidgetModel::fromJson(const boost::json::value& value) {
  const auto& o = json::asObject(value);
  TodayGlanceWidgetModel g;
  g.size = json::optString(o, "size", g.size);
  g.includeClasses = json::optBool(o, "includeClasses", g.includeClasses);
  g.includeActivities = json::optBool(o, "includeActivities", g.includeActivities);
  g.includeTasksDueToday = json::optBool(o, "includeTasksDueToday", g.includeTasksDueToday);
  g.includeExams = json::optBool(o, "includeExams", g.includeExams);
  g.mediumLayout = json::optString(o, "mediumLayout", g.mediumLayout);
  g.showRoom = json::optBool(o, "showRoom", g.showRoom);
  g.showHandInsPerClass = json::optBool(o, "showHandInsPerClass", g.showHandInsPerClass);
  g.hidePastEvents = json::optBool(o, "hidePastEvents", g.hidePastEvents);
  g.afterLastClass = json::optString(o, "afterLastClass", g.afterLastClass);
  g.showDoneForToday = json::optBool(o, "showDoneForToday", g.showDoneForToday);
  return g;
}

// Key order follows the field order in the header and affects only the written text; reading looks
// keys up by name.
boost::json::object TodayGlanceWidgetModel::toJson() const {
  return {{"size", size},
          {"includeClasses", includeClasses},
          {"includeActivities", includeActivities},
          {"includeTasksDueToday", includeTasksDueToday},
          {"includeExams", includeExams},
          {"mediumLayout", mediumLayout},
          {"showRoom", showRoom},
          {"showHandInsPerClass", showHandInsPerClass},
          {"hidePastEvents", hidePastEvents},
          {"afterLastClass", afterLastClass},
          {"showDoneForToday", showDoneForToday}};
}

// Each part is converted to a temporary JSON value that lasts until its fromJson returns, which is
// enough because the structs hold their own strings. An error in one part fails the whole read.
WidgetSettingsModel WidgetSettingsModel::fromJson(const boost::json::value& value) {
  const auto& document = json::asObject(value);
  return {.shared = SharedWidgetSettingsModel::fromJson(part(document, "shared")),
          .currentClass = CurrentClassWidgetModel::fromJson(part(document, "currentClass")),
          .todoList = TodoListWidgetModel::fromJson(part(document, "todoList")),
          .todayGlance = TodayGlanceWidgetModel::fromJson(part(document, "todayGlance"))};
}

// All four parts are written in full, so once settings are saved, a later change to a default in
// the header does not alter them.
boost::json::object WidgetSettingsModel::toJson() const {
  return {{"shared", shared.toJson()},
          {"currentClass", currentClass.toJson()},
          {"todoList", todoList.toJson()},
          {"todayGlance", todayGlance.toJson()}};
}

WidgetSettingsModel loadWidgetSettings(const std::optional<std::string>& storedText) {
  // Nothing saved yet is an ordinary state, so it is answered before the parser is involved.
  if (!storedText || storedText->empty()) return WidgetSettingsModel::initial;
  // Covers both the decoding and the reading of fields, so malformed text and a wrong value kind
  // end the same way.
  try {
    boost::json::value document = json::decode(*storedText);
    if (!document.is_object()) return WidgetSettingsModel::initial;
    return WidgetSettingsModel::fromJson(document);
  } catch (const std::exception&) {
    return WidgetSettingsModel::initial;
  }
}

}  // namespace plannora
