/*
 * Runs a chat in which accepted proposals become classes. initState picks a repository and builds
 * the cubit with two hooks, one that saves an accepted class and one that adds the school year's
 * settings to request bodies. build then redraws from each ChatState, and the callbacks in the
 * bubbles and the input bar go back into the cubit, whose new state closes the loop. The same
 * state decides whether "Done" works. Callbacks that use the state object hold it weakly and check
 * mounted() first, since they may fire after the screen is gone.
 */
#include "lib/features/onboarding/welcome/onboarding_chat_assistant_screen.h"

#include <stdexcept>

#include "lib/design/font_utils_ex.h"
#include "lib/design/theme_ex.h"
#include "lib/design/widgets/common/custom_ink_well.h"
#include "lib/features/account/general_screen_cubit.h"
#include "lib/features/common/chat/chat_adjust_actions_sheet.h"
#include "lib/features/common/chat/chat_input_bar.h"
#include "lib/features/common/chat/chat_message_bubble.h"
#include "lib/features/manage_subject/subject_form_sheet.h"
#include "lib/features/onboarding/welcome/welcome_onboarding_cubit.h"
#include "lib/features/onboarding/welcome/welcome_widgets.h"
#include "lib/model/enums/enum_table.h"
#include "lib/network/dio_wrapper.h"
#include "platform/core/service_locator.h"
#include "platform/ui/binding.h"
#include "platform/ui/bloc_provider.h"
#include "platform/ui/container.h"
#include "platform/ui/curves.h"
#include "platform/ui/flex.h"
#include "platform/ui/go_router.h"
#include "platform/ui/layout_boxes.h"
#include "platform/ui/safe_area.h"
#include "platform/ui/scroll_views.h"
#include "platform/ui/text.h"

