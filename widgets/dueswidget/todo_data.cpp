/*
 * Turns the texts the app leaves in the shared store into the widget's timeline. The JSON readers
 * report bad input by throwing DocumentError, decodeTodoSnapshot turns that into an empty
 * optional, and the load functions replace it with defaults or drop the entry. makeTodoEntries
 * then combines today's snapshot, the next day's and the display settings into one or two dated
 * entries. Nothing is cached, so each call reads the store again.
 */
#include "widgets/dueswidget/todo_data.h"

#include <cstdio>

#include "widgets/common/strict_json.h"
#include "widgets/common/widget_time.h"

namespace plannora::widgets {
namespace {

// An unknown name throws instead of falling back, and since nothing in between catches it, one
// such task costs the whole snapshot.
TodoTrailingStyle styleFrom(const std::string& text) {
  if (text == "time") return TodoTrailingStyle::time;
  if (text == "overdue") return TodoTrailingStyle::overdue;
  if (text == "done") return TodoTrailingStyle::done;
  if (text == "pill") return TodoTrailingStyle::pill;
  throw DocumentError("unknown trailing style \"" + text + "\"");
}

std::string_view styleName(TodoTrailingStyle style) {
  switch (style) {
    case TodoTrailingStyle::time: return "time";
    case TodoTrailingStyle::overdue: return "overdue";
    case TodoTrailingStyle::done: return "done";
    case TodoTrailingStyle::pill: return "pill";
  }
  // Not reached for the four named values; it gives the function a result if a style was cast from
  // some other number.
  return "time";
}

// A missing list reads as an empty one, but a single bad task throws out of the loop, so a list is
// never returned in part.
std::vector<TodoItem> itemsOf(const boost::json::object& o, std::string_view key) {
  std::vector<TodoItem> items;
  if (const auto* list = optionalArray(o, key))
    for (const auto& v : *list) items.push_back(TodoItem::fromJson(v));
  return items;
}

boost::json::array itemsJson(const std::vector<TodoItem>& items) {
  boost::json::array list;
  for (const auto& i : items) list.push_back(i.toJson());
  return list;
}

}  // namespace

TodoItem TodoItem::fromJson(const boost::json::value& json) {
  const auto& o = asObject(json, "a task");
  // Braced initialisers run in order, so with several bad keys the first one in this order is the
  // one reported.
  return {.id = requireString(o, "id"),
          .title = requireString(o, "title"),
          .subjectColorHex = requireString(o, "subjectColorHex"),
          .completed = requireBool(o, "completed"),
          .trailingText = requireString(o, "trailingText"),
          .trailingStyle = styleFrom(requireString(o, "trailingStyle"))};
}

// Writes the same six keys that fromJson requires, with the style in the spelling styleFrom
// accepts, so a task survives the round trip. A new style has to be added to both name functions.
boost::json::object TodoItem::toJson() const {
  return {{"id", id},          {"title", title},       {"subjectColorHex", subjectColorHex},
          {"completed", completed}, {"trailingText", trailingText}, {"trailingStyle", styleName(trailingStyle)}};
}

TodoSnapshot TodoSnapshot::fromJson(const boost::json::value& json) {
  const auto& o = asObject(json, "the day");
  return {.dueTodayCount = optionalInt(o, "dueTodayCount").value_or(0),
          .overdueCount = optionalInt(o, "overdueCount").value_or(0),
          .progress = optionalNumber(o, "progress").value_or(0),
          .today = itemsOf(o, "today"),
          .tomorrow = itemsOf(o, "tomorrow"),
          .laterThisWeekCount = optionalInt(o, "laterThisWeekCount").value_or(0),
          .doneCount = optionalInt(o, "doneCount").value_or(0),
          .totalCount = optionalInt(o, "totalCount").value_or(0),
          .moreThisWeekCount = optionalInt(o, "moreThisWeekCount").value_or(0),
          .smallItems = itemsOf(o, "smallItems"),
          .day = optionalString(o, "day").value_or("")};
}

boost::json::object TodoSnapshot::toJson() const {
  return {{"dueTodayCount", dueTodayCount},       {"overdueCount", overdueCount},
          {"progress", progress},                 {"today", itemsJson(today)},
          {"tomorrow", itemsJson(tomorrow)},      {"laterThisWeekCount", laterThisWeekCount},
          {"doneCount", doneCount},               {"totalCount", totalCount},
          {"moreThisWeekCount", moreThisWeekCount}, {"smallItems", itemsJson(smallItems)},
          {"day", day}};
}

// The place where DocumentError stops: callers see only an empty optional and the reason goes to
// stderr. Other exception types pass through.
std::optional<TodoSnapshot> decodeTodoSnapshot(std::string_view text) {
  try {
    return TodoSnapshot::fromJson(parseDocument(text));
  } catch (const DocumentError& e) {
    std::fprintf(stderr, "Failed to decode TodoSnapshot: %s\n", e.what());
    return std::nullopt;
  }
}

std::optional<DateTime> parseSnapshotDay(std::string_view day) {
  if (day.empty()) return std::nullopt;
  return snapshotDayStart(std::string(day));
}

TodoSnapshot loadTodaySnapshot(const AppGroupReader& store) {
  auto text = store.string("_todoSnapshotJson");
  // An absent key gives the default snapshot silently; a text that is there but unreadable gives
  // the same result after a logged line.
  if (!text) return {};
  return decodeTodoSnapshot(*text).value_or(TodoSnapshot{});
}

// Gives nothing if the text is absent, doesn't decode or has no usable day. The day is required
// because it becomes the date of the second timeline entry.
std::optional<std::pair<TodoSnapshot, DateTime>> loadNextDaySnapshot(const AppGroupReader& store) {
  auto text = store.string("_todoSnapshotNextDayJson");
  if (!text) return std::nullopt;
  auto snapshot = decodeTodoSnapshot(*text);
  if (!snapshot) return std::nullopt;
  auto start = parseSnapshotDay(snapshot->day);
  if (!start) return std::nullopt;
  // The day was parsed above, before this move takes the snapshot's strings away.
  return std::pair{std::move(*snapshot), *start};
}

std::string loadWidgetAppTheme(const AppGroupReader& store) { return store.string("_theme").value_or("light"); }

WidgetDisplaySettings loadTodoDisplaySettings(const AppGroupReader& store) {
  // The app's theme counts before any widget settings were saved: a student in dark mode
  // sees dark widgets from the first one on.
  WidgetDisplaySettings settings;
  settings.appTheme = loadWidgetAppTheme(store);
  auto text = store.string("_widgetSettingsJson");
  if (!text) return settings;
  // The error_code overload keeps malformed JSON from throwing. Unlike a bad snapshot, bad
  // settings are not logged: the theme already set stays and the rest keeps its defaults.
  boost::system::error_code ec;
  const boost::json::value document = boost::json::parse(*text, ec);
  if (ec || !document.is_object()) return settings;
  const auto& root = document.get_object();
  auto member = [&](const boost::json::object& o, std::string_view key) -> const boost::json::value* {
    auto it = o.find(key);
    return it == o.end() ? nullptr : &it->value();
  };
  // Stands in for a section that is absent or not an object, so the lookups below need no null
  // checks. It is static because the references bind to it.
  static const boost::json::object kEmpty;
  const auto* sharedValue = member(root, "shared");
  const auto* todoValue = member(root, "todoList");
  const auto& shared = sharedValue && sharedValue->is_object() ? sharedValue->get_object() : kEmpty;
  const auto& todo = todoValue && todoValue->is_object() ? todoValue->get_object() : kEmpty;
  // Each setting is taken only if it has the right JSON kind, independently of the others:
  // showDueCount written as "false" in quotes stays true, while a proper completeFromWidget beside
  // it still counts.
  if (const auto* a = member(shared, "appearance"); a && a->is_string()) settings.appearance = std::string(a->get_string());
  if (const auto* b = member(todo, "showDueCount"); b && b->is_bool()) settings.showDueCount = b->get_bool();
  if (const auto* b = member(todo, "completeFromWidget"); b && b->is_bool()) settings.completeFromWidget = b->get_bool();
  return settings;
}

ColorScheme resolveTodoColorScheme(const WidgetDisplaySettings& settings) {
  return resolveWidgetColorScheme(settings.appearance, settings.appTheme);
}

// Chooses between the two days by comparing the next day's start with now. With a next day
// starting on 11 March at 00:00, a call on the 10th at 22:00 gives two entries, and one on the
// 11th at 01:00 gives the next day's snapshot alone, dated now.
std::vector<TodoTimelineEntry> makeTodoEntries(const AppGroupReader& store, const DateTime& now) {
  const WidgetDisplaySettings settings = loadTodoDisplaySettings(store);
  TodoSnapshot today = loadTodaySnapshot(store);
  auto next = loadNextDaySnapshot(store);
  if (!next) return {{now, std::move(today), settings}};
  // A start exactly equal to now counts as begun, so the two entries never share a date and stay
  // in ascending order.
  if (!(next->second > now)) return {{now, std::move(next->first), settings}};
  return {{now, std::move(today), settings}, {next->second, std::move(next->first), settings}};
}

Timeline<TodoTimelineEntry> todoTimeline(const AppGroupReader& store, const DateTime& now) {
  return {.entries = makeTodoEntries(store, now), .policy = ReloadPolicy::atEnd};
}

}  // namespace plannora::widgets
