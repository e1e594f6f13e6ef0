/*
 * Signs a student or parent up by e-mail and password, either as a new account or by turning the
 * running guest session into one. The text controllers redraw the page on each change, and
 * canSubmit() decides both whether the button works and whether submit() goes on. submit()
 * launches onSubmit(), which asks for an active guest session and takes one of two ways from
 * there. Both lead to the code page, except for a guest sign-up whose address is already
 * confirmed: that one stores the full session and goes home.
 */
#include "lib/features/onboarding/screens/onboarding_email_signup_screen.h"

#include "lib/design/font_utils_ex.h"
#include "lib/design/theme_ex.h"
#include "lib/features/auth/services/auth_screen_remote_data_source.h"
#include "lib/features/auth/services/auth_screen_repository.h"
#include "lib/features/auth/services/auth_use_cases.h"
#include "lib/features/onboarding/onboarding_support.h"
#include "lib/features/onboarding/services/auth_failure_reason.h"
#include "lib/features/onboarding/services/onboarding_session_tracker.h"
#include "lib/features/onboarding/widgets/onboarding_widgets.h"
#include "lib/managers/analytics_service.h"
#include "lib/model/enums/enum_table.h"
#include "lib/model/rules/string_extension.h"
#include "lib/model/rules/validation_utils.h"
#include "lib/services/global_use_cases.h"
#include "lib/shell/app_cubit.h"
#include "lib/shell/guest_session_manager.h"
#include "lib/ui_common/custom_toast.h"
#include "platform/core/service_locator.h"
#include "platform/ui/container.h"
#include "platform/ui/field_label.h"
#include "platform/ui/flex.h"
#include "platform/ui/go_router.h"
#include "platform/ui/input_decoration.h"
#include "platform/ui/layout_boxes.h"
#include "platform/ui/text.h"
#include "platform/ui/text_field.h"

namespace plannora {

using namespace ui;

namespace {

// Strips spaces, tabs and newlines from both ends and keeps those inside. For "  Kim Lee " the
// first kept character is at 2 and the last at 8, so 7 characters remain: "Kim Lee". In this form
// it is applied to the name.
std::string trimmedEmail(const std::string& text) {
  const auto first = text.find_first_not_of(" \t\n");
  // Text that is empty or all blanks has no first character to keep. Without this return, substr()
  // would be called with npos and throw.
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(" \t\n") - first + 1);
}

// Builds a new repository on each call around the HTTP wrapper from the locator, which therefore
// has to be registered before a sign-up starts.
std::shared_ptr<IAuthScreenRepository> authRepository() {
  return std::make_shared<AuthScreenRepositoryImpl>(std::make_shared<AuthScreenRemoteDataSourceImpl>(sl().get<IDioWrapper>()));
}

}  // namespace

void OnboardingEmailSignupScreenState::initState() {
  // Whether the button works is worked out in build(), so the page has to be redrawn as the user
  // types. The listener captures plain `this`, which is why dispose() must remove it from all
  // three controllers.
  auto redraw = [this] {
    if (mounted()) setState();
  };
  // The returned handles are kept because removal needs the one that belongs to each controller.
  nameListener_ = name_.addListener(redraw);
  emailListener_ = email_.addListener(redraw);
  passwordListener_ = password_.addListener(redraw);
}

void OnboardingEmailSignupScreenState::dispose() {
  name_.removeListener(nameListener_);
  email_.removeListener(emailListener_);
  password_.removeListener(passwordListener_);
}

// The name only has to hold something other than blanks. The address and the password are checked
// exactly as typed, which is also how they are sent.
bool OnboardingEmailSignupScreenState::canSubmit() const {
  return !trimmedEmail(name_.text()).empty() && ValidationUtils::isEmailValid(email_.text()) &&
         ValidationUtils::isPasswordValid(password_.text());
}

// `tried_` is set before the check and not reset, so from the first attempt on build() shows what
// is wrong with the name and the address, even when this call goes no further. The check on
// `submitting_` keeps a second tap from sending another sign-up.
void OnboardingEmailSignupScreenState::submit() {
  if (submitting_) return;
  setState([&] { tried_ = true; });
  if (!canSubmit()) return;
  launch("e-mail sign-up", onSubmit());
}

