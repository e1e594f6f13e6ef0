#include "lib/features/home/services/widget_settings_model.h"

#include "platform/core/json.h"

namespace plannora {
namespace {

const boost::json::object& part(const boost::json::object& document, std::string_view key) {
  static const boost::json::object kEmpty;
  const boost::json::object* found = json::optObject(document, key);
  return found ? *found : kEmpty;
}

}  // namespace

const WidgetSettingsModel WidgetSettingsModel::initial{};

WidgetSettingsModel WidgetSettingsModel::fromJson(const boost::json::value& value) {
  const auto& document = json::asObject(value);
  WidgetSettingsModel s;
  const auto& shared = part(document, "shared");
  s.shared.tintToSubjectColour = json::optBool(shared, "tintToSubjectColour", s.shared.tintToSubjectColour);
  s.shared.timeFormat = json::optString(shared, "timeFormat", s.shared.timeFormat);

  const auto& todo = part(document, "todoList");
  s.todoList.showTasks = json::optString(todo, "showTasks", s.todoList.showTasks);
  s.todoList.overdueOnly = json::optBool(todo, "overdueOnly", s.todoList.overdueOnly);
  s.todoList.includeOverdue = json::optBool(todo, "includeOverdue", s.todoList.includeOverdue);
  s.todoList.includeExamRevision = json::optBool(todo, "includeExamRevision", s.todoList.includeExamRevision);
  s.todoList.includeCompleted = json::optBool(todo, "includeCompleted", s.todoList.includeCompleted);
  s.todoList.sortBy = json::optString(todo, "sortBy", s.todoList.sortBy);

  const auto& glance = part(document, "todayGlance");
  auto& g = s.todayGlance;
  g.includeClasses = json::optBool(glance, "includeClasses", g.includeClasses);
  g.includeActivities = json::optBool(glance, "includeActivities", g.includeActivities);
  g.includeTasksDueToday = json::optBool(glance, "includeTasksDueToday", g.includeTasksDueToday);
  g.includeExams = json::optBool(glance, "includeExams", g.includeExams);
  g.showRoom = json::optBool(glance, "showRoom", g.showRoom);
  g.showHandInsPerClass = json::optBool(glance, "showHandInsPerClass", g.showHandInsPerClass);
  g.hidePastEvents = json::optBool(glance, "hidePastEvents", g.hidePastEvents);
  g.afterLastClass = json::optString(glance, "afterLastClass", g.afterLastClass);
  return s;
}

WidgetSettingsModel loadWidgetSettings(const std::optional<std::string>& storedText) {
  if (!storedText || storedText->empty()) return WidgetSettingsModel::initial;
  try {
    boost::json::value document = json::decode(*storedText);
    if (!document.is_object()) return WidgetSettingsModel::initial;
    return WidgetSettingsModel::fromJson(document);
  } catch (const std::exception&) {
    return WidgetSettingsModel::initial;
  }
}

}  // namespace plannora
