/*
 * Shows the assistant's chat as a modal sheet and redraws it from two sources, the cubit's
 * ChatState and an app-wide connectivity notifier that may be absent. The build method nests the
 * connectivity builder inside the bloc builder, so both values reach one function that lays out
 * header, messages, input bar and, on demand, the history sidebar. User actions travel the other
 * way: callbacks call the cubit, mostly through tasks started with launch, and the next ChatState
 * brings the result back. Callbacks that touch the sheet's state hold a weak handle and check
 * mounted first, because they can fire after the sheet is gone.
 */
#include "lib/features/chat/widgets/chat_bottom_sheet.h"

#include <cctype>

#include "lib/design/font_utils_ex.h"
#include "lib/features/chat/services/chat_repository.h"
#include "lib/features/common/chat/chat_adjust_actions_sheet.h"
#include "lib/features/common/chat/chat_colors.h"
#include "lib/features/common/chat/chat_input_bar.h"
#include "lib/features/common/chat/chat_message_bubble.h"
#include "lib/features/manage_subject/subject_form_sheet.h"
#include "lib/model/core/app_notifiers.h"
#include "lib/network/connectivity_status_notifier.h"
#include "platform/core/date_format.h"
#include "platform/core/service_locator.h"
#include "platform/ui/binding.h"
#include "platform/ui/bloc_provider.h"
#include "platform/ui/bottom_sheet.h"
#include "platform/ui/container.h"
#include "platform/ui/curves.h"
#include "platform/ui/dialog.h"
#include "platform/ui/flex.h"
#include "platform/ui/gesture_detector.h"
#include "platform/ui/icon.h"
#include "platform/ui/layout_boxes.h"
#include "platform/ui/listenable_builder.h"
#include "platform/ui/media_query.h"
#include "platform/ui/navigator.h"
#include "platform/ui/safe_area.h"
#include "platform/ui/scaffold.h"
#include "platform/ui/scroll_views.h"
#include "platform/ui/semantics.h"
#include "platform/ui/stack.h"
#include "platform/ui/text.h"
#include "lib/design/icon_points.h"
#include "lib/model/rules/string_extension.h"
#include "platform/ui/material_icons.h"

