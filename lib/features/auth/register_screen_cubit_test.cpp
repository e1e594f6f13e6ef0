// The sign-up form's state holder: the exact body it sends (name split, all six keys), the 409
// that opens "account already exists", other failures, and a reset that clears the form.
#include "lib/features/auth/register_screen_cubit.h"

#include <gtest/gtest.h>

#include "lib/design/design_testing.h"
#include "lib/design/fields/custom_text_field_view.h"
#include "lib/features/auth/session_journal_testing.h"
#include "platform/ui/flex.h"
#include "platform/ui/form.h"
#include "platform/ui/layout_boxes.h"
#include "platform/ui/testing/widget_tester.h"

namespace plannora {
namespace register_screen_cubit_test {
namespace {

using testing::Answering;

// Fixture that mounts a real form around the cubit and replaces the sign-up request with a
// prepared answer. Members are built in declaration order: registerUser must exist before the
// cubit's Deps copy its pointer. The reporting callback captures this fixture and appends to
// registrations.
struct SignUp {
  ui::WidgetTester tester;
  std::shared_ptr<Answering<RegisterResponseModel, RegisterParams>> registerUser =
      std::make_shared<Answering<RegisterResponseModel, RegisterParams>>(RegisterResponseModel{.success = true});
  std::vector<std::string> registrations;
  std::shared_ptr<RegisterScreenCubit> cubit = std::make_shared<RegisterScreenCubit>(RegisterScreenCubit::Deps{
      .registerUser = registerUser,
      .logCompleteRegistration = [this](std::string method, std::string type) -> Task<void> {
        registrations.push_back(method + " " + type);
        co_return;
      }});

  // onSubmit returns early unless formKey has a mounted form, so the form is pumped before a test
  // can submit. Only the name and e-mail fields are mounted; the password goes straight into its
  // controller and no field here validates it.
  SignUp() {
    tester.pumpWidget(testing::themed(
        PlannoraThemeEnum::light,
        ui::Form{.key = cubit->formKey,
                 .child = ui::Column{.children = {CustomTextFieldView{.controller = &cubit->nameController},
                                                  CustomEmailFieldView{.controller = &cubit->emailController}}}}));
  }
  ~SignUp() {
    tester.pumpWidget(ui::SizedBox{});  // the form's fields let go of the cubit's controllers
    cubit->close();
  }

  // Fills the controllers, submits, and then lets the launched work run, so callers can check the
  // final state as soon as this returns.
  void submit(const std::string& name, const std::string& email, const std::string& password) {
    cubit->nameController.setText(name);
    cubit->emailController.setText(email);
    cubit->passwordController.setText(password);
    tester.pump();
    cubit->onSubmit();
    tester.runAsync();
  }
};

TEST(RegisterScreenCubit, SendsTheNameSplitAndEveryKey) {
  struct Case {
    const char* note;
    std::string name;
    std::string body;
  };
  // The bodies are compared as serialized text, so the order of the keys counts as well as their
  // values. The role is "USER" because the cubit starts as a student.
  const Case cases[] = {
      {"three words: the first, then the rest", "  Mary Ann Smith ",
       R"({"type":"email","first_name":"Mary","last_name":"Ann Smith","email":"mary@example.com","password":"Secret1!","role":"USER"})"},
      {"one word: an empty last name, still sent", "Cher",
       R"({"type":"email","first_name":"Cher","last_name":"","email":"mary@example.com","password":"Secret1!","role":"USER"})"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    // A new fixture for each case keeps the recorded calls and registrations from adding up across
    // cases.
    SignUp s;
    s.submit(c.name, "mary@example.com", "Secret1!");
    ASSERT_EQ(s.registerUser->calls.size(), 1u);
    EXPECT_EQ(boost::json::serialize(s.registerUser->calls[0].toJson()), c.body);
    EXPECT_EQ(s.cubit->state().registerStateEnum, RegisterStateEnum::success);
    EXPECT_EQ(s.cubit->state().enteredEmail, "mary@example.com");
    // One entry, made of the method and the role's wire string joined by a space, shows that the
    // report ran exactly once.
    EXPECT_EQ(s.registrations, std::vector<std::string>{"email USER"});
  }
}

TEST(RegisterScreenCubit, AConflictIsAccountAlreadyExistOtherFailuresAreFailed) {
  struct Case {
    const char* note;
    Failure failure;
    RegisterStateEnum expected;
  };
  const Case cases[] = {
      {"409", ResourceAlreadyExists("An account with this e-mail already exists"), RegisterStateEnum::accountAlreadyExist},
      {"any other refusal", ServerFailure("Please enter a valid e-mail address"), RegisterStateEnum::failed},
      {"no connection", NetworkFailure(), RegisterStateEnum::failed},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    SignUp s;
    // The answer is replaced before submitting, because the request is made inside submit.
    s.registerUser->answer = std::unexpected(c.failure);
    s.submit("Kim", "kim@example.com", "Secret1!");
    EXPECT_EQ(s.cubit->state().registerStateEnum, c.expected);
    EXPECT_EQ(s.cubit->state().errorMessage, c.failure.message());
    EXPECT_TRUE(s.registrations.empty()) << "only a created account is reported";
  }
}

TEST(RegisterScreenCubit, AnInvalidFormSendsNothingAndResetClearsIt) {
  SignUp s;
  // The e-mail field rejects this text, so onSubmit returns before it emits loading; that is why
  // the state below is still none.
  s.submit("Kim", "not an address", "Secret1!");
  EXPECT_TRUE(s.registerUser->calls.empty());
  EXPECT_EQ(s.cubit->state().registerStateEnum, RegisterStateEnum::none);

  // Moves the role away from its default first, so the comparison after reset also proves that the
  // role is restored.
  s.cubit->toddleUserTypes();
  EXPECT_EQ(s.cubit->state().userType, UserTypes::parent);
  s.cubit->reset();
  EXPECT_EQ(s.cubit->state(), RegisterScreenState{});
  EXPECT_TRUE(s.cubit->nameController.text().empty());
  EXPECT_TRUE(s.cubit->passwordController.text().empty());
}

}  // namespace
}  // namespace register_screen_cubit_test
}  // namespace plannora
