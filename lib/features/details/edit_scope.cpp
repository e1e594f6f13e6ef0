/*
 * Works out whether editing a repeating entry needs the question "only this one or all", asks it
 * in a bottom sheet, and builds the route arguments for the edit screen. chooseTaskEdit() either
 * returns finished arguments or sets askScope. showEditScheduleDialog() shows the sheet, with
 * wording from editScopeTexts() and the caller's callbacks on its two cards. taskEditOnlyThis()
 * and taskEditAll() produce the arguments for the two answers. Throughout, an entry may carry its
 * series in userSchedule: recurrence is read from the series, while subject and start time come
 * from the entry itself.
 */
#include "lib/features/details/edit_scope.h"

#include <algorithm>
#include <set>

#include "lib/design/font_utils_ex.h"
#include "lib/design/theme_ex.h"
#include "lib/design/widgets/common/custom_ink_well.h"
#include "lib/ui_common/custom_bottom_sheet.h"
#include "platform/core/date_format.h"
#include "platform/ui/container.h"
#include "platform/ui/flex.h"
#include "lib/design/widgets/common/custom_image_view.h"
#include "platform/ui/layout_boxes.h"
#include "platform/ui/navigator.h"
#include "platform/ui/semantics.h"
#include "platform/ui/text.h"

