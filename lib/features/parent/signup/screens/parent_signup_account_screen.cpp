/*
 * Builds the sign-up step where a parent creates an account with a social provider or with name,
 * email and password. Edits in the fields trigger a rebuild, and build() asks canContinue()
 * whether to give the button a callback. The callbacks hand the work to two cubits looked up under
 * this route's names, and their states come back through listeners that navigate or show a toast.
 * Both cubits must be registered before the first build, since sl().get is called without a check.
 */
#include "lib/features/parent/signup/screens/parent_signup_account_screen.h"

#include "lib/design/font_utils_ex.h"
#include "lib/design/parent_portal_colors.h"
#include "lib/design/widgets/parent_portal/parent_portal_widgets.h"
#include "lib/features/auth/get_started_screen_cubit.h"
#include "lib/features/auth/parent_sign_in_dependencies.h"
#include "lib/features/auth/register_screen_cubit.h"
#include "lib/features/parent/common/parent_links.h"
#include "lib/features/parent/common/parent_signup_widgets.h"
#include "lib/managers/analytics_service.h"
#include "lib/model/rules/string_extension.h"
#include "lib/model/rules/utils.h"
#include "lib/model/rules/validation_utils.h"
#include "lib/ui_common/build_context_x.h"
#include "lib/ui_common/custom_toast.h"
#include "platform/core/service_locator.h"
#include "platform/ui/bloc_provider.h"
#include "platform/ui/container.h"
#include "platform/ui/flex.h"
#include "platform/ui/gesture_detector.h"
#include "platform/ui/go_router.h"
#include "platform/ui/layout_boxes.h"
#include "platform/ui/semantics.h"
#include "platform/ui/text.h"
#include "platform/ui/wrap.h"

