#include "lib/features/calendar/data_filters.h"

#include "lib/model/rules/utils.h"
#include "platform/core/json.h"

namespace plannora {

std::string DataFilterItem::title() const {
  switch (filterEnum) {
    case ScheduleItemType::subject: return "Classes";
    case ScheduleItemType::exam: return "Exams";
    case ScheduleItemType::task: return "Tasks";
    case ScheduleItemType::holiday: return "Holidays";
    case ScheduleItemType::extras: return "Activities";
    case ScheduleItemType::ics: return "Calendar Sync";
    default: return "";
  }
}

DataFilterItem DataFilterItem::fromJson(const boost::json::value& value) {
  const auto& obj = json::asObject(value);
  DataFilterItem item;
  const std::string kind = json::optString(obj, "filter_enum", "");
  item.filterEnum = ScheduleItemType::none;
  for (const auto& entry : EnumTraits<ScheduleItemType>::entries)
    if (!kind.empty() && entry.wire == kind) item.filterEnum = entry.value;
  item.state = json::optBool(obj, "state", true);
  item.color = Utils::hexToColor(json::optString(obj, "color", ""));
  return item;
}

boost::json::object DataFilterItem::toJson() const {
  return {{"filter_enum", std::string(wireString(filterEnum))},
          {"state", state},
          {"color", Utils::colorToHex(color)}};
}

DataFilters DataFilters::defaults() {
  using K = ScheduleItemType;
  const std::pair<K, std::uint32_t> kinds[] = {{K::subject, 0xFF2196F3}, {K::exam, 0xFFFF5A7A},
                                               {K::task, 0xFFF49B2E},    {K::holiday, 0xFF3A4A63},
                                               {K::extras, 0xFF8A6FE0},  {K::ics, 0xFF22B07D}};
  DataFilters d;
  for (auto [kind, argb] : kinds) d.filters.push_back({.filterEnum = kind, .state = true, .color = Color{argb}});
  return d;
}

DataFilters DataFilters::fromJson(const boost::json::value& value) {
  const auto& obj = json::asObject(value);
  DataFilters d;
  if (const auto* list = json::optList(obj, "filters"))
    for (const auto& element : *list) d.filters.push_back(DataFilterItem::fromJson(element));
  return d;
}

boost::json::object DataFilters::toJson() const {
  boost::json::array list;
  for (const auto& f : filters) list.emplace_back(f.toJson());
  return {{"filters", std::move(list)}};
}

std::set<ScheduleItemType> DataFilters::shownKinds() const {
  std::set<ScheduleItemType> kinds;
  for (const auto& f : filters)
    if (f.state) kinds.insert(f.filterEnum);
  return kinds;
}

DataFilters DataFilters::toggled(const DataFilterItem& item) const {
  DataFilters next = *this;
  for (auto& f : next.filters) {
    if (f == item) {
      f.state = !f.state;
      return next;
    }
  }
  next.filters.push_back(item);
  return next;
}

}  // namespace plannora
