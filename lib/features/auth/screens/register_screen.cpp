/*
 * Draws the sign-up form and reacts to the outcomes that RegisterScreenCubit publishes. The typed
 * text lives in the cubit's controllers, while the current step and the visibility of the type
 * switch live in this state object. "Continue" checks step one here and hands step two to
 * onSubmit. The result comes back as a cubit state: the listener turns it into logged events,
 * navigation or a toast, and the builder into the button's loading look. The cubit must be in the
 * service locator before the first build.
 */
#include "lib/features/auth/screens/register_screen.h"

#include "lib/design/buttons/primary_button_view.h"
#include "lib/design/fields/custom_text_field_view.h"
#include "lib/design/font_utils_ex.h"
#include "lib/design/theme_ex.h"
#include "lib/design/widgets/common/custom_ink_well.h"
#include "lib/features/auth/register_screen_cubit.h"
#include "lib/features/common/auth_widgets.h"
#include "lib/features/auth/social_sign_in_section.h"
#include "lib/managers/app_remote_config.h"
#include "lib/model/rules/validation_utils.h"
#include "lib/shell/app_cubit.h"
#include "lib/ui_common/build_context_x.h"
#include "lib/ui_common/custom_toast.h"
#include "platform/core/service_locator.h"
#include "platform/ui/binding.h"
#include "platform/ui/bloc_provider.h"
#include "platform/ui/flex.h"
#include "platform/ui/form.h"
#include "platform/ui/go_router.h"
#include "platform/ui/layout_boxes.h"
#include "platform/ui/text.h"
#include "lib/design/theme_constants.h"

