/*
 * Builds, reads, writes and evaluates the list of entry-kind filters as plain values. Reading and
 * writing mirror each other through wire strings and hex colours, while toggling returns a changed
 * copy and leaves its input alone.
 */
#include "lib/features/calendar/data_filters.h"

#include "lib/model/rules/utils.h"
#include "platform/core/json.h"

namespace plannora {

namespace {

// Accepts either the wire string or the identifier name, so "EXAM" and "exam" give the same kind.
// The first matching table entry wins.
ScheduleItemType kindOf(const std::string& text) {
  if (text.empty()) return ScheduleItemType::none;
  for (const auto& entry : EnumTraits<ScheduleItemType>::entries)
    if (entry.wire == text || entry.name == text) return entry.value;
  return ScheduleItemType::none;
}

}  // namespace

DataFilters defaultDataFilters() {
  using K = ScheduleItemType;
  // The order is kept in the list and in the written document; the colours are ARGB with full
  // alpha.
  const std::pair<K, std::uint32_t> kinds[] = {{K::subject, 0xFF2196F3}, {K::exam, 0xFFFF5A7A},
                                               {K::task, 0xFFF49B2E},    {K::holiday, 0xFF3A4A63},
                                               {K::extras, 0xFF8A6FE0},  {K::ics, 0xFF22B07D}};
  DataFilters d;
  for (auto [kind, argb] : kinds) d.filters.push_back({.type = kind, .state = true, .color = ArgbColor{argb}});
  return d;
}

DataFilters readCalendarFilters(const boost::json::value& value) {
  const auto& obj = json::asObject(value);
  DataFilters d;
  // A document without "filters" gives an empty list, not the defaults. Elements are kept one for
  // one, including duplicates and those of unknown kind.
  if (const auto* list = json::optList(obj, "filters")) {
    for (const auto& element : *list) {
      const auto& f = json::asObject(element);
      d.filters.push_back({.type = kindOf(json::optString(f, "filter_enum", "")),
                           .state = json::optBool(f, "state", true),
                           .color = Utils::hexToColor(json::optString(f, "color", ""))});
    }
  }
  return d;
}

boost::json::object writeCalendarFilters(const DataFilters& filters) {
  boost::json::array list;
  for (const auto& f : filters.filters)
    list.emplace_back(boost::json::object{{"filter_enum", std::string(wireString(f.type))},
                                          {"state", f.state},
                                          {"color", Utils::colorToHex(f.color)}});
  return {{"filters", std::move(list)}};
}

// A kind is shown as soon as one of its items is on, even if another item of the same kind is off.
std::set<ScheduleItemType> shownKinds(const DataFilters& filters) {
  std::set<ScheduleItemType> kinds;
  for (const auto& f : filters.filters)
    if (f.state) kinds.insert(f.type);
  return kinds;
}

DataFilters toggledFilter(const DataFilters& filters, const DataFilterItem& item) {
  DataFilters next = filters;
  for (auto& f : next.filters) {
    if (f == item) {
      // Only the first equal item is flipped, because the function returns at once.
      f.state = !f.state;
      return next;
    }
  }
  // An appended item keeps the state it came with; it is not inverted.
  next.filters.push_back(item);
  return next;
}

}  // namespace plannora
