/*
 * Lets a signed-in user replace a password. The text controllers, the form key and the submit
 * logic belong to the ChangePasswordScreenCubit of the locator, so the State here holds only the
 * id of one listener. Typing in the new-password field fires that listener, which rebuilds the
 * screen with a fresh strength card. The button calls the cubit, and the outcome returns as a
 * state that the BlocConsumer turns into a toast and, on an error, a log entry. initState must run
 * before dispose, because dispose removes the listener that initState added.
 */
#include "lib/features/account/screens/change_password_screen.h"

#include "lib/design/buttons/primary_button_view.h"
#include "lib/design/fields/custom_text_field_view.h"
#include "lib/design/font_utils_ex.h"
#include "lib/design/theme_ex.h"
#include "lib/design/widgets/common/password_strength_card.h"
#include "lib/features/account/change_password_screen_cubit.h"
#include "lib/features/account/widgets/account_screen_frame.h"
#include "lib/features/common/auth_widgets.h"
#include "lib/managers/analytics_service.h"
#include "lib/model/rules/validation_utils.h"
#include "lib/ui_common/build_context_x.h"
#include "lib/ui_common/custom_toast.h"
#include "platform/core/service_locator.h"
#include "platform/ui/binding.h"
#include "platform/ui/bloc_provider.h"
#include "platform/ui/flex.h"
#include "platform/ui/text.h"

namespace plannora {

using namespace ui;

namespace {
std::shared_ptr<ChangePasswordScreenCubit> changePasswordScreenCubit() { return sl().get<ChangePasswordScreenCubit>(); }

// Does nothing when no analytics service is registered, so a failed password change still reaches
// its toast without one.
void logPasswordChangeError(const std::string& message) {
  if (sl().isRegistered<IAnalyticsService>())
    sl().get<IAnalyticsService>()->logAppEvent("error_log", {{"screen_name", "/change-password-screen"}, {"message", message}});
}
}  // namespace

void ChangePasswordScreenViewState::initState() {
  auto c = changePasswordScreenCubit();
  // The setState body is empty because no field of this State changes: the text lives in the
  // controller, and the rebuild is what makes the strength card read it again.
  listener_ = c->newPasswordController.addListener([this] { setState([] {}); });
  // The fields are emptied after the frame because changing the new-password text fires the
  // listener above, and its setState should not run while the screen is still being built. The
  // callback captures the cubit rather than this, so it does not depend on the State still being
  // there.
  WidgetsBinding::instance().addPostFrameCallback([c] {
    c->currentPasswordController.clear();
    c->newPasswordController.clear();
    c->confirmPasswordController.clear();
  });
}

void ChangePasswordScreenViewState::dispose() {
  // The listener captures this while the controller belongs to the cubit, which can outlive the
  // screen; left in place, it would call setState on a destroyed State. The registration check
  // avoids asking the locator for a cubit it no longer has.
  if (listener_ && sl().isRegistered<ChangePasswordScreenCubit>()) changePasswordScreenCubit()->newPasswordController.removeListener(*listener_);
}

Widget ChangePasswordScreenViewState::build(BuildContext&) {
  auto c = changePasswordScreenCubit();
  return BlocConsumer<ChangePasswordScreenCubit>{
      .bloc = c,
      .listener = [](BuildContext& ctx, const ChangePasswordScreenState& s) {
        if (s.isSuccess) showCustomToast(ctx, "Password changed");
        if (s.hasError) {
          logPasswordChangeError(s.errorMessage);
          showCustomToast(ctx, s.errorMessage);
        }
      },
      .builder = [c](BuildContext& ctx, const ChangePasswordScreenState& s) -> Widget {
        const auto& colors = newDesignSystemColor(ctx);
        BuildContext* screen = &ctx;
        Widget heading = Column{
            .mainAxisSize = MainAxisSize::min,
            .crossAxisAlignment = CrossAxisAlignment::start,
            .spacing = 6,
            .children = {Text{.data = "CHANGE PASSWORD", .style = poppinsSemiBold12(ctx).merge({.color = ui::Color{0xFF2196F3}})},
                         Text{.data = "Choose a new password", .style = poppinsBold24(ctx)},
                         Text{.data = kPasswordRuleText,
                              .style = poppinsRegular14(ctx).merge({.color = colors.secondaryTextColor})}}};
        // The key comes from the cubit, so code holding the cubit can reach this form and run the
        // validators below. A validator returns an empty string to accept the value and a message
        // to reject it.
        Widget form = Form{
            .key = c->formKey,
            .child = Column{
                .mainAxisSize = MainAxisSize::min,
                .crossAxisAlignment = CrossAxisAlignment::stretch,
                .spacing = 16,
                .children = {
                    CustomPasswordFieldView{.title = "CURRENT PASSWORD",
                                            .hintText = "Current password",
                                            .controller = &c->currentPasswordController,
                                            .validator = [](const std::string& v) {
                                              // Only emptiness is checked here; whether the
                                              // password is the right one cannot be told from this
                                              // field.
                                              return v.empty() ? std::string("Enter Existing Password") : std::string();
                                            }},
                    CustomPasswordFieldView{.title = "NEW PASSWORD",
                                            .hintText = "New password",
                                            .controller = &c->newPasswordController,
                                            .validator = [c](const std::string& v) {
                                              // The password rule comes before the comparison, so
                                              // a text that breaks the rule gets the rule message
                                              // even when it also equals the current password.
                                              if (!ValidationUtils::isPasswordValid(v)) return std::string(kPasswordRuleText);
                                              if (v == c->currentPasswordController.text())
                                                return std::string("New password must be different from your current password");
                                              return std::string();
                                            }},
                    PasswordStrengthCard{.password = c->newPasswordController.text()},
                    CustomPasswordFieldView{.title = "CONFIRM NEW PASSWORD",
                                            .hintText = "Confirm new password",
                                            .controller = &c->confirmPasswordController,
                                            .validator = [c](const std::string& v) {
                                              // Compares with the text the new-password field
                                              // holds when the validator runs, so editing that
                                              // field later can turn a matching confirmation into
                                              // a mismatch. Two empty fields count as equal here.
                                              return v != c->newPasswordController.text() ? std::string("Password does not match")
                                                                                          : std::string();
                                            }},
                    PrimaryButtonView{.onPressed = [screen, c] {
                                        unFocus(*screen);
                                        c->onSubmit();
                                      },
                                      .text = "Update password",
                                      .isLoading = s.isButtonPressed}}}};
        return AccountScreenFrame{.title = "Change Password", .children = {heading, form}};
      }};
}

}  // namespace plannora