namespace plannora {

using namespace ui;

namespace {

Widget socialButton(const std::string& text, std::function<void()> onTap) {
  return ParentSignupButton{.text = text, .onPressed = std::move(onTap), .outlined = true};
}

Widget orDivider(BuildContext& context) {
  const ParentPortalColors& colors = parentPortalColors(context);
  auto line = [&] { return Expanded{.child = Container{.color = colors.divider, .height = 1}}; };
  return Row{.spacing = 12,
             .children = {line(), Text{.data = "OR", .style = poppinsMedium12(context).merge({.color = colors.inkMuted})},
                          line()}};
}

// Each tap handler holds its own copy of openUrl, because the taps come long after this function
// has returned. The url is kept as a bare pointer, so it must point to text that outlives the
// widget, as the link constants do.
Widget termsLine(BuildContext& context, const std::function<void(const char*)>& openUrl) {
  const ParentPortalColors& colors = parentPortalColors(context);
  const TextStyle plain = poppinsRegular12(context).merge({.color = colors.inkSecondary});
  const TextStyle link = poppinsSemiBold12(context).merge({.color = colors.accentStrong, .decoration = TextDecoration::underline});
  auto open = [openUrl](const char* url) { return [openUrl, url] { openUrl(url); }; };
  auto linkText = [&](const char* text, const char* url) -> Widget {
    return Semantics{.label = text,
                     .role = SemanticsRole::link,
                     .child = GestureDetector{.onTap = open(url), .child = Text{.data = text, .style = link}}};
  };
  return Wrap{.alignment = WrapAlignment::center,
              .spacing = 4,
              .children = {Text{.data = "By continuing you agree to our", .style = plain}, linkText("Terms", kParentTermsUrl),
                           Text{.data = "and", .style = plain}, linkText("Privacy", kParentPrivacyUrl)}};
}

}  // namespace

// All three fields share one callback. A rebuild on each edit is what turns the button on or off,
// since canContinue() is evaluated only inside build(). The mounted() test keeps an edit from
// calling setState() on a state that is not in the tree.
void ParentSignupAccountScreenState::initState() {
  auto redraw = [this] {
    if (mounted()) setState();
  };
  nameListener_ = name_.addListener(redraw);
  emailListener_ = email_.addListener(redraw);
  passwordListener_ = password_.addListener(redraw);
}

// The callbacks capture this, so they are taken off by the ids saved in initState() before the
// state goes away.
void ParentSignupAccountScreenState::dispose() {
  name_.removeListener(nameListener_);
  email_.removeListener(emailListener_);
  password_.removeListener(passwordListener_);
}

// Name and email are judged after trimming, exactly as they are later sent, so a name of two
// spaces counts as empty. The password is neither trimmed here nor when it is sent, so spaces in
// it count towards its length.
bool ParentSignupAccountScreenState::canContinue() const {
  return !trimmedText(name_.text()).empty() && ValidationUtils::isEmailValid(trimmedText(email_.text())) &&
         isParentPasswordLongEnough(password_.text());
}

bool isParentPasswordLongEnough(const std::string& password) {
  // Counts code points, not bytes: "pässwör" takes 9 bytes in UTF-8 but has 7 characters, so it is
  // refused. The field's hint spells out the number 8 separately, so a change to the constant
  // needs a change there too.
  return utf8Length(password) >= kParentPasswordMinLength;
}

Widget ParentSignupAccountScreenState::build(BuildContext& context) {
  const std::string route = kParentSignupAccountRoute;
  // The names are derived from the route path, so this screen gets its own pair of cubits rather
  // than those of another sign-in route.
  auto social = sl().get<GetStartedScreenCubit>(parentSignInCubitName(route));
  auto signup = sl().get<RegisterScreenCubit>(parentRegisterCubitName(route));
  const ParentPortalColors& colors = parentPortalColors(context);
  BuildContext* screen = &context;
  auto whyFamilies = [screen] { auto page = GoRouter::of(*screen).push("/parent-signup-why-families-screen"); };

  // Stays an empty function while the form is incomplete, which is how the button is told to be
  // disabled. The field values are read at the moment of the tap, not copied here.
  std::function<void()> onContinue;
  if (canContinue())
    onContinue = [this, signup, screen] {
      unFocus(*screen);
      signup->registerWithValues(trimmedText(email_.text()), trimmedText(name_.text()), password_.text());
    };

  // Built outside the BlocBuilder, so a change of the sign-up state reuses this same form, while
  // an edit in a field runs the whole build() and makes it anew. The fields keep their text across
  // rebuilds because the controllers are members of the state.
  Widget form = Column{
      .crossAxisAlignment = CrossAxisAlignment::stretch,
      .spacing = 16,
      .children = {
          ParentSignupHeading{.title = "Let’s set up your account",
                              .subtitle = "One account covers every child or teen you're connected to."},
          socialButton("Continue with Apple", [social] { social->appleSignIn(UserTypes::parent); }),
          socialButton("Continue with Google", [social] { social->googleSignIn(UserTypes::parent); }),
          orDivider(context),
          ParentTextField{.label = "Full Name", .controller = &name_, .hint = "Jordan Lee"},
          ParentTextField{.label = "Email", .controller = &email_, .hint = "jordan@example.com", .keyboardType = TextInputType::emailAddress},
          ParentTextField{.label = "Password", .controller = &password_, .hint = "At least 8 characters", .obscure = true},
          Text{.data = "We’ll send a 4-digit code to verify.",
               .style = poppinsRegular13(context).merge({.color = colors.inkSecondary})}}};

  auto onSignup = [this, screen, signup](BuildContext&, const RegisterScreenState& s) {
    switch (s.registerStateEnum) {
      case RegisterStateEnum::success: {
        // The address is copied before reset() so that the verify step receives the one just
        // registered, whatever the reset does to the state. The reset also clears the success
        // result before the next page opens.
        const std::string address = trimmedText(email_.text());
        signup->reset();
        auto page = GoRouter::of(*screen).push("/parent-signup-verify-email-screen", address);
        break;
      }
      // A taken address and any other failure share one path, because the cubit supplies the
      // wording in errorMessage. The fields are left as they are, so the parent can correct them
      // and try again.
      case RegisterStateEnum::accountAlreadyExist:
      case RegisterStateEnum::failed:
        showCustomToast(*screen, s.errorMessage);
        break;
      default:
        break;
    }
  };
  auto onSocial = [screen, whyFamilies](BuildContext&, const GetStartedScreenState& s) {
    switch (s.kind) {
      case GetStartedScreenStateKind::parentLoggedIn:
        // createdToday separates a new parent from a returning one. A new one gets the next step
        // pushed on top of this screen, while a returning one goes straight to the portal.
        if (s.createdToday) whyFamilies();
        else GoRouter::of(*screen).go("/parent-portal-today-screen");
        break;
      case GetStartedScreenStateKind::loggedIn:
        // Analytics is optional here: without a registered service the event is dropped and the
        // navigation still happens.
        if (sl().isRegistered<IAnalyticsService>())
          sl().get<IAnalyticsService>()->logAppEvent("user_log_in", {{"login_method", "SOCIAL"}});
        GoRouter::of(*screen).go("/home-screen");
        break;
      case GetStartedScreenStateKind::failure:
        showCustomToast(*screen, s.message);
        break;
      default:
        break;
    }
  };

  // The outer listener handles social sign-in only. The inner builder redraws the scaffold for
  // each registration state, so that busy follows loading, and its nested listener does the
  // navigation and toasts. Keeping those in a listener matters, since a builder may run again for
  // the same state and would repeat them.
  return BlocListener<GetStartedScreenCubit>{
      .bloc = social,
      .listener = onSocial,
      .child = BlocBuilder<RegisterScreenCubit>{
          .bloc = signup,
          .builder = [=, this](BuildContext& ctx, const RegisterScreenState& s) -> Widget {
            return BlocListener<RegisterScreenCubit>{
                .bloc = signup,
                .listener = onSignup,
                .child = ParentSignupStepScaffold{
                    .step = 2,
                    .onBack = [screen] { GoRouter::of(*screen).pop(); },
                    .onSkip = whyFamilies,
                    .body = form,
                    .footer = {termsLine(ctx, [this](const char* url) { launch("open a policy page", Utils::openUrl(url)); }),
                               ParentSignupButton{.text = "Continue",
                                                  .onPressed = onContinue,
                                                  .busy = s.registerStateEnum == RegisterStateEnum::loading}}}};
          }}};
}

}  // namespace plannora
