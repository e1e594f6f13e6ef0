// The new-entry hub: the first page, the title in the user's words, the chips, and the settings
// and subjects it keeps current while open.
#include "lib/features/schedule/screens/form_bottom_sheet_view.h"

#include <gtest/gtest.h>

#include "lib/design/design_testing.h"
#include "lib/entries/bottom_sheet_create_repository.h"
#include "lib/entries/entry_service_testing.h"
#include "lib/features/schedule/form_bottom_sheet_dependencies.h"
#include "platform/core/service_locator.h"
#include "platform/ui/testing/widget_tester.h"

namespace plannora {
namespace form_bottom_sheet_view_test {
namespace {

namespace find = ui::find;

// Sets up the services the hub looks up and removes them again, so that each test starts with a
// clean locator. The tester is declared last and is therefore destroyed before the members above
// it.
struct Hub {
  std::shared_ptr<SettingsDataNotifier> settings = std::make_shared<SettingsDataNotifier>();
  std::shared_ptr<UsersSubjectsListNotifier> subjects = std::make_shared<UsersSubjectsListNotifier>();
  FormBottomSheetDependencies scope;
  ui::WidgetTester tester;

  Hub() {
    // The wrapper records requests, and it is registered along with the two notifiers before
    // scope.dependencies() so that the scope can find all three.
    sl().registerSingleton<IDioWrapper>(std::make_shared<testing::RecordingDioWrapper>());
    sl().registerSingleton<SettingsDataNotifier>(settings);
    sl().registerSingleton<UsersSubjectsListNotifier>(subjects);
    scope.dependencies();
  }
  ~Hub() {
    // Replacing the tree unmounts the hub while its services are still registered. Only then are
    // the scope and the registrations taken down.
    tester.pumpWidget(ui::SizedBox{});
    scope.dispose();
    sl().unregister<SettingsDataNotifier>();
    sl().unregister<UsersSubjectsListNotifier>();
    sl().unregister<IDioWrapper>();
  }
  // A second call updates the mounted hub instead of creating a new one, which is how a test
  // reaches didUpdateWidget. Settling is needed because the first page is selected only after a
  // frame.
  void show(int initialIndex) {
    tester.pumpWidget(testing::themed(PlannoraThemeEnum::light, FormBottomSheetView{.initialIndex = initialIndex}));
    tester.pumpAndSettle();
  }
};

TEST(NewEntryHub, TitleNamesTheKindInTheUsersWords) {
  using E = CreateScheduleBottomSheetViewsTypeEnum;
  struct Case {
    const char* note;
    E kind;
    GlobalSettingsData settings;
    const char* title;
  };
  GlobalSettingsData lessons, classes, unset, vacation, dayOff;
  lessons.taughtSessionName = {"Lessons", TaughtSessionsEnum::lessons};
  classes.taughtSessionName = {"Classes", TaughtSessionsEnum::classes};
  // The value 99 matches none of the known words, so the title must stop after "New ".
  unset.taughtSessionName = {"", static_cast<TaughtSessionsEnum>(99)};
  unset.daysOffName = {"", static_cast<DaysOffEnum>(99)};
  vacation.daysOffName = {"Vacations", DaysOffEnum::vacations};
  dayOff.daysOffName = {"Days off", DaysOffEnum::daysOff};
  // The plain holiday case uses the classes settings, whose daysOffName was never set, so it also
  // pins holidays as the default word.
  const Case cases[] = {
      {"lessons", E::classes, lessons, "New Lesson"},
      {"classes", E::classes, classes, "New Class"},
      {"no class word", E::classes, unset, "New "},
      {"holiday", E::holiday, classes, "New Holiday"},
      {"vacation", E::holiday, vacation, "New Vacation"},
      {"day off", E::holiday, dayOff, "New Day Off"},
      {"no holiday word", E::holiday, unset, "New "},
      {"exam", E::exam, unset, "New Exam"},
      {"task", E::tasks, unset, "New Task"},
      {"activity", E::xtra, unset, "New Activity"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    EXPECT_EQ(newEntryTitle(c.kind, c.settings), c.title);
  }
}

TEST(NewEntryHub, OpensOnTheGivenPageAndFollowsTheChips) {
  Hub hub;
  // Page 2 is the exam page. Finding "Save Exam" shows that the page itself was opened and not
  // only the title changed.
  hub.show(2);
  EXPECT_TRUE(hub.tester.any(find::text("New Exam")));
  EXPECT_TRUE(hub.tester.any(find::text("Save Exam")));
  for (const char* chip : {"Tasks", "Classes", "Exams", "Holiday", "Activities"}) EXPECT_TRUE(hub.tester.any(find::text(chip)));

  hub.tester.tap(find::text("Activities"));
  hub.tester.pumpAndSettle();
  EXPECT_TRUE(hub.tester.any(find::text("New Activity")));

  // Rebuilt with another first page: that page is selected again.
  hub.show(3);
  EXPECT_TRUE(hub.tester.any(find::text("New Holiday")));
}

TEST(NewEntryHub, KeepsSettingsAndSubjectsCurrentWhileOpen) {
  Hub hub;
  hub.show(3);
  // Copies the current settings and changes one field, so a new title can only come from the new
  // word.
  GlobalSettingsData renamed = hub.settings->value();
  renamed.daysOffName = {"Vacations", DaysOffEnum::vacations};
  hub.settings->setValue(renamed);
  hub.tester.pumpAndSettle();
  EXPECT_TRUE(hub.tester.any(find::text("New Vacation")));

  hub.subjects->setValue({SubjectModel{.id = "s1", .title = "Biology"}});
  // Read straight from the cubit with no pump in between: the subjects must arrive as soon as the
  // notifier is set.
  EXPECT_EQ(sl().get<FormViewCubit>()->state().subjectData.size(), 1u);
}

TEST(NewEntryHub, ScopeRegistersTheServiceLayerOnce) {
  Hub hub;
  // Kept to compare identity later: the second scope must neither replace this cubit nor, when
  // disposed, unregister or close it.
  auto cubit = sl().get<FormViewCubit>();
  EXPECT_TRUE(sl().isRegistered<IBottomSheetCreateRepository>());
  EXPECT_TRUE(sl().isRegistered<IBottomSheetCreateRemoteDataSource>());
  // A second hub scope finds them registered and leaves them to the first one.
  FormBottomSheetDependencies again;
  again.dependencies();
  EXPECT_EQ(sl().get<FormViewCubit>(), cubit);
  again.dispose();
  EXPECT_TRUE(sl().isRegistered<IBottomSheetCreateRepository>());
  EXPECT_EQ(sl().get<FormViewCubit>(), cubit);
  EXPECT_FALSE(cubit->isClosed());
}

}  // namespace
}  // namespace form_bottom_sheet_view_test
}  // namespace plannora
