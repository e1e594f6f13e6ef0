// The parent's initials the portal hands other areas' pages: from the profile its shell loaded,
// drawn again when the profile changes, and none while no shell is registered.
#include "lib/features/parent/portal/parent_shell_initials.h"

#include <gtest/gtest.h>

#include "lib/features/parent/portal/parent_home_cubit.h"
#include "platform/core/service_locator.h"
#include "platform/ui/layout_builder.h"
#include "platform/ui/testing/widget_tester.h"
#include "platform/ui/text.h"

namespace plannora {
namespace parent_shell_initials_test {
namespace {

namespace find = ui::find;

class NamedProfile final : public IUseCase<ProfileResponseModel, NoParams> {
 public:
  // Read when call() runs, not when the fake is made, so a test can change a name between two
  // fetches of the same cubit.
  std::string firstName, lastName;
  Task<Result<ProfileResponseModel>> call(NoParams) override {
    ProfileResponseModel answer;
    answer.success = true;
    answer.data.userInfo.firstName = firstName;
    answer.data.userInfo.lastName = lastName;
    co_return answer;
  }
};

// A header that shows the initials it is drawn with.
ui::Widget initialsPage() {
  // The layout builder is here for its callback, which supplies the build context that
  // watchShellParentInitials needs.
  return ui::LayoutBuilder{.builder = [](ui::BuildContext& context, const ui::BoxConstraints&) {
    return watchShellParentInitials(context, [](ui::BuildContext&, const std::string& initials) -> ui::Widget {
      return ui::Text{.data = "[" + initials + "]"};
    });
  }};
}

TEST(ParentShellInitials, TheFirstCharactersOfTheTrimmedNames) {
  struct Case {
    const char* firstName;
    const char* lastName;
    const char* initials;
  };
  // Covers leading spaces, blank and empty names on either side, kept lower case, and first
  // letters of more than one byte: a cut by bytes would break "É" in two.
  const Case cases[] = {
      {" ann ", "Lee", "aL"}, {"   ", "", ""}, {"Ann", "  ", "A"}, {"", "Lee", "L"}, {"Émile", "Ölund", "ÉÖ"}};
  for (const Case& c : cases) {
    ParentHomeState shell;
    shell.profileData.userInfo.firstName = c.firstName;
    shell.profileData.userInfo.lastName = c.lastName;
    EXPECT_EQ(shellParentInitials(shell), c.initials) << c.firstName << "|" << c.lastName;
  }
}

TEST(ParentShellInitials, TheHeaderFollowsTheShellsProfile) {
  ui::WidgetTester tester;
  auto profile = std::make_shared<NamedProfile>();
  profile->firstName = "Ann";
  profile->lastName = "Lee";
  auto shell = ParentHomeCubit::create({.profileInfo = profile});
  sl().registerSingleton<ParentHomeCubit>(shell);
  // The test asks for no profile itself before the first expectation; the names have to arrive
  // through the cubit made above.
  tester.pumpWidget(initialsPage());
  tester.runAsync();
  tester.pump();
  EXPECT_TRUE(tester.any(find::text("[AL]")));

  // Changing the fake alone draws nothing new; the second fetch brings "Zoe" into the shell's
  // state, and the header must then follow without a new pumpWidget.
  profile->firstName = "Zoe";
  shell->getUserProfileData();
  tester.runAsync();
  tester.pump();
  EXPECT_TRUE(tester.any(find::text("[ZL]")));
  EXPECT_FALSE(tester.any(find::text("[AL]")));

  // The page is replaced first, so no builder is still listening when the cubit is unregistered
  // and closed.
  tester.pumpWidget(ui::Text{.data = "gone"});
  sl().unregister<ParentHomeCubit>();
  shell->close();
}

TEST(ParentShellInitials, NoShellDrawsTheHeaderWithoutInitials) {
  ui::WidgetTester tester;
  // The service locator is shared between tests, so a shell left registered by another one would
  // make this case meaningless.
  ASSERT_FALSE(sl().getIfRegistered<ParentHomeCubit>());
  tester.pumpWidget(initialsPage());
  tester.pump();
  EXPECT_TRUE(tester.any(find::text("[]")));
}

}  // namespace
}  // namespace parent_shell_initials_test
}  // namespace plannora
