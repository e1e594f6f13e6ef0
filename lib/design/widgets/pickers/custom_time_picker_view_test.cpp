// The picker fields driven like a user: the default date range, the forced 12- or 24-hour
// clock, a time pick keeping the day, read-only fields, placeholders, and a V4 error that
// clears itself one frame after a valid pick.
#include "lib/design/widgets/pickers/custom_time_picker_view.h"

#include <gtest/gtest.h>

#include "lib/design/design_testing.h"
#include "lib/design/widgets/pickers/safe_picker_utils.h"
#include "platform/core/zone_pin_testing.h"
#include "platform/ui/date_picker_dialog.h"
#include "platform/ui/form.h"
#include "platform/ui/media_query.h"
#include "platform/ui/navigator.h"
#include "platform/ui/testing/widget_tester.h"
#include "platform/ui/text.h"

namespace plannora {
namespace custom_time_picker_view_test {
namespace {

using namespace ui;

// The inputs are month ends that a plain shift of the month would push into the next one. The
// expected values are midnights, so the first case, which starts at 10:00, also shows that the
// time of day is dropped.
TEST(SafePickerUtils, EighteenMonthsAheadWithoutRunningIntoTheNextMonth) {
  ZonePin zone("UTC");
  struct Case {
    const char* note;
    DateTime today, expected;
  };
  const Case cases[] = {
      {"mid-month", DateTime::local(2025, 1, 15, 10), DateTime::local(2026, 7, 15)},
      {"31 August: the end of February", DateTime::local(2025, 8, 31), DateTime::local(2027, 2, 28)},
      {"31 August before a leap February", DateTime::local(2026, 8, 31), DateTime::local(2028, 2, 29)},
      {"31 December: the end of June", DateTime::local(2025, 12, 31), DateTime::local(2027, 6, 30)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    DateTime last = SafePickerUtils::defaultLastDate(c.today);
    EXPECT_EQ(last.toIso8601String(), c.expected.toIso8601String());
  }
}

// Without a value the placeholder is shown up to its star, and an empty one gives way to a text
// chosen by the date flag. With a value, the time cases follow the format enum and not the "hh:mm
// a" pattern: 14:30 becomes "2.30 PM" for jm and "14.30" for hm. The date case follows its
// pattern.
TEST(PickerDisplayText, ValueOrPlaceholderCutAtTheStar) {
  ZonePin zone("UTC");
  DateTime value = DateTime::local(2025, 3, 3, 14, 30);
  EXPECT_EQ(pickerDisplayText(std::nullopt, false, TimeFormatEnum::jm, "hh:mm a", "Start Time*"), "Start Time");
  EXPECT_EQ(pickerDisplayText(std::nullopt, false, TimeFormatEnum::jm, "hh:mm a", ""), "Select time");
  EXPECT_EQ(pickerDisplayText(std::nullopt, true, TimeFormatEnum::jm, "hh:mm a", ""), "Select date");
  EXPECT_EQ(pickerDisplayText(value, false, TimeFormatEnum::jm, "hh:mm a", "x"), "2.30 PM");
  EXPECT_EQ(pickerDisplayText(value, false, TimeFormatEnum::hm, "hh:mm a", "x"), "14.30");
  EXPECT_EQ(pickerDisplayText(value, true, TimeFormatEnum::jm, "MMM d, y", "x"), "Mar 3, 2025");
}

// A page keeping one first-generation field's value, as its callers do.
struct PickerPage;
// Keeps the value outside the field: a pick arrives through onChanged, is stored inside setState
// and reaches the field with the next build. `changes` counts the calls, so a test can tell no
// callback from one that repeats the same value.
class PickerPageState : public State<PickerPage> {
 public:
  PickerValue value;
  int changes = 0;
  Widget build(BuildContext&) override;
};
struct PickerPage {
  Key key;
  CustomTimePickerView field;
  using State = PickerPageState;
};
Widget PickerPageState::build(BuildContext&) {
  CustomTimePickerView field = widget().field;
  // A stored value replaces the one the field was configured with; until there is one, the field's
  // own value stays.
  if (value) field.value = value;
  field.onChanged = [this](const DateTime& v) { setState([&] { value = v, ++changes; }); };
  return field;
}

// Members are built in the order they are declared, so the zone is pinned before the tester starts
// and released after it has gone. The tester's clock stands at 10:00 UTC on 15 January 2025, which
// is "today" for the pickers.
struct Host {
  ZonePin zone{"UTC"};
  WidgetTester t{{393, 852}, DateTime::utc(2025, 1, 15, 10).microsecondsSinceEpoch()};
  GlobalKey<PickerPageState> page;
  explicit Host(CustomTimePickerView field, bool device24 = false) {
    MediaQueryData media;
    media.alwaysUse24HourFormat = device24;
    // Set before the first pump, so the first build already sees the device's clock setting.
    t.setMediaQuery(media);
    t.pumpWidget(testing::themed(PlannoraThemeEnum::light, Navigator{.pages = {Page{.key = "home", .child = PickerPage{.key = page, .field = std::move(field)}}}}));
  }
  PickerPageState& state() { return *page.currentState(); }
  // Finds the field by the text it shows at that moment, so callers pass the formatted value once
  // there is one. runAsync gives the task behind the tap a chance to run, and pumpAndSettle then
  // draws frames until the dialog stands still.
  void open(const std::string& shown) {
    t.tap(find::text(shown));
    t.runAsync();
    t.pumpAndSettle();
  }
};

TEST(CustomTimePickerView, ADateFieldOffersTodayToEighteenMonthsAhead) {
  Host h(CustomTimePickerView{.placeholder = "Due date", .viewType = CustomTimePickerViewType::date});
  h.open("Due date");
  const DatePickerDialog& dialog = h.t.widget<DatePickerDialog>(find::byType<DatePickerDialog>());
  // Only the day of the first date is compared, whereas the last date is compared whole, midnight
  // included.
  EXPECT_EQ(dialog.options.firstDate.dateOnly().toIso8601String(), DateTime::local(2025, 1, 15).toIso8601String());
  EXPECT_EQ(dialog.options.lastDate.toIso8601String(), DateTime::local(2026, 7, 15).toIso8601String());
  EXPECT_EQ(h.t.enabled(find::bySemanticsLabel("January 14, 2025")), false) << "no day before today";
  EXPECT_EQ(h.t.enabled(find::bySemanticsLabel("January 20, 2025")), true);

  h.t.tap(find::text("20"));
  h.t.pump();
  h.t.tap(find::text("OK"));
  h.t.runAsync();
  h.t.pumpAndSettle();
  EXPECT_FALSE(h.t.any(find::byType<DatePickerDialog>()));
  ASSERT_TRUE(h.state().value);
  EXPECT_EQ(h.state().value->toIso8601String(), DateTime::local(2025, 1, 20).toIso8601String());
}

// Each case sets the device's clock against the field's format, so the dialog can pass only by
// following the field.
TEST(CustomTimePickerView, TheTimeFormatForcesTheDialogsClock) {
  struct Case {
    const char* note;
    TimeFormatEnum format;
    bool device24;
    const char* shown;
    bool amPm;
  };
  const Case cases[] = {
      {"hm on a 12-hour device", TimeFormatEnum::hm, false, "09:00", false},
      {"jm on a 24-hour device", TimeFormatEnum::jm, true, "9:00 AM", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    Host h(CustomTimePickerView{.placeholder = "Start", .timeFormat = c.format}, c.device24);
    // Written straight into the state, without onChanged, so `changes` is still 0 when the dialog
    // opens.
    h.state().value = DateTime::local(2025, 3, 3, 9, 0);
    h.state().setState();
    h.t.pump();
    // The field writes times with a dot and the dialog with a colon, so this text can match only
    // the field and c.shown only the dialog.
    h.open(c.format == TimeFormatEnum::hm ? "09.00" : "9.00 AM");
    EXPECT_TRUE(h.t.any(find::text(c.shown)));
    EXPECT_EQ(h.t.any(find::text("PM")), c.amPm);
    h.t.tap(find::text("Cancel"));
    h.t.runAsync();
    h.t.pumpAndSettle();
    EXPECT_EQ(h.state().changes, 0) << "a dismissed dialog changes nothing";
  }
}

// The value's day, 3 March, differs from the clock's 15 January, so a result built on today
// instead of on the value would fail.
TEST(CustomTimePickerView, ATimePickKeepsTheDay) {
  Host h(CustomTimePickerView{.placeholder = "Start", .timeFormat = TimeFormatEnum::hm});
  h.state().value = DateTime::local(2025, 3, 3, 9, 0);
  h.state().setState();
  h.t.pump();
  h.open("09.00");
  // Five steps take hour 9 to 14 and thirty take minute 0 to 30. The comma puts a pump after each
  // tap, so the next tap meets an updated dialog.
  for (int i = 0; i < 5; ++i) h.t.tap(find::text("Hour +")), h.t.pump();
  for (int i = 0; i < 30; ++i) h.t.tap(find::text("Min +")), h.t.pump();
  EXPECT_TRUE(h.t.any(find::text("14:30")));
  h.t.tap(find::text("OK"));
  h.t.runAsync();
  h.t.pumpAndSettle();
  ASSERT_TRUE(h.state().value);
  EXPECT_EQ(h.state().value->toIso8601String(), DateTime::local(2025, 3, 3, 14, 30).toIso8601String());
  EXPECT_TRUE(h.t.any(find::text("14.30")));
}

TEST(CustomTimePickerView, AReadOnlyFieldOpensNothing) {
  Host h(CustomTimePickerView{.placeholder = "Start Time*", .isReadOnly = true});
  h.open("Start Time");
  EXPECT_FALSE(h.t.any(find::byType<TimePickerDialog>()));
}

TEST(CustomTimePickerViewV4, AStaleErrorGoesOneFrameAfterAValidPick) {
  ZonePin zone("UTC");
  WidgetTester t{{393, 852}, DateTime::utc(2025, 1, 15, 10).microsecondsSinceEpoch()};
  GlobalKey<FormState> form;
  const DateTime start = DateTime::local(2025, 1, 20);
  t.pumpWidget(testing::themed(PlannoraThemeEnum::light, Navigator{.pages = {Page{
                             .key = "home",
                             .child = Form{.key = form,
                                           .child = CustomTimePickerViewV4{
                                               .value = DateTime::local(2025, 1, 16),
                                               .timeFormatStyle = "MMM d, y",
                                               .viewType = CustomTimePickerViewTypeV4::date,
                                               .validator = [start](const PickerValue& v) -> std::string {
                                                 // An empty string means valid. A missing value
                                                 // passes too, since there is then no date to
                                                 // compare.
                                                 return v && v->isBefore(start) ? "End date must be after start date." : "";
                                               }}}}}}));
  // Validating by hand brings up the error: 16 January lies before the start on the 20th.
  form.currentState()->validate();
  t.pump();
  ASSERT_TRUE(t.any(find::text("End date must be after start date.")));
  t.tap(find::text("Jan 16, 2025"));
  t.runAsync();
  t.pumpAndSettle();
  t.tap(find::text("25"));
  t.pump();
  t.tap(find::text("OK"));
  t.runAsync();
  // Two single frames: the first takes in the picked value, the second gives the old error the
  // later frame in which it goes.
  t.pump();
  t.pump();
  t.pumpAndSettle();
  // The tree is pumped once, with a fixed value of 16 January, so the new date on screen comes
  // from state kept below the form and not from a caller.
  EXPECT_TRUE(t.any(find::text("Jan 25, 2025")));
  EXPECT_FALSE(t.any(find::text("End date must be after start date.")));
}

}  // namespace
}  // namespace custom_time_picker_view_test
}  // namespace plannora
