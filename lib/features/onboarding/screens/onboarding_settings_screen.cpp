/*
 * Draws the settings check and turns taps into changes of the screen state's fields. A row goes
 * through pickOption and a schedule card through chooseType; where a sheet is opened, its answer
 * comes back later as a std::any, and the type put in must match the type the receiver casts to.
 * The two set-up sheets edit a private copy of their config and hand it over only through their
 * button, so a dismissed sheet leaves the screen as it was. At the end, confirm compares the
 * fields with the defaults for the log and opens the next page.
 */
#include "lib/features/onboarding/screens/onboarding_settings_screen.h"

#include <any>

#include "lib/design/font_utils_ex.h"
#include "lib/design/theme_ex.h"
#include "lib/design/widgets/common/custom_ink_well.h"
#include "lib/features/onboarding/onboarding_support.h"
#include "lib/features/onboarding/widgets/onboarding_widgets.h"
#include "platform/ui/bottom_sheet.h"
#include "platform/ui/box_decoration.h"
#include "platform/ui/container.h"
#include "platform/ui/flex.h"
#include "platform/ui/go_router.h"
#include "platform/ui/layout_boxes.h"
#include "platform/ui/media_query.h"
#include "platform/ui/navigator.h"
#include "platform/ui/scroll_views.h"
#include "platform/ui/text.h"
#include "platform/ui/wrap.h"

namespace plannora {

using namespace ui;

// The literals compared here repeat the initial values of the fields in
// OnboardingSettingsScreenState and must change together with them, or an untouched screen would
// report changes. The order of the checks fixes the order of the names: a Sunday start with "45
// minutes" gives "week_starts_on,class_length", and untouched defaults give an empty string.
std::string onboardingSettingsChangedFields(DayOfWeekEnum weekStart, const std::string& classLength,
                                            const std::string& dayStart, OnboardingScheduleType type) {
  std::string fields;
  // The comma goes in front of a name only when something is already in the list, so there is no
  // leading or trailing comma.
  auto add = [&](const char* name) { fields += (fields.empty() ? "" : ",") + std::string(name); };
  if (weekStart != DayOfWeekEnum::mon) add("week_starts_on");
  if (classLength != "60 minutes") add("class_length");
  if (dayStart != "9:00 AM") add("day_starts_at");
  // Only the type counts. The details set in the Week A/B and rotation sheets do not add a name of
  // their own.
  if (type != OnboardingScheduleType::sameEveryWeek) add("schedule_type");
  return fields;
}

namespace {

const Color kWhite{0xFFFFFFFF};

// A choice among a few: filled when selected.
Widget segment(BuildContext& context, const std::string& label, bool selected, std::function<void()> onTap) {
  const auto& colors = newDesignSystemColor(context);
  return CustomInkWell{
      .onTap = std::move(onTap),
      .child = Container{.padding = EdgeInsets::symmetric(14, 10),
                         .decoration = BoxDecoration{.color = selected ? kOnboardingAccent : colors.fieldBackgroundColor,
                                                     .borderRadius = BorderRadius::circular(12)},
                         .child = Text{.data = label,
                                       .style = selected ? poppinsMedium13(context).merge({.color = kWhite})
                                                         : poppinsMedium13(context)}}};
}

// Shared frame of the option sheet and both set-up sheets. The column takes only the height it
// needs, and the scroll view around it lets content taller than the sheet scroll instead of
// overflowing.
Widget sheetFrame(BuildContext& context, std::vector<Widget> children) {
  const auto& colors = newDesignSystemColor(context);
  return Container{.padding = EdgeInsets{20, 20, 20, 28},
                   .decoration = BoxDecoration{.color = colors.cardColor, .borderRadius = BorderRadius::onlyTop(28)},
                   .child = SingleChildScrollView{.child = Column{.mainAxisSize = MainAxisSize::min,
                                                                  .crossAxisAlignment = CrossAxisAlignment::stretch,
                                                                  .spacing = 14,
                                                                  .children = std::move(children)}}};
}

Widget sheetHeading(BuildContext& context, const char* badge, const char* title, const char* subtitle) {
  const auto& colors = newDesignSystemColor(context);
  return Column{.mainAxisSize = MainAxisSize::min,
                .crossAxisAlignment = CrossAxisAlignment::start,
                .spacing = 6,
                .children = {Text{.data = badge, .style = poppinsBold11(context).merge({.color = kOnboardingAccent})},
                             Text{.data = title, .style = poppinsBold20(context)},
                             Text{.data = subtitle,
                                  .style = poppinsRegular13(context).merge({.color = colors.secondaryTextColor})}}};
}

// --- Week A/B set-up ---

struct WeekABSheet;
// Edits a draft of the Week A/B set-up. Taps change only config_ and redraw the sheet; the screen
// learns of them when the button pops the sheet with the draft as its result.
class WeekABSheetState : public State<WeekABSheet> {
 public:
  void initState() override;
  Widget build(BuildContext& context) override;