Task<void> OnboardingEmailSignupScreenState::onSubmit() {
  // Runs in this state's task scope: cancelled before dispose(), so `this` is alive on resume.
  ensureOnboardingServices();
  setState([&] { submitting_ = true; });
  // The single name field is split into first and last name, after trimming so that blanks at the
  // ends do not take part in the split.
  auto [first, last] = getNamesFromDisplayName(trimmedEmail(name_.text()));
  // The same parameters serve both ways below. The role is the app-wide user type at the moment of
  // sending.
  GuestSignupParams params{.firstName = first,
                           .lastName = last,
                           .email = email_.text(),
                           .password = password_.text(),
                           .role = std::string(wireString(currentUserType()))};
  auto guests = sl().get<IGuestSessionManager>();
  // Settled before any sign-up request is sent, because it decides which of the two requests that
  // will be.
  const bool guest = co_await guests->hasActiveGuestSession();
  auto& tracker = OnboardingSessionTracker::instance();
  // Filled in before the request, so the time to create leaves out the wait for the server. Both
  // ways log this same object, and only after a success.
  const boost::json::object created{{"method", "email"},
                                    {"step_index", tracker.stepIndex()},
                                    {"time_to_create_sec", tracker.elapsedSeconds()}};
  if (!guest) {
    auto signup = std::make_shared<RegisterUseCase>(authRepository());
    auto result = co_await signup->call(params);
    // The button is released before the result is examined, so each way out below leaves the form
    // usable.
    setState([&] { submitting_ = false; });
    if (!result) {
      // Without a guest session, an address that is already taken opens a page of its own, while
      // other failures show their message as a toast and stay on the form.
      if (result.error().kind() == FailureKind::resourceAlreadyExists) {
        logOnboarding(context(), "auth_failed", {{"reason", "email_in_use"}});
        auto page = GoRouter::of(context()).push("/account-already-exists-screen");
      } else {
        showCustomToast(context(), result.error().message());
        logOnboarding(context(), "auth_failed", {{"reason", mapAuthFailureReason(result.error().message())}});
      }
      co_return;
    }
    logOnboarding(context(), "account_created", created);
    // The address goes along as the route's extra, for the code page to show. The page is pushed,
    // so the form remains below it and the user can come back to correct the address.
    auto page = GoRouter::of(context()).push("/onboarding-otp-screen", email_.text());
    co_return;
  }

  // From here on the user is a guest, and the request turns that guest into an account.
  auto signup = std::make_shared<GuestSignupUseCase>(authRepository());
  auto result = co_await signup->call(params);
  setState([&] { submitting_ = false; });
  if (!result) {
    showCustomToast(context(), result.error().message());
    // Unlike the way without a guest session, a taken address gets a toast here like other
    // failures. The logged reason is still "email_in_use", so both ways report it alike.
    logOnboarding(context(), "auth_failed",
                  {{"reason", result.error().kind() == FailureKind::resourceAlreadyExists
                                  ? std::string("email_in_use")
                                  : mapAuthFailureReason(result.error().message())}});
    co_return;
  }
  logOnboarding(context(), "account_created", created);
  const AuthResponseData data = result->data;
  if (!data.emailVerified) {
    // The guest session stays until the code is confirmed (the code check ends it): a person who
    // leaves the code step keeps the week they built as a guest.
    auto page = GoRouter::of(context()).push("/onboarding-otp-screen", email_.text());
    co_return;
  }
  // Already confirmed: this is a full sign-in, so everything a sign-in stores is stored here.
  (void)co_await sl().get<SaveAccessToken>()->call(data.accessToken);
  (void)co_await sl().get<SaveRefreshToken>()->call(data.refreshToken);
  (void)co_await sl().get<SetUserInfoUseCase>()->call(data.user);
  (void)co_await sl().get<SetTimezoneUseCase>()->call(NoParams{});
  // Analytics may not be registered, and a user without an id cannot be told apart from others, so
  // in both cases this step is left out.
  if (sl().isRegistered<IAnalyticsService>() && !data.user.id.empty())
    co_await sl().get<IAnalyticsService>()->setUser(data.user.id);
  // The guest session is given up only after the tokens and the user have been stored, so the new
  // session is in place before the old one goes.
  co_await guests->discardGuestSession();
  if (sl().isRegistered<AppCubit>()) {
    auto app = sl().get<AppCubit>();
    // Waited for before the navigation, so the home page opens with the theme already settled.
    co_await app->resolveThemeBeforeLanding();
  }
  // go() is used here, not push(), so the sign-up pages do not stay below the home page.
  GoRouter::of(context()).go("/home-screen");
}