namespace plannora {

using namespace ui;

namespace {

// Commas between all but the last, then " & ": Mon, Wed, Fri becomes "Mon, Wed & Fri", and two
// titles become "Mon & Wed". The loop stops one short of the end; empty and single lists return
// early, so back() has an element and no stray " & " appears.
std::string joinDays(const std::vector<std::string>& titles) {
  if (titles.empty()) return "";
  if (titles.size() == 1) return titles[0];
  std::string out;
  for (std::size_t i = 0; i + 1 < titles.size(); ++i) out += (i ? ", " : "") + titles[i];
  return out + " & " + titles.back();
}

// Days set directly on the schedule win and keep their stored order. Only without them are the
// days gathered from the rotation dates.
std::vector<std::string> dayTitles(const ScheduleItem& source) {
  std::vector<std::string> titles;
  if (!source.days.empty()) {
    for (const auto& day : source.days) titles.push_back(day.label);
    return titles;
  }
  // The same weekday can occur in several rotation dates, so seen lets each value through once,
  // and none is skipped. Dates listing Wed, Mon and then Mon, Fri collect Wed, Mon, Fri.
  std::set<DayOfWeekEnum> seen;
  std::vector<DayOfWeekModel> days;
  for (const auto& date : source.rotationalDates)
    for (const auto& day : date.weekDaysList())
      if (day.value != DayOfWeekEnum::none && seen.insert(day.value).second) days.push_back(day);
  // Collection order follows the rotation dates, so sort by enum value to get a fixed weekday
  // order.
  std::sort(days.begin(), days.end(), [](const auto& a, const auto& b) { return a.value < b.value; });
  for (const auto& day : days) titles.push_back(day.label);
  return titles;
}

// The series if the entry carries one, else the entry itself. The result is a reference, so the
// entry must outlive it.
const ScheduleItem& sourceOf(const ScheduleItem& entry) { return entry.userSchedule ? *entry.userSchedule : entry; }

Widget scopeCard(BuildContext& context, const std::string& icon, const std::string& title, const std::string& description,
                 std::function<void()> onTap) {
  const auto& colors = newDesignSystemColor(context);
  // A 20 by 20 icon centred in a 42 by 42 tile, which leaves 11 on each side.
  Widget iconTile = Container{.alignment = Alignment::center(),
                              .decoration = BoxDecoration{.color = Color{0x1A0093F4}, .borderRadius = BorderRadius::circular(12)},
                              .width = 42,
                              .height = 42,
                              .child = CustomImageView{.imagePath = icon, .width = 20, .height = 20}};
  Widget texts = Column{.mainAxisSize = MainAxisSize::min,
                        .crossAxisAlignment = CrossAxisAlignment::start,
                        .spacing = 4,
                        .children = {Text{.data = title, .style = poppinsSemiBold14(context).merge({.color = colors.textColor})},
                                     Text{.data = description,
                                          .style = poppinsRegular12(context).merge({.color = colors.secondaryTextColor})}}};
  // The label and button role sit around the whole card, so it is announced as one button named by
  // its title. Expanded gives the texts the width left beside the icon tile.
  return Semantics{
      .label = title,
      .role = SemanticsRole::button,
      .child = CustomInkWell{
          .onTap = std::move(onTap),
          .child = Container{
              .padding = EdgeInsets::all(14),
              .decoration = BoxDecoration{.color = colors.cardColor,
                                          .border = Border::all(colors.outlineColor, 1),
                                          .borderRadius = BorderRadius::circular(16),
                                          .boxShadow = {BoxShadow{.color = Color{0x14000000}, .offset = {0, 2}, .blurRadius = 8}}},
              .child = Row{.crossAxisAlignment = CrossAxisAlignment::center,
                           .spacing = 12,
                           .children = {iconTile, Expanded{.child = texts}}}}}};
}

// Holds its own copy of the entry, so it does not depend on the caller's object while the sheet is
// open. Only Cancel pops the navigator here; a tapped card just runs its callback, which has to do
// any closing itself.
struct EditScheduleSheet {
  ScheduleItem entry;
  std::function<void()> onOnlyThis;
  std::function<void()> onAll;
  Widget build(BuildContext& context) const {
    const EditScopeTexts t = editScopeTexts(entry);
    const auto& colors = newDesignSystemColor(context);
    // Subject and days are left out when empty. Each run brings its own trailing separator, so the
    // pieces join into one sentence: "Maths · " + "Mon & Wed " + "repeats every week. Which
    // classes should this change apply to?"
    std::vector<TextSpan> runs;
    if (!t.subjectRun.empty()) runs.push_back(TextSpan{.text = t.subjectRun, .style = poppinsSemiBold13(context)});
    if (!t.daysRun.empty()) runs.push_back(TextSpan{.text = t.daysRun, .style = poppinsSemiBold13(context)});
    runs.push_back(TextSpan{.text = t.recurrenceRun, .style = poppinsRegular13(context)});
    return Padding{
        .padding = EdgeInsets{20, 20, 20, 28},
        .child = Column{
            .mainAxisSize = MainAxisSize::min,
            .crossAxisAlignment = CrossAxisAlignment::stretch,
            .spacing = 12,
            .children = {Text{.data = t.title, .style = poppinsSemiBold18(context).merge({.color = colors.textColor})},
                         Text::rich(TextSpan{.children = runs},
                                    poppinsRegular13(context).merge({.color = colors.secondaryTextColor})),
                         scopeCard(context, "assets/icons/ic_one_class.svg", t.onlyThisTitle, t.onlyThisDescription, onOnlyThis),
                         scopeCard(context, "assets/icons/ic_all_classes.svg", t.allTitle, t.allDescription, onAll),
                         // Centred by a row: a centring box in the column would claim the whole
                         // column's height in the browser and squeeze the two cards together.
                         Row{.mainAxisAlignment = MainAxisAlignment::center,
                             .children = {CustomInkWell{
                                 .onTap = [&context] { Navigator::pop(context); },
                                 .padding = EdgeInsets::symmetric(12, 8),
                                 .child = Text{.data = kEditScopeCancel,
                                               .style = poppinsMedium14(context).merge({.color = colors.textColor})}}}}}}};
  }
};

}  // namespace

// Only extras and tasks have their own words; every other kind reads as "class" or "classes".
std::string entryNoun(ScheduleItemType kind, bool plural) {
  if (kind == ScheduleItemType::extras) return plural ? "activities" : "activity";
  if (kind == ScheduleItemType::task) return plural ? "tasks" : "task";
  return plural ? "classes" : "class";
}

// Mixes two sources: noun, subject and date come from the entry, while recurrence type and days
// come from its series when it has one.
EditScopeTexts editScopeTexts(const ScheduleItem& entry) {
  const std::string n = entryNoun(entry.entityType);
  const std::string many = entryNoun(entry.entityType, true);
  const ScheduleItem& source = sourceOf(entry);
  const std::string& type = source.type;
  EditScopeTexts t;
  t.title = (type == "ROTATIONAL" ? "Edit rotational " : "Edit repeating ") + n;
  if (!entry.subject.name.empty()) t.subjectRun = entry.subject.name + " · ";
  if (const std::string days = joinDays(dayTitles(source)); !days.empty()) t.daysRun = days + " ";
  // Weekly is the default, so a type not named below also reads as "repeats every week". Only
  // ROTATIONAL looks further, at the rotation type, to tell a lettered rotation from a week-based
  // one.
  std::string recurrence = "repeats every week";
  if (type == "DAILY") recurrence = "repeats every day";
  else if (type == "MONTHLY") recurrence = "repeats every month";
  else if (type == "ROTATIONAL")
    recurrence = source.rotationType.value == RotationScheduleTypeEnum::lettered ? "repeats on a rotating schedule"
                                                                                 : "repeats every rotation week";
  t.recurrenceRun = recurrence + ". Which " + many + " should this change apply to?";
  t.onlyThisTitle = "Only this " + n;
  std::string day;
  // The date is that of the tapped occurrence, not of the series: a start on 2025-03-12 reads
  // "Wed, Mar 12".
  if (auto start = DateTime::tryParse(entry.startTime)) day = DateFormat("EE, MMM d").format(*start);
  t.onlyThisDescription = "Changes just this one — " + day + ". The rest of the week stays as it is.";
  t.allTitle = "All " + many + " in this series";
  t.allDescription = "Changes every repeat of this " + n + " — past weeks and future weeks alike.";
  return t;
}

// The entry is copied and the callbacks are moved into the sheet, so nothing in it refers to this
// function's parameters after the return.
void showEditScheduleDialog(BuildContext& context, std::function<void()> onOnlyThis, std::function<void()> onAll,
                            const ScheduleItem& entry) {
  openCustomBottomSheet(context, EditScheduleSheet{.entry = entry, .onOnlyThis = std::move(onOnlyThis), .onAll = std::move(onAll)},
                        {.isScrollControlled = true});
}

// Both once and none count as not repeating; any other occurrence value does.
bool repeats(const ScheduleItem& entry) {
  return entry.occurrenceModel.value != GeneralOccurrenceListEnum::once &&
         entry.occurrenceModel.value != GeneralOccurrenceListEnum::none;
}

// Starts from the series and lays the occurrence's identity, times, subject and progress over it.
// Fields not listed, such as days and type, stay those of the series: for a Mon and Wed series
// opened on a Wednesday, the result keeps both days but has that Wednesday's start and end.
// Without a series the unlisted fields are those of ScheduleItem::empty.
ScheduleItem seriesCarrying(const ScheduleItem& w) {
  const ScheduleItem series = w.userSchedule ? *w.userSchedule : ScheduleItem::empty;
  ScheduleItem out = series.copyWith({.completed = w.completed,
                                      .endTime = w.endTime,
                                      .entityType = w.entityType,
                                      .id = w.id,
                                      .metaData = w.metaData,
                                      .percentage = w.percentage,
                                      .scheduleId = w.scheduleId,
                                      .startTime = w.startTime,
                                      .subject = w.subject,
                                      .subjectId = w.subjectId});
  return out;
}

// Keeps the occurrence as it is, except that days come from the series when there is one, so the
// edit screen receives the series' weekdays. No child id is passed here, unlike in taskEditAll().
UpdateScheduleScreenRouteArguments taskEditOnlyThis(const ScheduleItem& w, const std::string& returnPath) {
  ScheduleItem entry = w.copyWith({.days = w.userSchedule ? w.userSchedule->days : w.days});
  return {.scheduleItem = entry, .thisOccurrenceOnly = true, .text = "", .returnPath = returnPath};
}

// Passes the merged item from seriesCarrying() with thisOccurrenceOnly false, which marks the edit
// as one for the whole series.
UpdateScheduleScreenRouteArguments taskEditAll(const ScheduleItem& w, const std::string& returnPath,
                                               const std::string& childId) {
  return {.scheduleItem = seriesCarrying(w), .thisOccurrenceOnly = false, .text = "", .returnPath = returnPath,
          .childId = childId};
}

// The order of the checks matters: a w that does not repeat is settled first, without looking at
// r. Only for a repeating w does r decide whether the user is asked.
TaskEditChoice chooseTaskEdit(const ScheduleItem& w, const ScheduleItem& r, const std::string& returnPath,
                              const std::string& childId) {
  if (!repeats(w)) return {.direct = taskEditOnlyThis(w, returnPath)};
  // With no series attached to r, r itself is edited as the series, with its own id as schedule
  // id: an r with id "s1" goes on with scheduleId "s1".
  if (!r.userSchedule)
    return {.direct = {.scheduleItem = r.copyWith({.scheduleId = r.id}), .thisOccurrenceOnly = false, .text = "",
                       .returnPath = returnPath, .childId = childId}};
  // direct is left at its default here, so a caller must check askScope before using it.
  return {.askScope = true};
}

}  // namespace plannora