 private:
  // The draft, filled in initState and thrown away if the sheet is dismissed.
  OnboardingWeekABConfig config_;
};
struct WeekABSheet {
  Key key;
  OnboardingWeekABConfig initial;
  using State = WeekABSheetState;
};

// Defined outside the class because widget().initial needs the full definition of WeekABSheet,
// which follows the state class.
void WeekABSheetState::initState() { config_ = widget().initial; }

Widget WeekABSheetState::build(BuildContext& context) {
  std::vector<Widget> weeks, starts;
  // count is captured by value, since the tap comes long after the loop has ended.
  for (int count : {2, 3, 4})
    weeks.push_back(Expanded{.child = segment(context, std::to_string(count) + " weeks", config_.weeksCount == count,
                                              [this, count] { setState([&] { config_.weeksCount = count; }); })});
  // week points to a string literal, so the pointer kept in the callback stays valid. The
  // comparison is between a std::string and that pointer, and so compares the text.
  for (const char* week : {"A", "B"})
    starts.push_back(Expanded{.child = segment(context, std::string("Week ") + week, config_.startingWeek == week,
                                               [this, week] { setState([&] { config_.startingWeek = week; }); })});
  // The button pops with the config itself inside the std::any. chooseType finds out which sheet
  // answered from this exact type, so wrapping another type here would be taken for a dismissal.
  return sheetFrame(
      context,
      {sheetHeading(context, "WEEK A/B", "Set up your week rotation",
                    "Your timetable repeats over more than one week. Two quick details."),
       Text{.data = "Number of weeks", .style = poppinsSemiBold14(context)}, Row{.spacing = 8, .children = weeks},
       Text{.data = "Starting week in your schedule", .style = poppinsSemiBold14(context)},
       Row{.spacing = 8, .children = starts},
       OnboardingPrimaryButton{.onPressed = [this] { Navigator::pop(this->context(), std::any(config_)); },
                               .text = "Looks right"}});
}

// --- Day rotation set-up ---

struct DayRotationSheet;
// Same draft scheme as WeekABSheetState, with one added rule: startingDay has to stay within 1 to
// cycleLength, so changing the length may also change the starting day.
class DayRotationSheetState : public State<DayRotationSheet> {
 public:
  void initState() override;
  Widget build(BuildContext& context) override;

