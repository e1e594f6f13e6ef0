// The older onboarding's first-name field starts with the parent's first name: from the shared
// profile when it holds the account, else from the profile fetched for it.
#include "lib/features/parent/profile/parent_onboarding_cubit.h"

#include <gtest/gtest.h>

#include "lib/features/parent/common/parent_fakes_testing.h"
#include "platform/ui/testing/widget_tester.h"

namespace plannora {
namespace parent_onboarding_cubit_test {
namespace {

UserModel parentNamed(const std::string& id, const std::string& firstName) {
  UserModel user;
  user.id = id;
  user.firstName = firstName;
  user.userType = UserTypes::parent;
  return user;
}

TEST(ParentOnboardingCubit, TheFirstNameStartsFromTheParentsProfile) {
  struct Case {
    const char* note;
    std::optional<UserModel> shared;  // none: the shared profile holds no account
    bool fetchFails;
    const char* field;
    int fetches;
  };
  const Case cases[] = {
      {"the shared profile holds the account", parentNamed("p1", "Dana"), false, "Dana", 0},
      {"no shared profile: the fetched one", std::nullopt, false, "Ann", 1},
      {"no shared profile and the fetch fails", std::nullopt, true, "", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    ui::WidgetTester tester;
    auto profile = std::make_shared<UserDataModelNotifier>();
    if (c.shared) profile->setValue(*c.shared);
    auto load = std::make_shared<testing::AnsweringUseCase<ProfileResponseModel, NoParams>>();
    if (!c.fetchFails) {
      ProfileResponseModel answer;
      answer.success = true;
      answer.data.userInfo = parentNamed("p2", "Ann");
      load->answers = {answer};
    }
    auto cubit = ParentOnboardingCubit::create({.profile = profile, .loadProfile = load});
    tester.runAsync();
    EXPECT_EQ(cubit->firstNameController.text(), c.field);
    EXPECT_EQ(static_cast<int>(load->calls.size()), c.fetches);
    if (!c.fetchFails && !c.shared) EXPECT_EQ(profile->value().firstName, "Ann") << "shared with the app";
    cubit->close();
  }
}

}  // namespace
}  // namespace parent_onboarding_cubit_test
}  // namespace plannora