Widget OnboardingEmailSignupScreenState::build(BuildContext& context) {
  const auto& colors = newDesignSystemColor(context);
  auto self = weakHandle(this);
  const auto label = poppinsMedium12(context).merge({.color = colors.secondaryTextColor});
  // Builds one labelled field. The title serves as the visible label, the field label and the
  // hint. An empty `error` shows no message, and `secret` hides what is typed. The lambda captures
  // by reference, which is fine because it is used only within this build() call.
  auto field = [&](const char* title, TextEditingController* controller, bool secret, std::optional<std::string> error,
                   TextInputType type) -> Widget {
    // As tall as its label and field: a column's default full height spreads the form over
    // several screens in a scrolling page.
    return Column{.mainAxisSize = MainAxisSize::min,
                  .crossAxisAlignment = CrossAxisAlignment::stretch,
                  .spacing = 6,
                  .children = {Text{.data = title, .style = label},
                               FieldLabel{.label = title, .child = TextField{.controller = controller,
                                         .decoration = InputDecoration{.hintText = title,
                                                                       .errorText = error,
                                                                       .filled = true,
                                                                       .fillColor = colors.fieldBackgroundColor},
                                         .keyboardType = type,
                                         .style = poppinsMedium15(context),
                                         .obscureText = secret}}}};
  };
  // Nothing is reported before the first attempt. After it, an empty address asks for one and a
  // malformed address asks for a valid one, never both. The password has no message; while it is
  // not valid, the button simply stays without an action.
  std::optional<std::string> nameError, emailError;
  if (tried_ && trimmedEmail(name_.text()).empty()) nameError = "Please enter your name";
  if (tried_ && email_.text().empty()) emailError = "Please enter your email";
  else if (tried_ && !ValidationUtils::isEmailValid(email_.text())) emailError = "Please enter valid email";
  return OnboardingV2Scaffold{
      .body = Column{
          .crossAxisAlignment = CrossAxisAlignment::stretch,
          .spacing = 14,
          .children = {SizedBox{.height = 8},
                       onboardingTitle(context, "Create your account", ""),
                       field("Name", &name_, false, nameError, TextInputType::name),
                       field("Email", &email_, false, emailError, TextInputType::emailAddress),
                       field("Password", &password_, true, std::nullopt, TextInputType::visiblePassword),
                       Container{.padding = EdgeInsets::all(12),
                                 .decoration = BoxDecoration{.color = colors.fieldBackgroundColor,
                                                             .borderRadius = BorderRadius::circular(12)},
                                 .child = Row{.crossAxisAlignment = CrossAxisAlignment::start,
                                              .spacing = 8,
                                              .children = {Text{.data = "🔒", .style = poppinsRegular14(context)},
                                                           Expanded{.child = Text{.data = kEmailSignupCodeNote,
                                                                                  .style = poppinsRegular12(context).merge(
                                                                                      {.color = colors.secondaryTextColor})}}}}},
                       OnboardingPrimaryButton{.onPressed = canSubmit() ? std::function<void()>([self] {
                                                 // An empty function is passed in place of this one
                                                 // while the form is incomplete. The weak handle
                                                 // keeps a late tap from reaching a page that is
                                                 // gone.
                                                 if (auto s = self.lock(); s && s->mounted()) s->submit();
                                               })
                                                                        : std::function<void()>{},
                                               .text = "Send code & save",
                                               .isLoading = submitting_}}}};
}

}  // namespace plannora