namespace plannora {

using namespace ui;

namespace {

constexpr int kHistory = ui::material_icons::kHistory;
constexpr int kNewChat = ui::material_icons::kEdit;  // edit
constexpr int kOffline = ui::material_icons::kWifiOff;  // wifi_off

// The tooltip text doubles as the semantics label, so screen readers and tests find the button by
// the same words. The opaque hit test makes the whole 38 by 38 area respond, not just the 18-pixel
// icon.
Widget headerButton(BuildContext& context, const std::string& tooltip, int icon, std::function<void()> onTap) {
  const ChatColors c = ChatColors::of(context);
  return Tooltip{.message = tooltip,
                 .child = Semantics{.label = tooltip,
                                    .role = SemanticsRole::button,
                                    .child = GestureDetector{.behavior = HitTestBehavior::opaque,
                                                             .onTap = std::move(onTap),
                                                             .child = Container{.decoration = BoxDecoration{.color = c.card,
                                                                                                            .border = Border::all(c.cardBorder, 1),
                                                                                                            .shape = BoxShape::circle},
                                                                                .width = 38,
                                                                                .height = 38,
                                                                                .child = Center{.child = Icon{.icon = IconData{icon},
                                                                                                              .size = 18,
                                                                                                              .color = c.body}}}}}};
}

// Returns null when no notifier is registered, and build then treats the app as online. Callers
// must check the pointer before reading its value.
std::shared_ptr<ValueNotifier<bool>> appConnectivity() {
  if (sl().isRegistered<ConnectivityStatusNotifier>()) return sl().get<ConnectivityStatusNotifier>();
  return nullptr;
}

}  // namespace

// Works in whole minutes and lets integer division round down: 90 minutes is 90 / 60 = 1, so "1h
// ago". The tests run from the shortest span to the longest, and each relies on the earlier ones
// having returned.
std::string chatRelativeTime(const DateTime& then, const DateTime& now) {
  const auto minutes = std::chrono::duration_cast<std::chrono::minutes>(now.difference(then)).count();
  // A time slightly ahead of now gives zero or a negative count and also lands here, so clock
  // differences between device and server never print a negative age.
  if (minutes < 1) return "Just now";
  if (minutes < 60) return std::to_string(minutes) + "m ago";
  if (minutes < 24 * 60) return std::to_string(minutes / 60) + "h ago";
  // 72 hours is 4320 minutes, and 4320 / 1440 = 3 gives "3d ago". Exactly seven days, 10080
  // minutes, is no longer below the limit and falls through to the date.
  if (minutes < 7 * 24 * 60) return std::to_string(minutes / (24 * 60)) + "d ago";
  // The difference above does not depend on the zone, but a calendar date does, so the time is
  // converted before its day is read. Day comes before month and neither is padded with zeros.
  const DateTime local = then.toLocal();
  return std::to_string(local.day()) + "/" + std::to_string(local.month()) + "/" + std::to_string(local.year());
}

// Expects an hour from 0 to 23 in local time. The limits are exclusive: 11 is still morning, 12
// starts the afternoon and 17 the evening, while the hours just after midnight count as morning.
// The time text is inserted unchanged, so the caller chooses its format and letter case.
std::pair<std::string, std::string> chatGreeting(int hour, const std::string& time) {
  if (hour < 12) return {"morning! let's get you sorted", "it's " + time + " — what's first on your list?"};
  if (hour < 17) return {"afternoon slump? let's fix that", "it's " + time + " — let's knock something out."};
  return {"late one? let's make it count", "it's " + time + " — i'd keep it short and sharp tonight."};
}

void showChatBottomSheet(BuildContext& context) {
  // A registered repository wins, which is how the tests put in their fake. Otherwise a new one is
  // built for this opening, and that path needs IDioWrapper in the locator.
  std::shared_ptr<IChatRepository> repository =
      sl().isRegistered<IChatRepository>()
          ? sl().get<IChatRepository>()
          : std::make_shared<ChatRepositoryImpl>(std::make_shared<ChatRemoteDataSourceImpl>(sl().get<IDioWrapper>()));
  // Each opening gets its own cubit. The sheet's builder captures this pointer, so running the
  // builder again hands over the same cubit and keeps the conversation.
  auto chat = std::make_shared<ChatCubit>(ChatCubit::Options{.repository = std::move(repository)});
  // Opened at the call; nobody waits for the sheet's result. The sheet's state owns the cubit.
  auto closed = showModalBottomSheet<std::any>(
      context, {.builder = [chat](BuildContext&) -> Widget { return ChatBottomSheet{.chat = chat}; },
                .isScrollControlled = true,
                .useSafeArea = true,
                .useRootNavigator = true,
                .backgroundColor = Color{0x00000000},
                .barrierColor = Color{0x00000000}});
}

void ChatBottomSheetState::initState() {
  std::shared_ptr<ChatCubit> chat = widget().chat;
  // The load is started and not awaited, since initState cannot suspend. Its outcome reaches the
  // screen as a new ChatState through the BlocBuilder in build.
  launch("chat: load conversation", chat->loadConversation());
}

void ChatBottomSheetState::dispose() {
  // The cubit lives as long as the sheet: queued messages go to the app's outbox, a send in
  // flight is abandoned.
  widget().chat->close();
}

// Scrolling has to wait for the end of the frame: the new row has not been laid out when content
// asks for the scroll, so the old maximum extent would stop short of it.
void ChatBottomSheetState::scrollToBottomAfterFrame() {
  WidgetsBinding::instance().addPostFrameCallback([self = weakHandle(this)] {
    auto s = self.lock();
    // The sheet may have closed before the callback runs. The controller has no client while the
    // greeting is shown, because only the message list attaches to it, and its position must not
    // be read then.
    if (!s || !s->mounted() || !s->scroll_.hasClients()) return;
    s->scroll_.animateTo(s->scroll_.position().maxScrollExtent(), std::chrono::milliseconds(300), Curves::easeOut);
  });
}

// Asks first and deletes only on an explicit yes. The whole exchange is one task, so the code
// after the dialog reads in order and the tap handler returns at once.
void ChatBottomSheetState::confirmDelete(const ConversationSummary& conversation) {
  auto self = weakHandle(this);
  // The sheet and the row are passed as parameters and not captured. This lambda is a temporary
  // that is destroyed once the call returns, while parameters are stored in the coroutine frame
  // and stay valid across the awaits. The row is taken by value for the same reason.
  launch("chat: confirm delete", [](ChatBottomSheetState* sheet, ConversationSummary row) -> Task<void> {
    const ChatColors c = ChatColors::of(sheet->context());
    auto asking = showDialog<bool>(sheet->context(), {.builder = [row, c](BuildContext& dialog) -> Widget {
      // The buttons pop through the dialog's own context, and the value they pass becomes the
      // result awaited below.
      BuildContext* d = &dialog;
      // This helper may capture by reference because it is called only while the builder runs. The
      // onTap inside it outlives that call, so it copies the context pointer and the value.
      auto action = [&](const char* label, bool value, Color color) -> Widget {
        return Semantics{.label = label,
                         .role = SemanticsRole::button,
                         .child = GestureDetector{.behavior = HitTestBehavior::opaque,
                                                  .onTap = [d, value] { Navigator::pop(*d, value); },
                                                  .child = Padding{.padding = EdgeInsets::symmetric(12, 8),
                                                                   .child = Text{.data = label,
                                                                                 .style = poppinsSemiBold14(dialog).merge({.color = color})}}}};
      };
      return AlertDialog{
          .title = Text{.data = "Delete this chat?", .style = poppinsBold16(dialog).merge({.color = c.title})},
          .content = Text{.data = "\"" + row.displayTitle() +
                                  "\" will be removed for good. Anything Vexa already added to your planner stays.",
                          .style = poppinsRegular14(dialog).merge({.color = c.body})},
          .actions = {action("Cancel", false, c.muted), action("Delete", true, c.danger)},
          .backgroundColor = c.card};
    }});
    // The result is empty when the dialog closes without a button being pressed. value_or(false)
    // treats that the same as Cancel, so nothing is deleted by accident.
    const std::optional<bool> confirmed = co_await std::move(asking);
    if (!confirmed.value_or(false)) co_return;
    // The local pointer keeps the cubit alive while the deletion is awaited. The list needs no
    // update here, since the sidebar is drawn from the cubit's state.
    std::shared_ptr<ChatCubit> chat = sheet->widget().chat;
    auto deleting = chat->deleteConversation(row.id);
    co_await std::move(deleting);
  }(this, conversation));
  (void)self;
}

// Builds the title row and its three actions. History and New chat change state inside the sheet,
// while Close pops the route, which leads to dispose and so closes the cubit.
Widget ChatBottomSheetState::header(BuildContext& context) {
  const ChatColors c = ChatColors::of(context);
  auto self = weakHandle(this);
  BuildContext* sheet = &context;
  // The same button opens and closes the sidebar, so the new value is derived from the current one
  // inside setState.
  auto toggle = [self] {
    if (auto s = self.lock(); s && s->mounted()) s->setState([&] { s->sidebarOpen_ = !s->sidebarOpen_; });
  };
  auto fresh = [self] {
    auto s = self.lock();
    if (!s || !s->mounted()) return;
    // The cubit is reset before the sidebar flag changes, and the sidebar is closed even if it was
    // not open, so the user always ends up facing the new chat.
    s->widget().chat->newChat();
    s->setState([&] { s->sidebarOpen_ = false; });
  };
  auto close = [sheet] { Navigator::pop(*sheet); };
  // The title takes all the free width, which pushes the buttons to the right edge.
  return Padding{
      .padding = EdgeInsets{16, 14, 16, 10},
      .child = Row{.spacing = 8,
                   .children = {Container{.decoration = BoxDecoration{.color = c.accent, .shape = BoxShape::circle},
                                          .width = 30,
                                          .height = 30,
                                          .child = Center{.child = Icon{.icon = IconData{icon_points::kAutoAwesome}, .size = 16, .color = Colors::white}}},
                                Expanded{.child = Text{.data = "Vexa", .style = poppinsBold18(context).merge({.color = c.title})}},
                                headerButton(context, "Chat history", kHistory, toggle),
                                headerButton(context, "New chat", kNewChat, fresh),
                                headerButton(context, "Close", icon_points::kClose, close)}}};
}

// Fills the space between header and input bar. The offline banner comes first when needed,
// followed by either the greeting or the message list. Both of those are Expanded, so the input
// bar stays at the bottom whatever the content. Being offline adds the banner but does not hide
// messages already loaded.
Widget ChatBottomSheetState::messages(BuildContext& context, const ChatState& state, bool online) {
  const ChatColors c = ChatColors::of(context);
  std::shared_ptr<ChatCubit> chat = widget().chat;
  auto self = weakHandle(this);
  // Used by the quick-action chips. It takes the text by value so that it can be moved into the
  // send task.
  auto send = [self](std::string text) {
    auto s = self.lock();
    if (!s || !s->mounted()) return;
    std::shared_ptr<ChatCubit> cubit = s->widget().chat;
    s->launch("chat: send", cubit->sendMessage(std::move(text)));
  };
  std::vector<Widget> column;
  if (!online) {
    // Captures nothing from the sheet and looks the notifier up at tap time. If none is registered
    // by then, the tap does nothing.
    auto retry = [] {
      if (!sl().isRegistered<ConnectivityStatusNotifier>()) return;
      // The check runs on the notifier's own: it is app-wide and outlives the sheet.
      spawn(clock().executor(),
            [](std::shared_ptr<ConnectivityStatusNotifier> n) -> Task<void> {
              // The notifier arrives as a shared pointer parameter, so the coroutine frame keeps
              // it alive until the check has finished, even if the sheet is closed meanwhile.
              auto check = n->retry();
              co_await std::move(check);
            }(sl().get<ConnectivityStatusNotifier>()),
            "chat: connectivity retry");
    };
    column.push_back(Container{
        .padding = EdgeInsets::symmetric(12, 8),
        .decoration = BoxDecoration{.color = c.warning.withOpacity(0.14), .borderRadius = BorderRadius::circular(12)},
        .margin = EdgeInsets{16, 0, 16, 8},
        .child = Row{.spacing = 8,
                     .children = {Icon{.icon = IconData{kOffline}, .size = 16, .color = c.warning},
                                  Expanded{.child = Text{.data = "you're offline — i can't reach your planner right now",
                                                         .style = poppinsMedium12(context).merge({.color = c.body})}},
                                  Semantics{.label = "retry",
                                            .role = SemanticsRole::button,
                                            .child = GestureDetector{.behavior = HitTestBehavior::opaque,
                                                                     .onTap = retry,
                                                                     .child = Text{.data = "retry",
                                                                                   .style = poppinsSemiBold12(context).merge(
                                                                                       {.color = c.accent})}}}}}});
  }
  // With no messages the method returns from this branch, so the bubble callbacks and the list are
  // never made and the scroll controller stays unattached.
  if (state.messages.empty()) {
    const DateTime now = DateTime::now().toLocal();
    const bool use24 = MediaQuery::of(context).alwaysUse24HourFormat;
    // The device setting picks the pattern, and lowercasing turns "10:00 AM" into "10:00 am" to
    // match the tone of the greeting. A 24-hour text has no letters to change.
    const auto [title, subtitle] = chatGreeting(now.hour(), asciiLower(DateFormat(use24 ? "HH:mm" : "h:mm a").format(now)));
    // Centred while there is room, and scrollable when the keyboard or a small screen leaves too
    // little height for the greeting and chips.
    column.push_back(Expanded{.child = Center{.child = SingleChildScrollView{.child = Padding{
        .padding = EdgeInsets::symmetric(24, 12),
        .child = Column{.mainAxisSize = MainAxisSize::min,
                        .spacing = 12,
                        .children = {Container{.decoration = BoxDecoration{.color = c.accent, .shape = BoxShape::circle},
                                               .width = 56,
                                               .height = 56,
                                               .child = Center{.child = Icon{.icon = IconData{icon_points::kAutoAwesome}, .size = 28,
                                                                             .color = Colors::white}}},
                                     Text{.data = title, .style = poppinsBold18(context).merge({.color = c.title}),
                                          .textAlign = TextAlign::center},
                                     Text{.data = subtitle, .style = poppinsRegular14(context).merge({.color = c.muted}),
                                          .textAlign = TextAlign::center},
                                     ChatQuickActions{.onTap = send}}}}}}});
    return Column{.crossAxisAlignment = CrossAxisAlignment::stretch, .children = std::move(column)};
  }

  auto accept = [self](const SuggestedAction& action) {
    auto s = self.lock();
    if (!s || !s->mounted()) return;
    // Launched by this sheet's scope: it ends with the sheet, and holds the cubit it uses.
    s->launch("chat: accept", [](std::shared_ptr<ChatCubit> cubit, SuggestedAction a) -> Task<void> {
      auto accepting = cubit->acceptAction(a);
      co_await std::move(accepting);
      // The local copy still holds the proposal as it was before the call, so the current one is
      // read back by id. It may be gone, or the accept may have failed, and in both cases the
      // screens behind are not told to refresh.
      const auto now = cubit->action(a.id);
      // What was added shows on the screens behind the sheet at once.
      if (now && now->isAccepted() && sl().isRegistered<RefreshNotifyModel>())
        sl().get<RefreshNotifyModel>()->setValue(RefreshModes::dashboard);
    }(s->widget().chat, action));
  };
  // Unlike its neighbours this callback holds the cubit itself and needs no weak handle: it makes
  // one plain call, starts no task and touches nothing of the sheet.
  auto dismiss = [chat](const SuggestedAction& action) { chat->dismissAction(action); };
  // Sends a failed message again. It is unrelated to the banner's callback of the same name, which
  // lives in the block above and checks the connection.
  auto retry = [self](const ChatMessage& message) {
    auto s = self.lock();
    if (!s || !s->mounted()) return;
    std::shared_ptr<ChatCubit> cubit = s->widget().chat;
    s->launch("chat: retry", cubit->retryMessage(message));
  };
  // Opens the editing sheet for a group of proposals. The group is taken by value because it is
  // moved into a task that runs on after the tap.
  auto adjust = [self](std::vector<SuggestedAction> group) {
    auto s = self.lock();
    if (!s || !s->mounted()) return;
    // The plain sheet pointer is acceptable because launch ties the task to the sheet's lifetime,
    // so the task cannot run on past it.
    s->launch("chat: adjust", [](ChatBottomSheetState* sheet, std::vector<SuggestedAction> actions) -> Task<void> {
      auto editing = showChatAdjustActionsSheet(sheet->context(), std::move(actions));
      auto edited = co_await std::move(editing);
      // An empty result means the editor was closed without saving, and the proposals stay as they
      // were. Saved edits only replace the proposals in the cubit; adding them to the planner
      // still takes an accept.
      if (edited) sheet->widget().chat->applyAdjustedActions(*edited);
    }(s.get(), std::move(group)));
  };
  // The form's result is not used. The await only keeps the task going until the form closes,
  // after which the chat is still there as it was.
  auto setupSubjects = [self] {
    auto s = self.lock();
    if (!s || !s->mounted()) return;
    s->launch("chat: subject form", [](ChatBottomSheetState* sheet) -> Task<void> {
      auto form = showSubjectForm(sheet->context());
      co_await std::move(form);
    }(s.get()));
  };
  std::vector<Widget> rows;
  // Each bubble is keyed by its message id, so it keeps its identity when the list is rebuilt with
  // other rows around it.
  for (const auto& m : state.messages)
    rows.push_back(ChatMessageBubble{.key = ValueKey(m.id), .message = m, .onAccept = accept, .onDismiss = dismiss,
                                     .onRetry = retry, .onAdjust = adjust, .onSetupSubjects = setupSubjects});
  // Added last, so that scrolling to the end brings the typing row into view.
  if (state.isTyping) rows.push_back(TypingIndicator{});
  // This list is what attaches scroll_, and scrollToBottomAfterFrame does nothing until it has
  // been built.
  column.push_back(Expanded{.child = ListView{.controller = &scroll_,
                                              .padding = EdgeInsets{16, 4, 16, 12},
                                              .separatorBuilder = {},
                                              .children = [&] {
                                                std::vector<Widget> spaced;
                                                // Each row is moved out of rows, which must not be
                                                // used afterwards. Six pixels above and below add up
                                                // to 12 between neighbouring bubbles.
                                                for (auto& r : rows) spaced.push_back(Padding{.padding = EdgeInsets{0, 6, 0, 6},
                                                                                              .child = std::move(r)});
                                                return spaced;
                                              }()}});
  return Column{.crossAxisAlignment = CrossAxisAlignment::stretch, .children = std::move(column)};
}

// Draws the conversation list from the same ChatState as the messages, so a deletion or switch in
// the cubit shows in both at the next rebuild.
Widget ChatBottomSheetState::sidebar(BuildContext& context, const ChatState& state) {
  const ChatColors c = ChatColors::of(context);
  auto self = weakHandle(this);
  std::vector<Widget> rows{Padding{.padding = EdgeInsets{20, 20, 20, 8},
                                   .child = Text{.data = "Chats", .style = poppinsBold18(context).merge({.color = c.title})}}};
  if (state.conversations.empty()) {
    rows.push_back(Padding{.padding = EdgeInsets::symmetric(20, 8),
                           .child = Column{.crossAxisAlignment = CrossAxisAlignment::start,
                                           .spacing = 6,
                                           .children = {Text{.data = "No chats yet",
                                                             .style = poppinsSemiBold14(context).merge({.color = c.body})},
                                                        Text{.data = "Start one and it'll be saved here across your devices.",
                                                             .style = poppinsRegular12(context).merge({.color = c.muted})}}}});
  } else {
    // Read once before the loop, so that all rows measure their age from the same moment.
    const DateTime now = DateTime::now();
    std::vector<Widget> items;
    for (const auto& conversation : state.conversations) {
      // Marks the conversation on screen with bold text, a tinted background and the selected flag
      // for screen readers. A chat that is not in the list leaves no row marked.
      const bool open = state.conversationId == conversation.id;
      std::vector<Widget> lines{Text{.data = conversation.displayTitle(),
                                     .style = (open ? poppinsBold14(context) : poppinsRegular14(context)).merge({.color = c.title}),
                                     .maxLines = 1,
                                     .overflow = TextOverflow::ellipsis}};
      // A conversation without a last message time gets a title line only.
      if (conversation.lastMessageAt)
        lines.push_back(Text{.data = chatRelativeTime(*conversation.lastMessageAt, now),
                             .style = poppinsRegular11(context).merge({.color = c.muted})});
      // The tap handlers run long after this loop, when the reference into the state may no longer
      // be valid, so they capture copies. Switching needs only the id, while deleting needs the
      // whole summary because the dialog quotes its title.
      const std::string id = conversation.id;
      const ConversationSummary row = conversation;
      items.push_back(Container{
          .decoration = BoxDecoration{.color = open ? c.accent.withOpacity(0.12) : Color{0x00000000},
                                      .borderRadius = BorderRadius::circular(12)},
          .margin = EdgeInsets::symmetric(10, 2),
          .child = Row{.children = {
                           Expanded{.child = Semantics{
                                        .label = conversation.displayTitle(),
                                        .role = SemanticsRole::button,
                                        .selected = open,
                                        .child = GestureDetector{
                                            .behavior = HitTestBehavior::opaque,
                                            .onTap = [self, id] {
                                              auto s = self.lock();
                                              if (!s || !s->mounted()) return;
                                              std::shared_ptr<ChatCubit> cubit = s->widget().chat;
                                              // The switch is started and the sidebar closes right
                                              // away, without waiting for the messages to arrive.
                                              s->launch("chat: switch", cubit->switchConversation(id));
                                              s->setState([&] { s->sidebarOpen_ = false; });
                                            },
                                            .child = Padding{.padding = EdgeInsets::symmetric(12, 10),
                                                             .child = Column{.crossAxisAlignment = CrossAxisAlignment::stretch,
                                                                             .spacing = 2,
                                                                             .children = std::move(lines)}}}}},
                           Tooltip{.message = "Delete",
                                   .child = Semantics{.label = "Delete",
                                                      .role = SemanticsRole::button,
                                                      .child = GestureDetector{
                                                          .behavior = HitTestBehavior::opaque,
                                                          .onTap = [self, row] {
                                                            // The sidebar stays open behind the dialog, so after
                                                            // either answer the user is back at the list.
                                                            if (auto s = self.lock(); s && s->mounted()) s->confirmDelete(row);
                                                          },
                                                          .child = Padding{.padding = EdgeInsets::all(10),
                                                                           .child = Icon{.icon = IconData{icon_points::kDelete}, .size = 18,
                                                                                         .color = c.muted}}}}}}}});
    }
    // A ListView inside a Column needs a bounded height, and Expanded gives it whatever is left
    // under the heading.
    rows.push_back(Expanded{.child = ListView{.children = std::move(items)}});
  }
  return Container{.decoration = BoxDecoration{.color = c.dark ? Color{0xFF111827} : Color{0xFFFFFFFF},
                                               .borderRadius = BorderRadius::circular(20)},
                   .child = Column{.crossAxisAlignment = CrossAxisAlignment::stretch, .children = std::move(rows)}};
}

// Wires the two inputs together. A new ChatState runs the outer builder, a connectivity change
// runs only the inner one, and both call content with the values to draw.
Widget ChatBottomSheetState::build(BuildContext& context) {
  const MediaQueryData& media = MediaQuery::of(context);
  const ChatColors c = ChatColors::of(context);
  std::shared_ptr<ChatCubit> chat = widget().chat;
  std::shared_ptr<ValueNotifier<bool>> connectivity = appConnectivity();
  auto self = weakHandle(this);
  Widget body = BlocBuilder<ChatCubit>{
      .bloc = chat,
      .builder = [self, connectivity](BuildContext& ctx, const ChatState& state) -> Widget {
        auto s = self.lock();
        // The bloc builder can outlive the state object, in which case there is nothing to draw
        // from.
        if (!s) return SizedBox{};
        // Keeps its own copy of the chat state, because a connectivity change calls it again
        // without a new ChatState being delivered.
        auto content = [s, state, self](BuildContext& inner, bool online) -> Widget {
          // Follow the conversation: a new message or the typing row scrolls to the end.
          if (state.messages.size() != s->shownMessages_ || state.isTyping != s->shownTyping_) {
            // Assigned directly and not through setState, since this already runs during a build.
            // Remembering what was last shown keeps other rebuilds, such as a connectivity change,
            // from pulling a reader back to the end.
            s->shownMessages_ = state.messages.size();
            s->shownTyping_ = state.isTyping;
            // An empty chat shows the greeting, which has no list to scroll.
            if (!state.messages.empty()) s->scrollToBottomAfterFrame();
          }
          // Being offline takes precedence over typing, since it is the reason the bar is
          // disabled.
          std::string hint = kChatDefaultHint;
          if (!online) hint = "reconnecting…";
          else if (state.isTyping) hint = "vexa is writing…";
          std::shared_ptr<ChatCubit> cubit = s->widget().chat;
          // The bar is enabled only when online and with no send in progress. Stop goes straight
          // to the cubit, which the callback keeps alive itself.
          Widget input = ChatInputBar{
              .onSend = [self](std::string text) {
                auto st = self.lock();
                if (!st || !st->mounted()) return;
                std::shared_ptr<ChatCubit> c2 = st->widget().chat;
                st->launch("chat: send", c2->sendMessage(std::move(text)));
              },
              .enabled = online && state.status != ChatStatus::sending,
              .hintText = hint,
              .isTyping = state.isTyping,
              .onStop = [cubit] { cubit->stopGenerating(); }};
          // The bottom padding grows by the keyboard's height: with a 300-pixel keyboard it is 12
          // + 300 = 312, and 12 without one.
          std::vector<Widget> children{Expanded{.child = s->messages(inner, state, online)},
                                       Padding{.padding = EdgeInsets{12, 6, 12, 12 + MediaQuery::of(inner).viewInsets.bottom},
                                               .child = std::move(input)}};
          std::vector<Widget> layers{Column{.crossAxisAlignment = CrossAxisAlignment::stretch,
                                            .children = {s->header(inner), Expanded{.child = Column{
                                                                               .crossAxisAlignment = CrossAxisAlignment::stretch,
                                                                               .children = std::move(children)}}}}};
          // Later layers lie on top, so the order matters: chat, scrim, sidebar. With the scrim
          // last it would cover the list and take its taps.
          if (s->sidebarOpen_) {
            layers.push_back(Positioned::fill(Semantics{
                .label = "Close chat history",
                .child = GestureDetector{.behavior = HitTestBehavior::opaque,
                                         .onTap = [self] {
                                           if (auto st = self.lock(); st && st->mounted())
                                             st->setState([&] { st->sidebarOpen_ = false; });
                                         },
                                         .child = Container{.color = Color{0x66000000}}}}));
            // At 0.78 of the width, a 400-pixel screen gives a 312-pixel sidebar and leaves 88
            // pixels of scrim to tap for closing.
            layers.push_back(Positioned{.left = 0,
                                        .top = 0,
                                        .bottom = 0,
                                        .width = MediaQuery::of(inner).size.width * 0.78,
                                        .child = s->sidebar(inner, state)});
          }
          return Stack{.fit = StackFit::expand, .children = std::move(layers)};
        };
        // Without a notifier there is nothing to listen to, so the chat is drawn as online.
        if (!connectivity) return content(ctx, true);
        // The builder takes a plain pointer, so the inner lambda also captures the shared pointer
        // to keep the notifier alive for as long as it is listened to.
        return ListenableBuilder{.listenable = connectivity.get(),
                                 .builder = [content, connectivity](BuildContext& inner, const Widget&) -> Widget {
                                   return content(inner, connectivity->value());
                                 }};
      }};
  // The route's own background is transparent, so this container gives the sheet its visible
  // shape. On an 800-pixel screen it is 720 high. The clip keeps the scrim and sidebar inside the
  // rounded top corners.
  return Container{
      .decoration = BoxDecoration{.gradient = LinearGradient{.begin = Alignment::topCenter(),
                                                             .end = Alignment::bottomCenter(),
                                                             .colors = {c.backgroundTop, c.backgroundBottom}},
                                  .borderRadius = BorderRadius::onlyTop(24)},
      .height = media.size.height * 0.9,
      .clipBehavior = Clip::hardEdge,
      .child = std::move(body)};
}

}  // namespace plannora
