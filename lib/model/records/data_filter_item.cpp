/*
 * Converts the calendar's entry-kind filters to and from their stored JSON and supplies their
 * display titles. DataFilters wraps the list under "filters" and leaves the entries to
 * DataFilterItem's own reader and writer.
 */
#include "lib/model/records/data_filter_item.h"

#include "lib/model/core/json_fields.h"
#include "lib/model/rules/utils.h"

namespace plannora {

DataFilterItem DataFilterItem::fromJson(const boost::json::value& value) {
  const auto& obj = json::asObject(value);
  DataFilterItem item;
  // An unrecognised name becomes none instead of failing the read, so the item survives with an
  // empty title().
  item.type = enumFromName<ScheduleItemType>(model::text(obj, "filter_enum")).value_or(ScheduleItemType::none);
  item.state = model::flag(obj, "state", true);
  auto color = json::optString(obj, "color");
  // The colour has no fallback, unlike the kind and the state, so an item without one fails the
  // read.
  if (!color) throw JsonTypeError("JSON key \"color\": a colour text is required");
  item.color = Utils::hexToColor(*color);
  return item;
}

boost::json::object DataFilterItem::toJson() const {
  json::ObjectWriter w(json::KeyPolicy::NullWhenAbsent);
  // Writes the identifier name because fromJson looks the kind up with enumFromName; another
  // spelling would come back as none.
  w.put("filter_enum", std::string(identifierName(type))).put("state", state).put("color", Utils::colorToHex(color));
  return w.take();
}

std::string DataFilterItem::title() const {
  switch (type) {
    case ScheduleItemType::subject: return "Classes";
    case ScheduleItemType::exam: return "Exams";
    case ScheduleItemType::task: return "Tasks";
    case ScheduleItemType::holiday: return "Holidays";
    case ScheduleItemType::extras: return "Activities";
    case ScheduleItemType::ics: return "Calendar Sync";
    default: return {};
  }
}

DataFilters DataFilters::fromJson(const boost::json::value& value) {
  return {model::recordList<DataFilterItem>(json::asObject(value), "filters")};
}

boost::json::object DataFilters::toJson() const {
  boost::json::object out;
  out["filters"] = model::toJsonArray(filters);
  return out;
}

}  // namespace plannora