namespace plannora {

using namespace ui;

// Scans the whole conversation, so an acceptance in an early message keeps counting after later
// ones arrive. Accepted actions of another type don't count, and an empty chat gives false.
bool onboardingChatAcceptedAClass(const ChatState& state) {
  for (const auto& message : state.messages)
    for (const auto& action : message.suggestedActions)
      if (action.type == "create_class" && action.isAccepted()) return true;
  return false;
}

namespace {

// Falls back to empty settings when no GeneralScreenCubit is registered, so callers need no check
// of their own before reading the rotation fields.
GlobalSettingsData schoolYearSettings() {
  if (!sl().isRegistered<GeneralScreenCubit>()) return GlobalSettingsData::makeEmpty();
  return sl().get<GeneralScreenCubit>()->state().globalSettingsData;
}

// An accepted class, created through the wizard; a failure fails the action with its text.
Task<void> createAcceptedClass(SuggestedAction action) {
  const auto settings = schoolYearSettings();
  // An owned string in the coroutine's frame, as item is, so both stay valid while the save is
  // awaited.
  const std::string rotation(wireString(settings.rotationSchedule.value));
  const OnboardingReviewClassItem item = OnboardingReviewClassItem::fromChatPayload(action.payload);
  if (!sl().isRegistered<WelcomeOnboardingCubit>()) throw std::runtime_error(kWelcomeYearMissing);
  auto wizard = sl().get<WelcomeOnboardingCubit>();
  auto request = wizard->persistOnboardingClass(item, rotation);
  auto outcome = co_await std::move(request);
  // The task returns no value, so throwing is how it reports failure; without this check a failed
  // save would end like a successful one.
  if (!outcome) throw std::runtime_error(outcome.error());
}

}  // namespace

void OnboardingChatAssistantScreenState::initState() {
  // The widget's own repository wins, then a registered one, and last a new one built over the
  // registered IDioWrapper.
  std::shared_ptr<IChatRepository> repository = widget().repository;
  if (!repository)
    repository = sl().isRegistered<IChatRepository>()
                     ? sl().get<IChatRepository>()
                     : std::make_shared<ChatRepositoryImpl>(std::make_shared<ChatRemoteDataSourceImpl>(sl().get<IDioWrapper>()));
  chat_ = std::make_shared<ChatCubit>(ChatCubit::Options{
      .repository = repository,
      .mode = "onboarding",
      .onCreateClassAccepted = createAcceptedClass,
      .extraBodyBuilder = [] {
        // Settings are read when a body is built, not when the screen opens, so a rotation changed
        // meanwhile is sent with its new value.
        const auto settings = schoolYearSettings();
        return welcomeChatExtraBody(wireString(settings.rotationSchedule.value), settings.noOfWeeks.value);
      }});
  chat_->seedPrimerMessage();
}

// initState made the cubit, so this state closes it. chat_ still points to the closed object, and
// the callbacks rely on mounted() to stay away from it.
void OnboardingChatAssistantScreenState::dispose() { chat_->close(); }

void OnboardingChatAssistantScreenState::scrollToEndAfterFrame() {
  // A new bubble has no measured height until it is laid out, so the end of the list is known only
  // after the frame. By then the screen may be gone or the list detached, and position() needs an
  // attached list.
  WidgetsBinding::instance().addPostFrameCallback([self = weakHandle(this)] {
    auto s = self.lock();
    if (!s || !s->mounted() || !s->scroll_.hasClients()) return;
    s->scroll_.animateTo(s->scroll_.position().maxScrollExtent(), std::chrono::milliseconds(250), Curves::easeOut);
  });
}

Widget OnboardingChatAssistantScreenState::build(BuildContext&) {
  return BlocBuilder<ChatCubit>{
      .bloc = chat_,
      .builder = [this](BuildContext& ctx, const ChatState& state) -> Widget {
        const auto& colors = newDesignSystemColor(ctx);
        // Only a changed message count scrolls: going from 3 to 4 does, while a rebuild at 4
        // leaves the reader's place alone. The count starts at 0, so the first build with messages
        // scrolls too.
        if (state.messages.size() != shownMessages_) {
          shownMessages_ = state.messages.size();
          scrollToEndAfterFrame();
        }
        BuildContext* page = &ctx;
        const bool canFinish = onboardingChatAcceptedAClass(state);
        auto self = weakHandle(this);
        std::vector<Widget> bubbles;
        for (const auto& message : state.messages)
          bubbles.push_back(ChatMessageBubble{
              .message = message,
              .onAccept = [self](const SuggestedAction& a) {
                if (auto s = self.lock(); s && s->mounted()) s->launch("chat: accept", s->chat_->acceptAction(a));
              },
              .onDismiss = [self](const SuggestedAction& a) {
                if (auto s = self.lock(); s && s->mounted()) s->chat_->dismissAction(a);
              },
              .onRetry = [self](const ChatMessage& m) {
                if (auto s = self.lock(); s && s->mounted()) s->launch("chat: retry", s->chat_->retryMessage(m));
              },
              // A group of proposals is adjusted in the same sheet as in the assistant's chat.
              .onAdjust = [self](std::vector<SuggestedAction> group) {
                auto s = self.lock();
                if (!s || !s->mounted()) return;
                // The coroutine takes the screen and the group as parameters because those are
                // copied into its frame. Captures would live in the temporary lambda object, which
                // is gone once this statement ends, while the sheet may still be open.
                s->launch("chat: adjust",
                          [](OnboardingChatAssistantScreenState* screen, std::vector<SuggestedAction> actions) -> Task<void> {
                            auto editing = showChatAdjustActionsSheet(screen->context(), std::move(actions));
                            auto edited = co_await std::move(editing);
                            // An empty result leaves the proposals as they were.
                            if (edited) screen->chat_->applyAdjustedActions(*edited);
                          }(s.get(), std::move(group)));
              },
              // The assistant's "Set up your subjects" prompt opens the subject form over the chat.
              .onSetupSubjects = [self] {
                auto s = self.lock();
                if (!s || !s->mounted()) return;
                s->launch("chat: subject form", [](OnboardingChatAssistantScreenState* screen) -> Task<void> {
                  auto form = showSubjectForm(screen->context());
                  co_await std::move(form);
                }(s.get()));
              }});
        // A row of its own after the messages, not counted in messages.size(), so its coming and
        // going doesn't trigger a scroll.
        if (state.isTyping)
          bubbles.push_back(Text{.data = "Typing…",
                                 .style = poppinsRegular13(ctx).merge({.color = colors.secondaryTextColor})});
        // canFinish drives both the handler and the colour of "Done": false gives an empty handler
        // and half-faded text. When true, pushReplacement puts the loading screen in this one's
        // place, so going back from there doesn't land in the chat.
        Widget header = Row{
            .spacing = 8,
            .children = {
                CustomInkWell{.onTap = [page] { GoRouter::of(*page).pop(); },
                              .width = 36,
                              .height = 36,
                              .alignment = Alignment::center(),
                              .color = colors.cardColor,
                              .shape = BoxShape::circle,
                              .child = Text{.data = "‹", .style = poppinsSemiBold18(ctx), .semanticsLabel = "Back"}},
                Expanded{.child = Column{.mainAxisSize = MainAxisSize::min,
                                         .crossAxisAlignment = CrossAxisAlignment::start,
                                         .children = {Text{.data = "Schedule Assistant", .style = poppinsSemiBold16(ctx)},
                                                      Text{.data = "Setting up your planner",
                                                           .style = poppinsRegular12(ctx).merge(
                                                               {.color = colors.secondaryTextColor})}}}},
                CustomInkWell{.onTap = canFinish ? std::function<void()>([page] {
                                (void)GoRouter::of(*page).pushReplacement("/welcome-onboarding-loading-screen");
                              })
                                                 : std::function<void()>{},
                              .padding = EdgeInsets::symmetric(10, 6),
                              .child = Text{.data = "Done",
                                            .style = poppinsSemiBold15(ctx).merge(
                                                {.color = canFinish ? Color{0xFF0093F4}
                                                                    : colors.secondaryTextColor.withOpacity(0.5)})}}}};
        // Only the list is Expanded, so it takes the height left over and scrolls, while the
        // header and the input bar keep theirs.
        return Container{
            .color = colors.backgroundColor,
            .child = SafeArea{.child = Column{
                                  .crossAxisAlignment = CrossAxisAlignment::stretch,
                                  .children = {Padding{.padding = EdgeInsets{16, 10, 16, 6}, .child = header},
                                               Expanded{.child = ListView{.controller = &scroll_,
                                                                          .padding = EdgeInsets{16, 8, 16, 8},
                                                                          .children = bubbles}},
                                               Padding{.padding = EdgeInsets{12, 4, 12, 12},
                                                       .child = ChatInputBar{
                                                           .onSend = [self](std::string text) {
                                                             auto s = self.lock();
                                                             if (!s || !s->mounted()) return;
                                                             s->launch("chat: send", s->chat_->sendMessage(std::move(text)));
                                                           },
                                                           .enabled = state.canSend(),
                                                           .isTyping = state.isTyping,
                                                           .onStop = [self] {
                                                             if (auto s = self.lock(); s && s->mounted())
                                                               s->chat_->stopGenerating();
                                                           }}}}}}};
      }};
}

}  // namespace plannora
