// The connected-students page's header: the parent's initials from the profile the portal's
// shell loaded, and none when the profile has no name.
#include "lib/features/parent/connections/screens/connected_students_screen.h"

#include <gtest/gtest.h>

#include "lib/design/design_testing.h"
#include "lib/features/parent/connections/parent_connect_testing.h"
#include "lib/features/parent/portal/parent_home_cubit.h"
#include "platform/core/service_locator.h"
#include "platform/ui/navigator.h"
#include "platform/ui/text.h"

namespace plannora {
namespace connected_students_screen_test {
namespace {

namespace find = ui::find;

TEST(ConnectedStudentsScreen, TheHeaderShowsTheParentsInitialsFromTheShellsProfile) {
  struct Case {
    const char* note;
    const char* firstName;
    const char* lastName;
    const char* initials;  // "" : no avatar
  };
  const Case cases[] = {{"first and last name", " ann ", "Lee", "aL"},
                        {"a first name of blanks and no last name", "   ", "", ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    testing::Connections s;
    auto profile = std::make_shared<testing::AnsweringUseCase<ProfileResponseModel, NoParams>>();
    ProfileResponseModel answer;
    answer.success = true;
    answer.data.userInfo.firstName = c.firstName;
    answer.data.userInfo.lastName = c.lastName;
    profile->answers = {answer};
    auto shell = ParentHomeCubit::create({.profileInfo = profile});
    sl().registerSingleton<ParentHomeCubit>(shell);
    s.tester.pumpWidget(testing::themed(
        PlannoraThemeEnum::light,
        ui::Navigator{.pages = {ui::Page{.key = "family", .child = ConnectedStudentsScreen{.cubit = s.cubit}}}}));
    s.tester.runAsync();
    s.tester.pump();
    EXPECT_TRUE(s.tester.any(find::text("Family")));
    if (*c.initials) EXPECT_TRUE(s.tester.any(find::text(c.initials)));
    else EXPECT_FALSE(s.tester.any(find::text("A")));
    s.tester.pumpWidget(ui::Text{.data = "gone"});
    sl().unregister<ParentHomeCubit>();
    shell->close();
  }
}

}  // namespace
}  // namespace connected_students_screen_test
}  // namespace plannora
