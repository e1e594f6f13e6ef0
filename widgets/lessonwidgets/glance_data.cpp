/*
 * Turns day snapshots stored as JSON into the dated entries of the glance timeline. A missing or
 * undecodable snapshot becomes a default one for today, or no next day at all. The timeline opens
 * with an entry for now, adds one for each coming deadline up to a limit, and switches to the next
 * day's snapshot at that day's start. Each entry's overdue count is worked out from the stored
 * snapshot, so no entry builds on the one before it.
 */
#include "widgets/lessonwidgets/glance_data.h"

#include <algorithm>

#include "widgets/common/strict_json.h"
#include "widgets/common/widget_time.h"

namespace plannora::widgets {
namespace {

// Applies to each snapshot, on top of its opening entry, so two days give at most 2 × 21 = 42
// entries.
inline constexpr std::size_t kMaxDeadlineEntries = 20;

std::vector<GlanceItem> itemsOf(const boost::json::array& list) {
  std::vector<GlanceItem> items;
  for (const auto& v : list) items.push_back(GlanceItem::fromJson(v));
  return items;
}

std::optional<GlanceSnapshot> readSnapshot(const std::optional<std::string>& text) {
  if (!text) return std::nullopt;
  // A DocumentError ends here and reads as no snapshot; other exceptions pass through.
  try {
    return decodeGlanceSnapshot(*text);
  } catch (const DocumentError&) {
    return std::nullopt;
  }
}

// The keys must match those in GlanceItem::fromJson: a key renamed on one side reads back as its
// default, with no error.
boost::json::object itemJson(const GlanceItem& i) {
  return {{"id", i.id},           {"timeLabel", i.timeLabel}, {"subjectName", i.subjectName},
          {"subjectColorHex", i.subjectColorHex}, {"isNow", i.isNow}, {"pillText", i.pillText},
          {"subText", i.subText}, {"subDangerText", i.subDangerText}};
}

}  // namespace

GlanceItem GlanceItem::fromJson(const boost::json::value& json) {
  const auto& o = asObject(json, "a row");
  return {.id = optionalString(o, "id").value_or(""),
          .timeLabel = optionalString(o, "timeLabel").value_or(""),
          .subjectName = optionalString(o, "subjectName").value_or(""),
          .subjectColorHex = optionalString(o, "subjectColorHex").value_or(""),
          .isNow = optionalBool(o, "isNow").value_or(false),
          .pillText = optionalString(o, "pillText").value_or(""),
          .subText = optionalString(o, "subText").value_or(""),
          .subDangerText = optionalString(o, "subDangerText").value_or("")};
}

// Stricter than rows, which fill missing keys with defaults: every key is required here.
GlanceColumn GlanceColumn::fromJson(const boost::json::value& json) {
  const auto& o = asObject(json, "a column");
  return {.id = requireString(o, "id"),
          .label = requireString(o, "label"),
          .value = requireString(o, "value"),
          .sub = requireString(o, "sub"),
          .subIsDanger = requireBool(o, "subIsDanger")};
}

GlanceSnapshot GlanceSnapshot::fromJson(const boost::json::value& json) {
  const auto& o = asObject(json, "the day");
  GlanceSnapshot s;
  s.items = itemsOf(requireArray(o, "items"));
  s.moreCount = requireInt(o, "moreCount");
  s.overdueCount = requireInt(o, "overdueCount");
  for (const auto& c : requireArray(o, "columns")) s.columns.push_back(GlanceColumn::fromJson(c));
  s.largeItems = itemsOf(requireArray(o, "largeItems"));
  s.largeMoreCount = optionalInt(o, "largeMoreCount");
  s.footerNote = requireString(o, "footerNote");
  if (const auto* deadlines = optionalArray(o, "pendingDeadlines")) {
    // Created before the loop so that an empty list stays apart from a missing key; toJson then
    // writes it back as an empty array.
    s.pendingDeadlines.emplace();
    for (const auto& d : *deadlines) {
      if (!d.is_string()) throw DocumentError("a pending deadline is not a string");
      s.pendingDeadlines->emplace_back(d.get_string());
    }
  }
  s.day = optionalString(o, "day");
  return s;
}

boost::json::object GlanceSnapshot::toJson() const {
  boost::json::array small, large, cols;
  for (const auto& i : items) small.push_back(itemJson(i));
  for (const auto& i : largeItems) large.push_back(itemJson(i));
  for (const auto& c : columns)
    cols.push_back(boost::json::object{
        {"id", c.id}, {"label", c.label}, {"value", c.value}, {"sub", c.sub}, {"subIsDanger", c.subIsDanger}});
  boost::json::object o{{"items", std::move(small)}, {"moreCount", moreCount},     {"overdueCount", overdueCount},
                        {"columns", std::move(cols)}, {"largeItems", std::move(large)}, {"footerNote", footerNote}};
  if (largeMoreCount) o["largeMoreCount"] = *largeMoreCount;
  if (pendingDeadlines) {
    boost::json::array d;
    for (const auto& s : *pendingDeadlines) d.push_back(boost::json::value(s));
    o["pendingDeadlines"] = std::move(d);
  }
  if (day) o["day"] = *day;
  return o;
}

GlanceSnapshot decodeGlanceSnapshot(std::string_view text) { return GlanceSnapshot::fromJson(parseDocument(text)); }

GlanceSnapshot loadGlanceSnapshot(const AppGroupReader& store) {
  return readSnapshot(store.string("_glanceSnapshotJson")).value_or(GlanceSnapshot{});
}

// The start decides when the timeline switches days, so a snapshot whose day gives no start is
// dropped.
std::optional<std::pair<GlanceSnapshot, DateTime>> loadGlanceNextDay(const AppGroupReader& store) {
  auto snapshot = readSnapshot(store.string("_glanceSnapshotNextDayJson"));
  if (!snapshot) return std::nullopt;
  auto start = snapshotDayStart(snapshot->day);
  if (!start) return std::nullopt;
  return std::pair{std::move(*snapshot), *start};
}

std::string loadAppTheme(const AppGroupReader& store) { return store.string("_theme").value_or("light"); }

GlanceDisplaySettings loadGlanceDisplaySettings(const AppGroupReader& store) {
  // The app's theme counts before any widget settings were saved: a student in dark mode
  // sees dark widgets from the first one on.
  GlanceDisplaySettings settings;
  settings.appTheme = loadAppTheme(store);
  auto text = store.string("_widgetSettingsJson");
  if (!text) return settings;
  // Parse errors go to ec instead of being thrown. Each early return below keeps the app theme
  // already set, so damaged settings cost the appearance choice alone.
  boost::system::error_code ec;
  const boost::json::value document = boost::json::parse(*text, ec);
  if (ec || !document.is_object() || document.get_object().empty()) return settings;
  auto shared = document.get_object().find("shared");
  if (shared == document.get_object().end() || !shared->value().is_object()) return settings;
  auto appearance = shared->value().get_object().find("appearance");
  if (appearance != shared->value().get_object().end() && appearance->value().is_string())
    settings.appearance = std::string(appearance->value().get_string());
  return settings;
}

ColorScheme resolveWidgetColorScheme(const GlanceDisplaySettings& settings) {
  return resolveWidgetColorScheme(settings.appearance, settings.appTheme);
}

// Texts that don't parse are skipped. The ascending order matters to glanceEntriesForDay, which
// stops at its limit and so keeps the earliest deadlines.
std::vector<DateTime> pendingDeadlineDates(const GlanceSnapshot& snapshot) {
  std::vector<DateTime> dates;
  if (snapshot.pendingDeadlines)
    for (const auto& text : *snapshot.pendingDeadlines)
      if (auto d = parseWidgetDateTime(text)) dates.push_back(*d);
  std::ranges::sort(dates);
  return dates;
}

// Adds the deadlines reached by the given time to the stored count: with overdueCount 1 and
// deadlines at 9:00, 12:00 and 15:00, the time 12:00 gives k = 2 and "3 overdue" in the due
// column. Pass the stored snapshot, not a relabelled one, or the same deadlines count twice.
GlanceSnapshot relabelOverdue(const GlanceSnapshot& snapshot, const DateTime& at) {
  const auto dates = pendingDeadlineDates(snapshot);
  // A deadline equal to the time counts as passed, so an entry dated at a deadline already
  // includes it.
  const auto k = std::ranges::count_if(dates, [&](const DateTime& d) { return !(d > at); });
  if (k == 0) return snapshot;
  GlanceSnapshot s = snapshot;
  s.overdueCount += k;
  for (auto& column : s.columns) {
    if (column.id != "due") continue;
    column.sub = std::to_string(s.overdueCount) + " overdue";
    column.subIsDanger = true;
  }
  return s;
}

std::vector<GlanceTimelineEntry> glanceEntriesForDay(const GlanceSnapshot& snapshot, const DateTime& from,
                                                     const std::optional<DateTime>& until,
                                                     const GlanceDisplaySettings& settings) {
  std::vector<GlanceTimelineEntry> entries{{from, relabelOverdue(snapshot, from), settings}};
  std::size_t changes = 0;
  for (const auto& d : pendingDeadlineDates(snapshot)) {
    // Deadlines up to from are already counted in the first entry; until is exclusive, because the
    // next day's own entry starts there.
    if (!(d > from) || (until && !(d < *until))) continue;
    // The comparison sees the value before the increment, so twenty deadlines get in and the
    // twenty-first ends the loop.
    if (changes++ == kMaxDeadlineEntries) break;
    entries.push_back({d, relabelOverdue(snapshot, d), settings});
  }
  return entries;
}

std::vector<GlanceTimelineEntry> glanceEntries(const GlanceSnapshot& today,
                                               const std::optional<std::pair<GlanceSnapshot, DateTime>>& nextDay,
                                               const GlanceDisplaySettings& settings, const DateTime& now) {
  if (!nextDay) return glanceEntriesForDay(today, now, std::nullopt, settings);
  const auto& [next, start] = *nextDay;
  // From the exact moment the next day starts, its snapshot takes over and today's is ignored.
  if (!(start > now)) return glanceEntriesForDay(next, now, std::nullopt, settings);
  // The same start closes today's entries and opens the next day's, so dates don't run backwards
  // across the join.
  auto entries = glanceEntriesForDay(today, now, start, settings);
  for (auto& e : glanceEntriesForDay(next, start, std::nullopt, settings)) entries.push_back(std::move(e));
  return entries;
}

Timeline<GlanceTimelineEntry> glanceTimeline(const AppGroupReader& store, const DateTime& now) {
  const GlanceSnapshot today = loadGlanceSnapshot(store);
  const GlanceDisplaySettings settings = loadGlanceDisplaySettings(store);
  const auto nextDay = loadGlanceNextDay(store);
  return {.entries = glanceEntries(today, nextDay, settings, now), .policy = ReloadPolicy::atEnd};
}

// Shows the stored snapshot as it is, without the next day and without adding deadlines that have
// passed by now.
GlanceTimelineEntry glancePlaceholderEntry(const AppGroupReader& store, const DateTime& now) {
  return {now, loadGlanceSnapshot(store), loadGlanceDisplaySettings(store)};
}

}  // namespace plannora::widgets
