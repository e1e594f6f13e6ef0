/*
 * Draws the main list of widget settings and the three detail screens that its rows open by route.
 * Each state takes the WidgetSettingsCubit from the service locator in initState, which must run
 * before build, and build wraps the page in a BlocBuilder so that the values drawn come from the
 * cubit's state. Changes go the other way: switches, chips and size segments call the cubit's
 * setters through bind and bindText, and the screens keep no copy of a setting. Where a row opens
 * an action sheet, the state launches choose, which waits for the answer and then calls the
 * matching setter.
 */
#include "lib/features/notifications/widget_settings/screens/widget_settings_screens.h"

#include "lib/design/font_utils_ex.h"
#include "lib/design/theme_ex.h"
#include "lib/features/notifications/widget_settings/screens/widget_settings_parts.h"
#include "lib/features/notifications/widget_settings/widget_settings_cubit.h"
#include "lib/model/rules/date_formatter_util.h"
#include "lib/ui_common/custom_toast.h"
#include "platform/core/service_locator.h"
#include "platform/ui/bloc_provider.h"
#include "platform/ui/container.h"
#include "platform/ui/flex.h"
#include "platform/ui/gesture_detector.h"
#include "platform/ui/go_router.h"
#include "platform/ui/icon.h"
#include "platform/ui/layout_boxes.h"
#include "platform/ui/navigator.h"
#include "platform/ui/semantics.h"
#include "platform/ui/text.h"
#include "platform/ui/material_icons.h"

