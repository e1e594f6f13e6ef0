// The paired start/end rows: their checks on their own values, and what the form shows.
#include "lib/design/fields/start_end_pickers.h"

#include <gtest/gtest.h>

#include "lib/design/design_testing.h"
#include "platform/ui/form.h"
#include "platform/ui/testing/widget_tester.h"
#include "platform/ui/text.h"

namespace plannora {
namespace start_end_pickers_test {
namespace {

namespace find = ui::find;

TEST(StartEndDates, ChecksItsOwnValues) {
  const DateTime march3 = DateTime::local(2025, 3, 3);
  const DateTime march4 = DateTime::local(2025, 3, 4);
  struct Case {
    const char* note;
    std::optional<DateTime> start, end;
    const char* startMessage;
    const char* endMessage;
  };
  // Each row gives both messages, which pins down which of the two fields speaks. With only the
  // end picked, the start's field complains and the end's stays silent, so one omission is not
  // reported twice.
  const Case cases[] = {
      {"nothing picked", std::nullopt, std::nullopt, "Please select start date", "Please select end date"},
      {"only the start", march3, std::nullopt, "", "Please select end date"},
      {"only the end", std::nullopt, march4, "Please select start date", ""},
      {"equal dates pass", march3, march3, "", ""},
      {"end after start", march3, march4, "", ""},
      {"end before start", march4, march3, "", "End date must be after start date."},
  };
  for (const Case& c : cases) {
    // Names the row in a failure message; as the checks are EXPECTs, the remaining rows still run.
    SCOPED_TRACE(c.note);
    EXPECT_EQ(validateStartDate(c.start), c.startMessage);
    EXPECT_EQ(validateEndDate(c.start, c.end), c.endMessage);
  }
}

TEST(StartEndTime, ChecksItsOwnValues) {
  const DateTime nine = DateTime::local(2025, 3, 3, 9);
  const DateTime ten = DateTime::local(2025, 3, 3, 10);
  EXPECT_EQ(validateStartTime(std::nullopt), "Please select start time");
  EXPECT_EQ(validateEndTime(nine, std::nullopt), "Please select end time");
  EXPECT_EQ(validateEndTime(nine, ten), "");
  EXPECT_EQ(validateEndTime(ten, nine), "End time must be after start time.");
  // The counterpart of "equal dates pass": a date range may begin and end on one value, a time
  // range may not.
  EXPECT_EQ(validateEndTime(nine, nine), "End time must be after start time.");
}

// The end lies one day before the start, so both fields are filled and the order check is what
// fails.
TEST(StartEndDatesWidget, TitlesAndTheFormsMessages) {
  ui::GlobalKey<ui::FormState> form;
  ui::WidgetTester tester;
  tester.pumpWidget(testing::themed(
      PlannoraThemeEnum::light,
      ui::Form{.key = form,
               .child = StartEndDatesWidget{.startDate = DateTime::local(2025, 3, 10),
                                            .endDate = DateTime::local(2025, 3, 9)}}));
  EXPECT_TRUE(tester.any(find::text("Start Date")));
  EXPECT_TRUE(tester.any(find::text("End Date")));
  EXPECT_TRUE(tester.any(find::text("Mon, 10 Mar 2025")));
  // The key reaches the form's state, whose validate() runs the pickers' validators. Their message
  // is looked for after the next pump, once the frame showing it has been built.
  EXPECT_FALSE(form.currentState()->validate());
  tester.pump();
  EXPECT_TRUE(tester.any(find::text("End date must be after start date.")));

  // Pumps a new tree under the same form key, now without dates; "From" has to replace the
  // built-in title, not join it.
  tester.pumpWidget(testing::themed(
      PlannoraThemeEnum::light,
      ui::Form{.key = form,
               .child = StartEndDatesWidget{.useCustomTitles = true, .startTitle = "From", .endTitle = "Until"}}));
  EXPECT_TRUE(tester.any(find::text("From")));
  EXPECT_FALSE(tester.any(find::text("Start Date")));
}

// With no times set, the pickers show their placeholders. The widget passes "Start Time*" and "End
// Time*", yet the plain text is what must be found.
TEST(StartEndTimeWidget, PlaceholdersCutBeforeTheStar) {
  ui::WidgetTester tester;
  tester.pumpWidget(testing::themed(PlannoraThemeEnum::dark, ui::Form{.child = StartEndTimeWidget{}}));
  EXPECT_TRUE(tester.any(find::text("Start Time")));
  EXPECT_TRUE(tester.any(find::text("End Time")));
}

}  // namespace
}  // namespace start_end_pickers_test
}  // namespace plannora