namespace plannora {

using namespace ui;

namespace {

// An empty result means the field is accepted. Emptiness is tested before the rule, so a blank
// field asks for a password instead of quoting the rule: "" gives "Please enter password",
// "abcdefgh" gives kPasswordRuleText and "aB3$xy" gives "".
std::string passwordValidator(const std::string& value) {
  if (value.empty()) return "Please enter password";
  if (!ValidationUtils::isPasswordValid(value)) return kPasswordRuleText;
  return "";
}
}  // namespace

void RegisterScreenViewState::initState() {
  // Put off until the first frame is done, since setState must not run while the widget is still
  // being mounted. The weak handle and the mounted() check cover a screen that closes before the
  // callback runs.
  WidgetsBinding::instance().addPostFrameCallback([self = weakHandle(this)] {
    auto state = self.lock();
    if (!state || !state->mounted()) return;
    // Without a registered AppCubit the form keeps the user type its cubit already holds.
    if (sl().isRegistered<AppCubit>() && sl().isRegistered<RegisterScreenCubit>())
      sl().get<RegisterScreenCubit>()->setUserType(sl().get<AppCubit>()->state().userType);
    // A missing config counts as blocked, so the switch shows only when the setting can be read
    // and is false.
    const bool blocked = !sl().isRegistered<IAppRemoteConfig>() || sl().get<IAppRemoteConfig>()->blockParentPortal();
    state->setState([&] { state->showTypeSwitch_ = !blocked; });
  });
}

Widget RegisterScreenViewState::build(BuildContext&) {
  auto cubit = sl().get<RegisterScreenCubit>();
  return BlocConsumer<RegisterScreenCubit>{
      .bloc = cubit,
      .listener = [cubit](BuildContext& ctx, const RegisterScreenState& s) {
        switch (s.registerStateEnum) {
          case RegisterStateEnum::loading:
            logAuthEvent("signup_form_submit");
            break;
          case RegisterStateEnum::success: {
            logAuthEvent("signup_success");
            // The address is handed to the code screen before reset runs, so the route argument
            // does not depend on what reset leaves in the cubit.
            auto page = GoRouter::of(ctx).push("/register-verify-otp-screen", s.enteredEmail);  // not waited for
            cubit->reset();
            break;
          }
          case RegisterStateEnum::accountAlreadyExist: {
            // No reset in this case: the form stays below the pushed page, and this branch leaves
            // its text alone.
            auto page = GoRouter::of(ctx).push("/account-already-exists-screen");
            break;
          }
          case RegisterStateEnum::failed:
            logAuthEvent("oauth_signup_failure", {{"error_message", s.errorMessage}, {"provider", ""}});
            showCustomToast(ctx, s.errorMessage);
            break;
          default:
            break;
        }
      },
      .builder = [this, cubit](BuildContext& ctx, const RegisterScreenState& s) -> Widget {
        const auto& colors = newDesignSystemColor(ctx);
        BuildContext* screen = &ctx;
        std::vector<Widget> fields;
        // Only the current step's fields are in the tree, so the single Form below validates just
        // those. The text outlives the swap because the controllers belong to the cubit: a name
        // typed in step one is still there when step two submits.
        if (step_ == 1) {
          fields = {CustomTextFieldView{.key = ValueKey("signUpName"),
                                        .title = "Name",
                                        .hintText = "Enter your name",
                                        .controller = &cubit->nameController,
                                        .validator = [](const std::string& v) {
                                          return v.empty() ? std::string("Please enter your name") : std::string();
                                        },
                                        .textCapitalization = TextCapitalization::words},
                    CustomEmailFieldView{.key = ValueKey("signUpEmail"),
                                         .title = "Email",
                                         .hintText = "Enter your email",
                                         .controller = &cubit->emailController}};
        } else {
          // Shows the same constant that passwordValidator returns, so the hint and the error keep
          // the same wording.
          fields = {Text{.data = kPasswordRuleText, .style = poppinsRegular13(ctx).merge({.color = colors.secondaryTextColor})},
                    CustomPasswordFieldView{.key = ValueKey("signUpPassword"),
                                            .title = "Password",
                                            .hintText = "Enter password",
                                            .controller = &cubit->passwordController,
                                            .validator = passwordValidator},
                    CustomPasswordFieldView{.key = ValueKey("signUpPasswordAgain"),
                                            .hintText = "Re-type Password",
                                            .controller = &cubit->confirmPasswordController,
                                            .validator = [cubit](const std::string& v) {
                                              // The repeat is compared with the first field's text
                                              // at validation time, not with a copy taken at
                                              // build: "Secret1?" against "Secret1!" gives
                                              // "Password does not match". The rule itself is not
                                              // tested again, as the first field's validator
                                              // already covers an equal text.
                                              if (v.empty()) return std::string("Please enter password");
                                              return v != cubit->passwordController.text()
                                                         ? std::string("Password does not match")
                                                         : std::string();
                                            }}};
        }
        Widget form = Form{.key = cubit->formKey,
                           .child = Column{.mainAxisSize = MainAxisSize::min,
                                           .crossAxisAlignment = CrossAxisAlignment::stretch,
                                           .spacing = 16,
                                           .children = fields}};
        auto onContinue = [this, screen, cubit] {
          unFocus(*screen);
          if (step_ == 1) {
            // currentState is null while no form with this key is mounted, and the step then stays
            // at 1. A failed validate also makes the fields show their messages, so nothing more
            // is needed here.
            FormState* f = cubit->formKey.currentState();
            if (f && f->validate()) setState([this] { step_ = 2; });
            return;
          }
          // No validate call here: in step two the check is left to the cubit, which holds the
          // form key.
          cubit->onSubmit();
        };
        std::vector<Widget> children{
            AuthHeading{.title = "Get Started", .subtitle = "Enter your information to create your account."}, form,
            PrimaryButtonView{.onPressed = onContinue,
                              .text = "Continue",
                              .isLoading = s.registerStateEnum == RegisterStateEnum::loading}};
        if (showTypeSwitch_) {
          // The label names the type to switch to, not the current one: a student reads "Switch to
          // Parent Sign up", and any other type reads "Switch to Student Sign up".
          const std::string other = s.userType == UserTypes::student ? "Parent" : "Student";
          children.push_back(Align{
              .heightFactor = 1,
              .child = CustomInkWell{.onTap = [cubit] { cubit->toddleUserTypes(); },
                                     .child = Text{.data = "Switch to " + other + " Sign up",
                                                   .style = poppinsMedium14(ctx).merge({.color = kLinkBlue})}}});
        }
        children.push_back(SocialSignInSection{.caption = "or sign in with", .resolveTheme = false, .reactToParent = false});
        children.push_back(AuthFooterLink{.question = "Already have an account?",
                                          .link = "Sign In",
                                          .onTap = [screen] { GoRouter::of(*screen).go("/login-screen"); }});
        return AuthScreenFrame{.title = "Sign up",
                               .onBack = [this, screen] {
                                 unFocus(*screen);
                                 // Step two is a state of this screen and not a route of its own,
                                 // so back has to undo it here before the router is asked. In step
                                 // one with nothing to pop, back only drops the focus.
                                 if (step_ == 2) {
                                   setState([this] { step_ = 1; });
                                 } else if (GoRouter::of(*screen).canPop()) {
                                   GoRouter::of(*screen).pop();
                                 }
                               },
                               .children = children};
      }};
}

}  // namespace plannora