namespace plannora {

using namespace ui;
using namespace widget_settings_ui;

namespace {

// The first part is shown and the second is what the cubit receives. The main list's build spells
// these labels out again for its "Appearance" row, so a label changed here has to be changed there
// too.
const std::vector<Choice> kAppearance{{"System", "system"}, {"Light", "light"}, {"Dark", "dark"}};
// The two device entries are stored as different values, but the main list's row does not tell
// them apart: it names the device format from the app's current time format.
const std::vector<Choice> kTimeFormat{
    {"Device (24 h)", "device_24h"}, {"Device (12 h)", "device_12h"}, {"24-hour", "24h"}, {"12-hour", "12h"}};
// Used both for the sheet and, through labelOf, for the text in the row. The order matters: a
// stored value that is not in the list is shown as the first entry, "Today's schedule".
const std::vector<Choice> kTapOpens{{"Today's schedule", "today_schedule"}, {"Class detail", "class_detail"}};

// A setter bound to the cubit without keeping it alive.
template <class V>
std::function<void(V)> bind(const std::shared_ptr<WidgetSettingsCubit>& cubit, void (WidgetSettingsCubit::*op)(V)) {
  // The callback ends up inside the widget tree, so it holds only a weak pointer and locks it on
  // each call. Once the cubit is gone, a late tap does nothing. V follows from the setter's
  // parameter, so a setter taking bool gives the std::function<void(bool)> that switchRow expects.
  std::weak_ptr<WidgetSettingsCubit> weak = cubit;
  return [weak, op](V v) {
    if (auto c = weak.lock()) ((*c).*op)(v);
  };
}

// The counterpart of bind for setters that take a const std::string&. It gives the callback type
// that chips and sizeSelector call with the stored value of the tapped choice.
std::function<void(const std::string&)> bindText(const std::shared_ptr<WidgetSettingsCubit>& cubit, void (WidgetSettingsCubit::*op)(const std::string&)) {
  std::weak_ptr<WidgetSettingsCubit> weak = cubit;
  return [weak, op](const std::string& v) {
    if (auto c = weak.lock()) ((*c).*op)(v);
  };
}

// The callback keeps a plain pointer to the context, not a copy, so it may run only while that
// context is alive. The pages use it for a "Done" button that has nothing to do but leave.
std::function<void()> closeScreen(BuildContext& context) {
  BuildContext* ctx = &context;
  return [ctx] { Navigator::pop(*ctx); };
}

// Holds plain pointers and owns no text, so the strings must outlive the spec. The rows below pass
// string literals, which live as long as the program.
struct WidgetRowSpec {
  const char* title;
  ui::Color tint;
  const char* route;
};

// One row of the main list, leading to a widget's own settings screen. The tint fills a 32 by 32
// rounded square in front of the title, and the opaque hit test makes the gaps in the row tappable
// too.
Widget widgetRow(BuildContext& context, const WidgetRowSpec& spec) {
  const auto& colors = newDesignSystemColor(context);
  BuildContext* ctx = &context;
  // The spec is a temporary at the call sites and is gone when the tap comes, so the handler
  // captures its own copy of the route.
  const std::string route = spec.route;
  return Semantics{
      .label = spec.title,
      .child = GestureDetector{
          .behavior = HitTestBehavior::opaque,
          .onTap = [ctx, route] { auto pushed = GoRouter::of(*ctx).push(route); },  // not waited for
          .child = Row{.crossAxisAlignment = CrossAxisAlignment::center,
                       .children = {Container{.decoration = BoxDecoration{.color = spec.tint, .borderRadius = BorderRadius::circular(8)},
                                              .width = 32,
                                              .height = 32},
                                    SizedBox{.width = 12},
                                    Expanded{.child = Column{
                                                 .mainAxisSize = MainAxisSize::min,
                                                 .crossAxisAlignment = CrossAxisAlignment::start,
                                                 .children = {Text{.data = spec.title,
                                                                   .style = poppinsMedium14(context).merge(
                                                                       {.color = colors.textColor})},
                                                              Text{.data = "Small · Medium · Large",
                                                                   .style = poppinsRegular12(context).merge(
                                                                       {.color = colors.secondaryTextColor})}}}},
                                    Icon{.icon = IconData{.codePoint = ui::material_icons::kChevronRight}, .size = 20,
                                         .color = colors.secondaryTextColor}}}}};
}

}  // namespace

// ---- the main list ----

void WidgetSettingsScreenState::initState() {
  cubit_ = sl().get<WidgetSettingsCubit>();
  // Among the four screens, only this one calls onInit. The detail screens just fetch the cubit
  // from the service locator and draw whatever state it holds.
  cubit_->onInit();
}

// Launched by this state: cancelled when it is disposed, so `this` is alive on resume.
Task<void> WidgetSettingsScreenState::choose(int which) {
  // A local copy of the pointer keeps the cubit object in existence for as long as this coroutine
  // is suspended on the sheet.
  auto cubit = cubit_;
  // 0 asks for the appearance and any other number for the time format. The numbers are those
  // passed to open(0) and open(1) in build, so the two places must change together.
  const bool appearance = which == 0;
  // The title, the list and, further down, the setter all hang on the same flag. A mismatch would
  // store a value of one setting in the other, for example "dark" as a time format.
  auto asking = showChoiceSheet(context(), appearance ? "Appearance" : "Time Format", appearance ? kAppearance : kTimeFormat);
  const std::optional<std::string> chosen = co_await std::move(asking);
  // Nothing chosen leaves the setting as it was. The sheet can stay open for any length of time,
  // so the cubit is checked again after the wait: the pointer held above keeps it alive, but does
  // not keep it from being closed.
  if (!chosen || cubit->isClosed()) co_return;
  if (appearance) {
    cubit->onAppearanceChanged(*chosen);
  } else {
    cubit->onTimeFormatChanged(*chosen);
  }
}

// Uses the context that the BlocBuilder passes to its builder, not the one given to build, which
// is why that parameter has no name. The builder captures the cubit pointer itself, so it does not
// reach back into this state.
Widget WidgetSettingsScreenState::build(BuildContext&) {
  auto cubit = cubit_;
  // The tap handlers stay in the widget tree, so they hold the state weakly and do not prolong its
  // life.
  auto self = weakHandle(this);
  // Makes a tap handler for one row; `which` goes on to choose unchanged. The state must still
  // exist and be mounted, because choose reads context() to show the sheet. The handler cannot
  // wait, so it launches the task on the state and returns.
  auto open = [self](int which) {
    return [self, which] {
      auto state = self.lock();
      if (state && state->mounted()) state->launch("widget settings: sheet", state->choose(which));
    };
  };
  return BlocBuilder<WidgetSettingsCubit>{
      .bloc = cubit,
      .builder = [cubit, open](BuildContext& context, const WidgetSettingsState& s) -> Widget {
        const auto& shared = s.settings.shared;
        // Any stored value other than "light" or "dark", an empty one included, is shown as
        // "System".
        const std::string appearance = shared.appearance == "light"  ? "Light"
                                       : shared.appearance == "dark" ? "Dark"
                                                                     : "System";
        // Either device choice (and no choice at all) draws the widgets' times in the time
        // format chosen for the app, so the row names the one that is in use now.
        const std::string device =
            DateFormatterUtil::userTimeFormat() == TimeFormatEnum::hm ? "Device (24 h)" : "Device (12 h)";
        // Only "24h" and "12h" are named directly; everything else falls through to the device
        // label. If "device_12h" is stored while the app's time format is hm, the row reads
        // "Device (24 h)".
        const std::string timeFormat = shared.timeFormat == "24h"   ? "24-hour"
                                       : shared.timeFormat == "12h" ? "12-hour"
                                                                    : device;
        // Three blocks: the links to the widgets, the options shared by them, and privacy. Each
        // switch pairs a field of `shared` with the setter for that same field, and a new switch
        // needs both. The cards with a header are wrapped in a column so that page sees header and
        // card as one block and puts its gap of 16 around the pair, not between the two.
        return page(
            context,
            {.title = "Widgets",
             .intro = "Put your day on your home screen. Widgets update all day and follow your phone's appearance.",
             .blocks = {card(context, {widgetRow(context, {"Current Class", ui::Color{0xFF5B9BFF}, "/current-class-widget-settings"}),
                                       widgetRow(context, {"To-Do List", ui::Color{0xFF34C759}, "/todo-list-widget-settings"}),
                                       widgetRow(context, {"Today at a Glance", ui::Color{0xFFFF9500}, "/today-glance-widget-settings"})}),
                        Column{.mainAxisSize = MainAxisSize::min,
                               .crossAxisAlignment = CrossAxisAlignment::stretch,
                               .children = {sectionHeader(context, "APPLIES TO ALL WIDGETS"),
                                            card(context,
                                                 {valueRow(context, "Appearance", "Light, Dark or follow your phone",
                                                           appearance, open(0)),
                                                  switchRow(context, "Tint to subject colour", "", shared.tintToSubjectColour,
                                                            bind(cubit, &WidgetSettingsCubit::onTintToSubjectColourChanged)),
                                                  switchRow(context, "Live Activity during class",
                                                            "Countdown in the Dynamic Island and lock screen",
                                                            shared.liveActivityDuringClass,
                                                            bind(cubit, &WidgetSettingsCubit::onLiveActivityChanged)),
                                                  valueRow(context, "Time format", "", timeFormat, open(1))})}},
                        Column{.mainAxisSize = MainAxisSize::min,
                               .crossAxisAlignment = CrossAxisAlignment::stretch,
                               .children = {sectionHeader(context, "PRIVACY"),
                                            card(context, {switchRow(context, "Hide details on lock screen",
                                                                     "Show \"Class in progress\" instead of the subject name",
                                                                     shared.hideDetailsOnLockScreen,
                                                                     bind(cubit, &WidgetSettingsCubit::onHideDetailsOnLockScreenChanged))})}}},
             .onDone = closeScreen(context)});
      }};
}

// ---- the current-class widget ----

void CurrentClassWidgetScreenState::initState() { cubit_ = sl().get<WidgetSettingsCubit>(); }

// Works as the main list's choose does: hold the cubit, wait for the sheet, then check for an
// answer and for a closed cubit before storing. 0 stands for the small widget and any other number
// for the now zone. Both questions offer the same list, so only the title tells the user which one
// is being answered.
Task<void> CurrentClassWidgetScreenState::choose(int which) {
  auto cubit = cubit_;
  auto asking = showChoiceSheet(context(), which == 0 ? "Small Widget Opens" : "Now Zone Opens", kTapOpens);
  const std::optional<std::string> chosen = co_await std::move(asking);
  if (!chosen || cubit->isClosed()) co_return;
  if (which == 0) {
    cubit->onCurrentClassSmallWidgetTapOpensChanged(*chosen);
  } else {
    cubit->onCurrentClassNowZoneTapOpensChanged(*chosen);
  }
}

// The page is rebuilt from the currentClass part of the settings. The sheet rows go through the
// state, while the switches, chips and size segments talk to the cubit directly, as they need no
// waiting.
Widget CurrentClassWidgetScreenState::build(BuildContext&) {
  auto cubit = cubit_;
  auto self = weakHandle(this);
  // The same guard as on the main list: the handler locks the weak handle and checks that the
  // state is mounted before launching choose, which needs a live context for its sheet.
  auto open = [self](int which) {
    return [self, which] {
      auto state = self.lock();
      if (state && state->mounted()) state->launch("widget settings: sheet", state->choose(which));
    };
  };
  return BlocBuilder<WidgetSettingsCubit>{
      .bloc = cubit,
      .builder = [cubit, open](BuildContext& context, const WidgetSettingsState& s) -> Widget {
        const auto& c = s.settings.currentClass;
        BuildContext* ctx = &context;
        // "Done" does more here than on the other screens, which only close: it first asks the
        // cubit to pin the widget. Only the result `unsupported` brings up the message, and the
        // screen closes whatever the result, even when the cubit is already gone. The toast has to
        // come before the pop, since it uses the context of the screen that is being closed.
        auto done = [ctx, weak = std::weak_ptr<WidgetSettingsCubit>(cubit)] {
          auto live = weak.lock();
          if (live && live->pinCurrentClassWidget() == PinWidgetResult::unsupported)
            showCustomToast(*ctx, "Your launcher can't add widgets automatically. Add it from your home screen instead.");
          Navigator::pop(*ctx);
        };
        // Stacks a header on its body as one block, so page puts no gap between them. It captures
        // by reference and is called only while the page is being put together; it must not be
        // stored in a handler.
        auto section = [&](const char* header, Widget body) {
          return Column{.mainAxisSize = MainAxisSize::min,
                        .crossAxisAlignment = CrossAxisAlignment::stretch,
                        .children = {sectionHeader(context, header), std::move(body)}};
        };
        // The sample is fixed text and does not follow the switches below it. sizeSelector stands
        // outside a card because it draws its own rounded surface. An unknown headerLabel or
        // whenNoClass leaves all chips of that group unmarked, whereas an unknown tap target still
        // shows a label, because labelOf falls back to the first choice. open(0) and open(1) must
        // match the numbers that choose tests.
        return page(
            context,
            {.title = "Current Class",
             .intro = "The class you're in, minutes left, and what to hand in next.",
             .blocks = {sample(context, {"NOW · PERIOD 3", "Mon 17 Aug", "Chemistry", "Lab 2 · Mr Patel", "Hand in notes",
                                         "24 min left · ends 10:50"}),
                        sizeSelector(context, c.size, bindText(cubit, &WidgetSettingsCubit::onCurrentClassSizeChanged)),
                        section("SHOW",
                                card(context, {switchRow(context, "Room", "", c.showRoom,
                                                         bind(cubit, &WidgetSettingsCubit::onCurrentClassShowRoomChanged)),
                                               switchRow(context, "Teacher", "", c.showTeacher,
                                                         bind(cubit, &WidgetSettingsCubit::onCurrentClassShowTeacherChanged)),
                                               switchRow(context, "Up next", "Next class in the right column (medium and large)",
                                                         c.showUpNext, bind(cubit, &WidgetSettingsCubit::onCurrentClassShowUpNextChanged)),
                                               switchRow(context, "Hand-in reminder", "", c.showHandInReminder,
                                                         bind(cubit, &WidgetSettingsCubit::onCurrentClassShowHandInReminderChanged)),
                                               switchRow(context, "Rest of today", "Agenda below the next class (large only)",
                                                         c.showRestOfToday,
                                                         bind(cubit, &WidgetSettingsCubit::onCurrentClassShowRestOfTodayChanged))})),
                        section("HEADER LABEL",
                                card(context, {chips(context,
                                      {{"Period number", "period_number"},
                                       {"Start – end time", "time_range"},
                                       {"Subject only", "subject_only"}},
                                      c.headerLabel, bindText(cubit, &WidgetSettingsCubit::onCurrentClassHeaderLabelChanged))})),
                        section("WHEN THERE'S NO CLASS",
                                card(context, {chips(context,
                                      {{"Show next class", "show_next_class"},
                                       {"Show next day", "show_next_day"},
                                       {"Keep it minimal", "keep_minimal"}},
                                      c.whenNoClass, bindText(cubit, &WidgetSettingsCubit::onCurrentClassWhenNoClassChanged))})),
                        section("TAP OPENS",
                                card(context, {valueRow(context, "Small widget", "", labelOf(kTapOpens, c.smallWidgetTapOpens),
                                                        open(0)),
                                               valueRow(context, "Now zone", "", labelOf(kTapOpens, c.nowZoneTapOpens),
                                                        open(1))}))},
             .onDone = done});
      }};
}

// ---- the to-do list widget ----

void TodoListWidgetScreenState::initState() { cubit_ = sl().get<WidgetSettingsCubit>(); }
Task<void> TodoListWidgetScreenState::choose(int) { co_return; }

// Needs no handle to the state, unlike the two screens above, because its controls report to the
// cubit directly and it opens no sheet.
Widget TodoListWidgetScreenState::build(BuildContext&) {
  auto cubit = cubit_;
  return BlocBuilder<WidgetSettingsCubit>{
      .bloc = cubit,
      .builder = [cubit](BuildContext& context, const WidgetSettingsState& s) -> Widget {
        const auto& t = s.settings.todoList;
        // Keeps a header and its card together as one block of the page. `body` is taken by value
        // and moved in, so the caller's widget is used up.
        auto section = [&](const char* header, Widget body) {
          return Column{.mainAxisSize = MainAxisSize::min,
                        .crossAxisAlignment = CrossAxisAlignment::stretch,
                        .children = {sectionHeader(context, header), std::move(body)}};
        };
        // The sample mixes plain strings, which turn into lines without an overdue part, with one
        // SampleLine that gives "Yesterday" in red. "Overdue only" and "Overdue tasks" are
        // separate settings with their own fields and setters, overdueOnly and includeOverdue, and
        // nothing here links them: switching one leaves the other as it is. In "SHOW TASKS" the
        // chips and a switch share a card, so card draws a divider between them.
        return page(
            context,
            {.title = "To-Do List",
             .intro = "Everything due, soonest first. Tick items off without opening the app.",
             .blocks = {sample(context, {"TO-DO", "2 of 5 done", SampleLine("• Exercises p.108", "Yesterday"), "• Bio-lab report  10:00",
                                         "• Macbeth Act III notes  21:00", "+3 more this week"}),
                        sizeSelector(context, t.size, bindText(cubit, &WidgetSettingsCubit::onTodoListSizeChanged)),
                        section("SHOW TASKS",
                                card(context, {chips(context,
                                                     {{"Due today", "due_today"},
                                                      {"Next 7 days", "next_7_days"},
                                                      {"All upcoming", "all_upcoming"}},
                                                     t.showTasks, bindText(cubit, &WidgetSettingsCubit::onTodoListShowTasksChanged)),
                                               switchRow(context, "Overdue only", "", t.overdueOnly,
                                                         bind(cubit, &WidgetSettingsCubit::onTodoListOverdueOnlyChanged))})),
                        section("INCLUDE",
                                card(context, {switchRow(context, "Overdue tasks", "Always listed first, in red",
                                                         t.includeOverdue, bind(cubit, &WidgetSettingsCubit::onTodoListIncludeOverdueChanged)),
                                               switchRow(context, "Exam revision tasks", "Marked with a test pill",
                                                         t.includeExamRevision,
                                                         bind(cubit, &WidgetSettingsCubit::onTodoListIncludeExamRevisionChanged)),
                                               switchRow(context, "Completed tasks",
                                                         "Shown struck-through at the bottom (large only)",
                                                         t.includeCompleted,
                                                         bind(cubit, &WidgetSettingsCubit::onTodoListIncludeCompletedChanged)),
                                               valueRow(context, "Subjects", "", "All", [] {})})),
                        section("SORT BY",
                                card(context, {chips(context, {{"Due time", "due_time"}, {"Priority", "priority"}, {"Subject", "subject"}},
                                      t.sortBy, bindText(cubit, &WidgetSettingsCubit::onTodoListSortByChanged))})),
                        section("BEHAVIOUR",
                                card(context, {switchRow(context, "Complete from widget",
                                                         "Tap the circle to mark as done without opening the app",
                                                         t.completeFromWidget,
                                                         bind(cubit, &WidgetSettingsCubit::onTodoListCompleteFromWidgetChanged)),
                                               switchRow(context, "Show due count", "Big number at small and large",
                                                         t.showDueCount, bind(cubit, &WidgetSettingsCubit::onTodoListShowDueCountChanged))}))},
             .onDone = closeScreen(context)});
      }};
}

// ---- the today-at-a-glance widget ----

void TodayGlanceWidgetScreenState::initState() { cubit_ = sl().get<WidgetSettingsCubit>(); }
Task<void> TodayGlanceWidgetScreenState::choose(int) { co_return; }

// Built like the to-do screen: the values come from the todayGlance part of the state, and the
// changes go straight to the cubit through weak callbacks.
Widget TodayGlanceWidgetScreenState::build(BuildContext&) {
  auto cubit = cubit_;
  return BlocBuilder<WidgetSettingsCubit>{
      .bloc = cubit,
      .builder = [cubit](BuildContext& context, const WidgetSettingsState& s) -> Widget {
        const auto& g = s.settings.todayGlance;
        // Takes `context` by reference from the running builder, so it is good for this one build
        // only.
        auto section = [&](const char* header, Widget body) {
          return Column{.mainAxisSize = MainAxisSize::min,
                        .crossAxisAlignment = CrossAxisAlignment::stretch,
                        .children = {sectionHeader(context, header), std::move(body)}};
        };
        // Room is a setting of this widget alone: it reads g.showRoom and calls the todayGlance
        // setter, apart from the switch of the same name on the current-class screen. The chip
        // values, such as "now_next_due" or "show_tomorrow", are what gets stored and compared, so
        // a label can be reworded freely, but a changed value would leave an already stored choice
        // unmarked. "Done" only closes the screen, as each change has already gone to the cubit
        // when it was made.
        return page(
            context,
            {.title = "Today at a Glance",
             .intro = "Your whole day: classes, activities and deadlines, soonest first.",
             .blocks = {sample(context, {"TODAY", "Monday 17 August", "NOW  Chemistry  until 10:50",
                                         "NEXT  English  11:10 · E · 5", "DUE  2 tasks  1 overdue"}),
                        sizeSelector(context, g.size, bindText(cubit, &WidgetSettingsCubit::onTodayGlanceSizeChanged)),
                        section("INCLUDE",
                                card(context, {switchRow(context, "Classes", "", g.includeClasses,
                                                         bind(cubit, &WidgetSettingsCubit::onTodayGlanceIncludeClassesChanged)),
                                               switchRow(context, "Activities & clubs", "", g.includeActivities,
                                                         bind(cubit, &WidgetSettingsCubit::onTodayGlanceIncludeActivitiesChanged)),
                                               switchRow(context, "Tasks due today", "As rows at their due time",
                                                         g.includeTasksDueToday,
                                                         bind(cubit, &WidgetSettingsCubit::onTodayGlanceIncludeTasksDueTodayChanged)),
                                               switchRow(context, "Exams", "Extra rows and the countdown footer",
                                                         g.includeExams, bind(cubit, &WidgetSettingsCubit::onTodayGlanceIncludeExamsChanged))})),
                        section("MEDIUM LAYOUT",
                                card(context, {chips(context, {{"Now / Next / Due", "now_next_due"}, {"Mini agenda", "mini_agenda"}},
                                      g.mediumLayout, bindText(cubit, &WidgetSettingsCubit::onTodayGlanceMediumLayoutChanged))})),
                        section("DETAILS",
                                card(context, {switchRow(context, "Room", "", g.showRoom,
                                                         bind(cubit, &WidgetSettingsCubit::onTodayGlanceShowRoomChanged)),
                                               switchRow(context, "Hand-ins per class", "Found in Medium+ notes under each class",
                                                         g.showHandInsPerClass,
                                                         bind(cubit, &WidgetSettingsCubit::onTodayGlanceShowHandInsPerClassChanged)),
                                               switchRow(context, "Hide past events", "Rows drop off once they end",
                                                         g.hidePastEvents,
                                                         bind(cubit, &WidgetSettingsCubit::onTodayGlanceHidePastEventsChanged))})),
                        section("AFTER THE LAST CLASS",
                                card(context, {chips(context,
                                                     {{"Show tomorrow", "show_tomorrow"},
                                                      {"Show tonight's tasks", "show_tonights_tasks"}},
                                                     g.afterLastClass,
                                                     bindText(cubit, &WidgetSettingsCubit::onTodayGlanceAfterLastClassChanged)),
                                               switchRow(context, "Show 'Done for today'", "", g.showDoneForToday,
                                                         bind(cubit, &WidgetSettingsCubit::onTodayGlanceShowDoneForTodayChanged))}))},
             .onDone = closeScreen(context)});
      }};
}

}  // namespace plannora