 private:
  // The draft; the screen's own rotation_ is not touched while the sheet is open.
  OnboardingDayRotationConfig config_;
};
struct DayRotationSheet {
  Key key;
  OnboardingDayRotationConfig initial;
  using State = DayRotationSheetState;
};

void DayRotationSheetState::initState() { config_ = widget().initial; }

// Builds three groups of choices from the draft. The starting-day group depends on the chosen
// cycle length, so it is worked out again on each redraw.
Widget DayRotationSheetState::build(BuildContext& context) {
  std::vector<Widget> lengths, days, starts;
  for (int n = 2; n <= 6; ++n)
    lengths.push_back(Expanded{.child = segment(context, std::to_string(n), config_.cycleLength == n, [this, n] {
                                 setState([&] {
                                   config_.cycleLength = n;
                                   // Keeps the starting day inside the shortened cycle. With day 5
                                   // of 6 chosen, picking a length of 3 resets the start to day 1,
                                   // while picking 5 leaves it at day 5. Without this, no "Day"
                                   // choice would be highlighted and the sheet could return a day
                                   // the cycle does not have.
                                   if (config_.startingDay > n) config_.startingDay = 1;
                                 });
                               })});
  for (const DayOfWeekModel& day : dayOfWeekList()) {
    const bool on = config_.schoolDays.contains(day.value);
    // Only the enum value is copied into the callback, so it does not depend on the loop's
    // reference to day.
    days.push_back(segment(context, day.label, on, [this, value = day.value] {
      setState([&] {
        // A tap toggles the day: present is removed, absent is added. The change is made on a
        // copy, which then replaces the whole set.
        auto copy = config_.schoolDays;
        if (copy.contains(value))
          copy.erase(value);
        else
          copy.insert(value);
        config_.schoolDays = std::move(copy);
      });
    }));
  }
  // Offers exactly the days of the current cycle: a length of 4 gives "Day 1" to "Day 4".
  for (int n = 1; n <= config_.cycleLength; ++n)
    starts.push_back(segment(context, "Day " + std::to_string(n), config_.startingDay == n,
                             [this, n] { setState([&] { config_.startingDay = n; }); }));
  // Pops with an OnboardingDayRotationConfig, the second of the two types chooseType looks for.
  return sheetFrame(
      context,
      {sheetHeading(context, "DAY ROTATION", "Set up your day rotation",
                    "Your timetable runs on a day cycle — Day 1, Day 2, and so on."),
       Text{.data = "Number of days in the cycle", .style = poppinsSemiBold14(context)},
       Row{.spacing = 8, .children = lengths},
       Text{.data = "Days school runs", .style = poppinsSemiBold14(context)},
       Wrap{.spacing = 8, .runSpacing = 8, .children = days},
       Text{.data = "Starting day in your schedule", .style = poppinsSemiBold14(context)},
       Wrap{.spacing = 8, .runSpacing = 8, .children = starts},
       OnboardingPrimaryButton{.onPressed = [this] { Navigator::pop(this->context(), std::any(config_)); },
                               .text = "Looks right"}});
}

}  // namespace

// Opens the sheet and returns at once; the choice arrives later in onComplete, which passes it to
// store. Both callbacks outlive this call, so the strings are captured by value. field is kept as
// a bare pointer and must therefore outlive the sheet, as the literals passed by build do.
void OnboardingSettingsScreenState::pickOption(const std::string& title, std::vector<std::string> options,
                                               std::string current, const char* field,
                                               std::function<void(const std::string&)> store) {
  BuildContext& page = context();
  // Caps the sheet at 70% of the screen height, for example 560 on a screen 800 high.
  const double maxHeight = MediaQuery::of(page).size.height * 0.7;
  auto picked = openModalBottomSheet(
      page, {.builder = [title, options, current, maxHeight](BuildContext& sheet) -> Widget {
               std::vector<Widget> rows{Text{.data = title, .style = poppinsSemiBold17(sheet)}};
               for (const std::string& option : options) {
                 // The tick depends on an exact text match, so a current value missing from
                 // options leaves every row without one.
                 const bool selected = option == current;
                 // option is copied because the tap happens after the loop. It is popped as a
                 // std::string, the type onComplete casts to.
                 rows.push_back(CustomInkWell{
                     .onTap = [&sheet, option] { Navigator::pop(sheet, std::any(option)); },
                     .child = Container{
                         .padding = EdgeInsets::symmetric(12, 12),
                         .decoration = BoxDecoration{.color = selected ? kOnboardingAccent.withOpacity(0.12)
                                                                       : Color{0x00000000},
                                                     .borderRadius = BorderRadius::circular(12)},
                         .child = Row{.children = {Expanded{.child = Text{.data = option,
                                                                          .style = poppinsMedium15(sheet)}},
                                                   Text{.data = selected ? "✓" : "",
                                                        .style = poppinsSemiBold15(sheet).merge(
                                                            {.color = kOnboardingAccent})}}}}});
               }
               // The height cap sits outside sheetFrame, whose scroll view makes the rows beyond
               // it reachable.
               return ConstrainedBox{.constraints = BoxConstraints{.maxHeight = maxHeight},
                                     .child = sheetFrame(sheet, std::move(rows))};
             },
             .isScrollControlled = true,
             .backgroundColor = Color{0x00000000}});
  // The sheet may finish after the screen has gone, so the callback holds a weak handle and not
  // the state itself.
  picked->onComplete([self = weakHandle(this), current, field, store](const std::any& value) {
    // The pointer form of any_cast gives null for an empty or differently typed value instead of
    // throwing.
    const auto* chosen = std::any_cast<std::string>(&value);
    auto state = self.lock();
    // These checks must come before store runs: the callbacks made in build capture a raw this,
    // which is usable only while the state exists.
    if (!chosen || !state || !state->mounted()) return;
    // Picking the row that is already ticked logs nothing, though the same value is stored again
    // below.
    if (*chosen != current) logOnboarding(state->context(), "settings_edited", {{"field", field}});
    state->setState([&] { store(*chosen); });
  });
}

// "Same every week" needs no details and takes effect at once. The other two types take effect
// only when their sheet returns a config, so until then the old card stays highlighted.
void OnboardingSettingsScreenState::chooseType(OnboardingScheduleType type) {
  BuildContext& page = context();
  if (type == OnboardingScheduleType::sameEveryWeek) {
    // Compared before the assignment below, after which type_ would always equal type. Tapping the
    // chosen card again is not logged.
    if (type_ != type) logOnboarding(page, "settings_edited", {{"field", "schedule_type"}});
    setState([&] { type_ = type; });
    return;
  }
  const bool weekAB = type == OnboardingScheduleType::weekAB;
  // Copies for the builder, which then needs no access to the state. As they come from the last
  // confirmed values, a reopened sheet starts where the student left it.
  const OnboardingWeekABConfig ab = weekAB_;
  const OnboardingDayRotationConfig rotation = rotation_;
  auto closed = openModalBottomSheet(
      page, {.builder = [weekAB, ab, rotation](BuildContext&) -> Widget {
               if (weekAB) return WeekABSheet{.initial = ab};
               return DayRotationSheet{.initial = rotation};
             },
             .isScrollControlled = true,
             .backgroundColor = Color{0x00000000}});
  closed->onComplete([self = weakHandle(this), type](const std::any& value) {
    auto state = self.lock();
    if (!state || !state->mounted()) return;
    // A std::any holds one type at a time, so at most one of these two pointers is set.
    const auto* ab = std::any_cast<OnboardingWeekABConfig>(&value);
    const auto* rotation = std::any_cast<OnboardingDayRotationConfig>(&value);
    if (!ab && !rotation) return;  // dismissed
    // Logged for each confirmed sheet, even if the type was already chosen, unlike the plain type
    // above.
    logOnboarding(state->context(), "settings_edited", {{"field", "schedule_type"}});
    // The type and its config change in one update, so no redraw sees the new type with the old
    // details. The config of the other type is kept.
    state->setState([&] {
      state->type_ = type;
      if (ab) state->weekAB_ = *ab;
      if (rotation) state->rotation_ = *rotation;
    });
  });
}

// Logs the values as they stand at the tap, before leaving. With only the rotation card changed,
// changed_fields is "schedule_type".
void OnboardingSettingsScreenState::confirm() {
  logOnboarding(context(), "settings_confirmed",
                {{"changed_fields", onboardingSettingsChangedFields(weekStart_.value, classLength_, dayStart_, type_)}});
  auto page = GoRouter::of(context()).push("/onboarding-reveal-screen");
}

Widget OnboardingSettingsScreenState::build(BuildContext& context) {
  const auto& colors = newDesignSystemColor(context);
  const TextStyle secondary = poppinsRegular12(context).merge({.color = colors.secondaryTextColor});
  // row and card capture by reference, which is fine because they are called only during this
  // build. The tap callbacks run later, so they capture this and copies instead.
  auto row = [&](const char* title, const std::string& value, std::function<void()> onTap) -> Widget {
    return CustomInkWell{
        .onTap = std::move(onTap),
        .child = Container{
            .padding = EdgeInsets::symmetric(14, 12),
            .decoration = BoxDecoration{.color = colors.fieldBackgroundColor, .borderRadius = BorderRadius::circular(14)},
            .child = Row{.children = {Expanded{.child = Text{.data = title, .style = poppinsMedium14(context)}},
                                      Text{.data = value + "  ›",
                                           .style = poppinsSemiBold14(context).merge({.color = kOnboardingAccent})}}}}};
  };
  // A null badge means no chip beside the title, hence the check before the Text is built from it.
  auto card = [&](OnboardingScheduleType type, const char* title, const char* description, const char* badge) -> Widget {
    const bool selected = type_ == type;
    std::vector<Widget> heading{Expanded{.child = Text{.data = title, .style = poppinsSemiBold15(context)}}};
    if (badge)
      heading.push_back(Container{.padding = EdgeInsets::symmetric(8, 3),
                                  .decoration = BoxDecoration{.color = kOnboardingAccent.withOpacity(0.12),
                                                              .borderRadius = BorderRadius::circular(10)},
                                  .child = Text{.data = badge, .style = poppinsMedium11(context).merge(
                                                                       {.color = kOnboardingAccent})}});
    // The tap asks chooseType and selects nothing itself; the thicker accent border follows type_
    // on the next redraw.
    return CustomInkWell{
        .onTap = [this, type] { chooseType(type); },
        .child = Container{
            .padding = EdgeInsets::all(14),
            .decoration = BoxDecoration{.color = colors.cardColor,
                                        .border = Border::all(selected ? kOnboardingAccent : colors.outlineColor.withOpacity(0.5),
                                                              selected ? 2 : 1),
                                        .borderRadius = BorderRadius::circular(16)},
            .child = Column{.mainAxisSize = MainAxisSize::min,
                            .crossAxisAlignment = CrossAxisAlignment::stretch,
                            .spacing = 4,
                            .children = {Row{.spacing = 8, .children = heading},
                                         Text{.data = description, .style = secondary}}}}};
  };
  // The option sheet works with labels only, so the day list is reduced to them here and turned
  // back into a model after the choice.
  std::vector<std::string> days;
  for (const DayOfWeekModel& day : firstDayOfWeekList()) days.push_back(day.label);
  Widget sheet = Column{
      .mainAxisSize = MainAxisSize::min,
      .crossAxisAlignment = CrossAxisAlignment::stretch,
      .spacing = 10,
      .children = {
          onboardingTitle(context, "Check these settings", "Pre-filled from your photo — fix anything that's off."),
          row("Week starts on", weekStart_.label,
              [this, days] {
                // Looks the chosen label up in the list the options came from, so that weekStart_
                // gets its label and enum value together. A label that is not found would leave
                // weekStart_ unchanged.
                pickOption("Week starts on", days, weekStart_.label, "week_start", [this](const std::string& name) {
                  for (const DayOfWeekModel& day : firstDayOfWeekList())
                    if (day.label == name) weekStart_ = day;
                });
              }),
          row("Classes are usually", classLength_,
              [this] {
                // These texts are also the stored values. "60 minutes" must stay spelled as in the
                // field's default and in onboardingSettingsChangedFields, or the tick and the
                // change check would no longer agree.
                pickOption("Classes are usually",
                           {"30 minutes", "45 minutes", "50 minutes", "60 minutes", "75 minutes", "90 minutes"},
                           classLength_, "class_length", [this](const std::string& v) { classLength_ = v; });
              }),
          row("School day starts", dayStart_,
              [this] {
                // The same holds for "9:00 AM", the default for the start of the day.
                pickOption("School day starts",
                           {"7:00 AM", "7:30 AM", "8:00 AM", "8:30 AM", "9:00 AM", "9:30 AM", "10:00 AM"}, dayStart_,
                           "day_start", [this](const std::string& v) { dayStart_ = v; });
              }),
          Text{.data = "Schedule type", .style = poppinsSemiBold14(context)},
          card(OnboardingScheduleType::sameEveryWeek, "Same every week",
               "Your timetable repeats — Monday's classes are the same every Monday.", "Most schools"),
          card(OnboardingScheduleType::weekAB, "Week A/B",
               "Two timetables that alternate — Week A one week, Week B the next.", nullptr),
          card(OnboardingScheduleType::dayRotation, "Day rotation",
               "Days follow a cycle — Day 1, Day 2, Day 3… whatever the weekday.", nullptr),
          OnboardingPrimaryButton{.onPressed = [this] { confirm(); }, .text = "Looks right"}}};
  return OnboardingCalendarSheetScaffold{.dim = 0.42,
                                         .sheet = SingleChildScrollView{.child = sheet}};
}

}  // namespace plannora
