/*
 * Draws the quick-capture card and carries one sentence through the assistant. Typed text, example
 * chips and spoken words all meet in onSubmit, which trims the words, sets submitting_ and
 * launches the submit coroutine; build reads the same flag to swap the microphone for a spinner
 * and to switch the chips off. submit gets a new chat from makeChat, sends, then reads the
 * proposal out of the chat's state through quickCaptureAction, and that answer decides between the
 * confirmation sheet and the manual form. targetClassFor stands outside this flow: it picks the
 * class beforehand, and that class's subject id then travels with the message.
 */
#include "lib/features/home/widgets/vexa_task_card.h"

#include <algorithm>

#include "lib/design/font_utils_ex.h"
#include "lib/design/schedule_item_colour.h"
#include "lib/design/screen_units.h"
#include "lib/design/widgets/common/custom_image_view.h"
#include "lib/features/home/home_timeline_entry.h"
#include "lib/features/home/widgets/add_schedule_options_sheet.h"
#include "lib/features/home/widgets/home_dash_colors.h"
#include "lib/features/home/widgets/vexa_mic_button.h"
#include "lib/features/home/widgets/vexa_parsed_result_sheet.h"
#include "lib/model/core/app_notifiers.h"
#include "lib/network/dio_wrapper.h"
#include "platform/core/service_locator.h"
#include "platform/ui/container.h"
#include "platform/ui/flex.h"
#include "platform/ui/gesture_detector.h"
#include "platform/ui/icon.h"
#include "platform/ui/layout_boxes.h"
#include "platform/ui/refresh_indicator.h"
#include "platform/ui/scroll_views.h"
#include "platform/ui/semantics.h"
#include "platform/ui/stack.h"
#include "platform/ui/text.h"
#include "platform/ui/text_field.h"
#include "platform/ui/theme.h"
#include "lib/design/icon_points.h"

namespace plannora {

using namespace ui;

namespace {

// The width of the examples' fade at the row's end.
constexpr double kVexaChipFade = 28;

// Closes the conversation when the submit's frame goes, however it ends.
struct CloseOnExit {
  // Shares ownership, so the cubit still exists when the destructor runs, even if the other
  // holders have let go by then.
  std::shared_ptr<ChatCubit> chat;
  ~CloseOnExit() {
    // An empty pointer is allowed and closes nothing.
    if (chat) chat->close();
  }
};

// Sort key for the newest-class fallback. An unreadable time gives 0, so such a class ranks behind
// one created at any readable time after 1970.
std::int64_t createdMicros(const ScheduleItem& item) {
  const auto parsed = DateTime::tryParse(item.createdAt);
  return parsed ? parsed->microsecondsSinceEpoch() : 0;
}

}  // namespace

// Works in two steps: the timeline decides first, and creation time matters only when no class is
// on now or up next. The result is returned by value, so it does not depend on the local lists
// built here.
std::optional<ScheduleItem> VexaTaskCard::targetClassFor(const std::vector<ScheduleItem>& items) {
  std::vector<ScheduleItem> classes;
  // Tasks and other entries are dropped before the timeline is built, so one that is due next
  // cannot be returned as the target.
  for (const auto& item : items)
    if (item.entityType == ScheduleItemType::subject) classes.push_back(item);
  if (classes.empty()) return std::nullopt;
  // The first match in the order fromSchedule gives wins, which need not be the order of the
  // input.
  for (const auto& entry : HomeTimelineEntry::fromSchedule(classes))
    if (entry.status == HomeTimelineStatus::onNow || entry.status == HomeTimelineStatus::upNext) return entry.item;
  // Newest first, because std::greater sorts the projected times downwards. The sort is stable, so
  // classes with equal times, including several unreadable ones at 0, keep their input order and
  // the earliest listed one is chosen.
  std::ranges::stable_sort(classes, std::greater<>{}, createdMicros);
  return classes.front();
}

// Returns a copy, so the caller can keep the proposal while the chat's state moves on.
std::optional<SuggestedAction> quickCaptureAction(const ChatState& state) {
  // back() on an empty list is undefined, so a conversation without messages has to leave here.
  if (state.messages.empty()) return std::nullopt;
  // Looks at the last message alone. A study task proposed earlier in the conversation does not
  // count, and other kinds of action in the same message are passed over.
  for (const auto& action : state.messages.back().suggestedActions)
    if (action.type == "create_study_task") return action;
  return std::nullopt;
}

// Builds a new cubit on each call, so one sentence's conversation does not run on into the next. A
// registered repository is preferred; otherwise one is assembled over the registered IDioWrapper,
// which must then be present.
std::shared_ptr<ChatCubit> VexaTaskCardState::makeChat() const {
  std::shared_ptr<IChatRepository> repository =
      sl().isRegistered<IChatRepository>()
          ? sl().get<IChatRepository>()
          : std::make_shared<ChatRepositoryImpl>(std::make_shared<ChatRemoteDataSourceImpl>(sl().get<IDioWrapper>()));
  // Copied out of the widget so that the body builder below owns its string and needs neither this
  // state nor its widget when the cubit calls it.
  const std::string subjectId = widget().targetClass.subjectId;
  return std::make_shared<ChatCubit>(ChatCubit::Options{
      .repository = std::move(repository),
      .extraBodyBuilder = [subjectId] { return boost::json::object{{"subject_id", subjectId}}; }});
}

// The one entry point for a submit. Without a text it reads the input field; a chip or the
// microphone passes its own words, which leaves the choice of source to the caller.
void VexaTaskCardState::onSubmit(std::optional<std::string> text) {
  std::string sentence = text ? *text : input_.text();
  const auto first = sentence.find_first_not_of(" \t\r\n");
  // A sentence of nothing but whitespace gives npos and stops here, before the substr arithmetic
  // below, which needs a real first position.
  if (first == std::string::npos || submitting_) return;
  // Keeps the span from the first to the last non-blank character. For "  essay " first is 2 and
  // the last is 6, so 6 - 2 + 1 = 5 characters remain: "essay".
  sentence = sentence.substr(first, sentence.find_last_not_of(" \t\r\n") - first + 1);
  // Set before the launch, so a second call sees the flag however soon it comes and cannot start
  // another conversation.
  setState([this] { submitting_ = true; });
  launch("quick capture: submit", submit(std::move(sentence)));
}

// Launched by this state's scope, which cancels it on dispose: `this` is alive on every resume.
Task<void> VexaTaskCardState::submit(std::string text) {
  // From here on the locals live in the coroutine frame. closer is declared after chat, and its
  // destructor closes the cubit on a return, an exception or a cancelled frame alike.
  std::shared_ptr<ChatCubit> chat = makeChat();
  CloseOnExit closer{chat};
  // text is passed on but not moved from, because the manual form may still need it below.
  auto send = chat->sendMessage(text);
  co_await std::move(send);

  // The outcome is read from the chat's state and not from the send itself, so a failed send that
  // leaves no study task takes the same path as a reply without one.
  const std::optional<SuggestedAction> action = quickCaptureAction(chat->state());
  if (!action) {
    // The title has to be in place before the form opens. Where the notifier is not registered,
    // the form still opens, just without this title.
    if (sl().isRegistered<PendingQuickCaptureTitleNotifier>())
      sl().get<PendingQuickCaptureTitleNotifier>()->setValue(text);
    // Ended before navigating, since the card can stay alive behind the form and would otherwise
    // refuse input on return.
    setState([this] { submitting_ = false; });
    goToManualForm();
    co_return;
  }
  auto shown = VexaParsedResultSheet::show(context(), chat, *action);
  // The frame stays suspended while the sheet is open, which also keeps the cubit open for the
  // sheet to accept the proposal with.
  const std::optional<bool> created = co_await std::move(shown);
  setState([this] { submitting_ = false; });
  // Both no value and false count as not created: the input keeps its words for another try and
  // the dashboard is not asked to reload.
  if (created.value_or(false)) {
    input_.clear();
    if (sl().isRegistered<RefreshNotifyModel>()) sl().get<RefreshNotifyModel>()->setValue(RefreshModes::dashboard);
  }
}

// Shared by the fallback in submit and the link at the card's foot. Only submit sets a pending
// title first.
void VexaTaskCardState::goToManualForm() { goToNewEntryHub(context(), kNewEntryTasksPage); }

Widget VexaTaskCardState::build(BuildContext& context) {
  const ScreenUnits u = ScreenUnits::of(context);
  const HomeDashColors roles = HomeDashColors::of(context);
  const ScheduleItem& target = widget().targetClass;
  const Color subjectColour = colorFor(target, Theme::of(context).brightness);
  // The callbacks below hold this weak handle instead of `this`, so one that fires after the card
  // has gone finds nothing to lock and does nothing.
  auto self = weakHandle(this);
  // nullopt tells onSubmit to read the input field; a value is used as the sentence itself.
  auto submitText = [self](std::optional<std::string> text) {
    if (auto s = self.lock(); s && s->mounted()) s->onSubmit(std::move(text));
  };
  const bool busy = submitting_;

  // While busy the microphone button is out of the tree altogether, so no new recording can start
  // until the submit ends.
  Widget trailing = busy ? Widget(Padding{.padding = EdgeInsets::all(12),
                                          .child = CircularProgressIndicator{.strokeWidth = 2, .color = kHomeAccent, .size = 18}})
                         : Widget(VexaMicButton{.controller = &input_,
                                                .onSubmit = [submitText](std::string words) { submitText(std::move(words)); }});
  Widget field = Semantics{
      .label = "What's due for " + target.subject.name + "?",
      .role = SemanticsRole::textField,
      .child = TextField{
          .controller = &input_,
          .decoration = InputDecoration{.hintText = "e.g. lab write-up due Friday",
                                        .hintStyle = poppinsRegular13(context).merge({.color = roles.muted}),
                                        .prefixIcon = Padding{.padding = EdgeInsets::all(10),
                                                              .child = CustomImageView{.imagePath = "assets/icons/v3/vexa_sparkle_input.svg",
                                                                                       .width = 20,
                                                                                       .height = 20}},
                                        .suffixIcon = trailing,
                                        .filled = true,
                                        .fillColor = roles.dark ? Color{0xFF0F172A} : Colors::white,
                                        .contentPadding = EdgeInsets::symmetric(u.w(12), u.h(12)),
                                        .border = InputBorder::outline(BorderSide{roles.cardBorder, 1}, BorderRadius::circular(u.r(12))),
                                        .enabledBorder = InputBorder::outline(BorderSide{roles.dark ? Color{0xFF334155} : Color{0xFFE2E8F0}, 1},
                                                                              BorderRadius::circular(u.r(12))),
                                        .focusedBorder = InputBorder::outline(BorderSide{kHomeAccent, 1.2}, BorderRadius::circular(u.r(12)))},
          .textInputAction = TextInputAction::send,
          .style = poppinsRegular13(context).merge({.color = roles.title}),
          .onSubmitted = [submitText](const std::string&) { submitText(std::nullopt); }}};

  // While busy a chip has no tap handler and reports itself as disabled. The text field stays
  // enabled, and there the check in onSubmit stops a second send.
  std::vector<Widget> chips;
  for (const char* example : {kVexaExampleHomework, kVexaExampleTest}) {
    const std::string text = example;
    chips.push_back(Semantics{
        .label = text,
        .role = SemanticsRole::button,
        .enabled = !busy,
        .child = GestureDetector{
            .behavior = HitTestBehavior::opaque,
            .onTap = busy ? std::function<void()>{} : std::function<void()>([submitText, text] { submitText(text); }),
            .child = Container{.padding = EdgeInsets::symmetric(u.w(12), u.h(7)),
                               .decoration = BoxDecoration{.color = kHomeAccent.withOpacity(roles.dark ? 0.16 : 0.08),
                                                           .borderRadius = BorderRadius::circular(u.r(20))},
                               .child = Text{.data = text, .style = poppinsSemiBold13(context).merge({.color = kHomeAccent})}}}});
  }
  // The examples scroll sideways and fade out toward the end into the card's fill, so a cut-off
  // chip reads as "more this way" rather than as clipped.
  const Color cardFill = roles.dark ? Color{0xFF1E293B} : Colors::white;
  // The row's end padding equals the fade's width, so the last chip can be scrolled clear of the
  // gradient. IgnorePointer lets taps through to a chip lying under the fade.
  Widget exampleRow = Stack{
      .fit = StackFit::passthrough,
      // The row spans the card (and scrolls within it) whatever the chips' width.
      .children = {SizedBox{.width = kInfinity,
                            .child = SingleChildScrollView{
                                .scrollDirection = Axis::horizontal,
                                .padding = EdgeInsets{0, 0, u.w(kVexaChipFade), 0},
                                .child = Row{.mainAxisSize = MainAxisSize::min, .spacing = u.w(8), .children = std::move(chips)}}},
                   Positioned{.top = 0,
                              .right = 0,
                              .bottom = 0,
                              .width = u.w(kVexaChipFade),
                              .child = IgnorePointer{.child = Container{
                                                         .decoration = BoxDecoration{.gradient = LinearGradient{
                                                                                         .begin = Alignment::centerLeft(),
                                                                                         .end = Alignment::centerRight(),
                                                                                         .colors = {cardFill.withOpacity(0), cardFill}}}}}}}};
  // The card does not hide itself: whoever built it has to take it out of the tree in this
  // callback.
  auto dismiss = widget().onDismiss;
  Widget closeButton = Semantics{.label = "Dismiss",
                                 .role = SemanticsRole::button,
                                 .child = GestureDetector{.behavior = HitTestBehavior::opaque,
                                                          .onTap = dismiss,
                                                          .child = Padding{.padding = EdgeInsets::all(4),
                                                                           .child = Icon{.icon = IconData{icon_points::kClose}, .size = 18, .color = roles.muted}}}};
  Widget headline = Text::rich(
      TextSpan{.children = {TextSpan{.text = "You've added "},
                            TextSpan{.text = target.subject.name, .style = TextStyle{.color = subjectColour}},
                            TextSpan{.text = ". What's due for it?"}}},
      poppinsBold15(context).merge({.color = roles.title, .height = 1.25, .letterSpacing = -0.2}));
  auto manual = [self] {
    if (auto s = self.lock(); s && s->mounted()) s->goToManualForm();
  };
  Widget content = Column{
      .crossAxisAlignment = CrossAxisAlignment::stretch,
      .spacing = u.h(10),
      .children = {Row{.crossAxisAlignment = CrossAxisAlignment::center,
                       .spacing = u.w(6),
                       .children = {CustomImageView{.imagePath = "assets/icons/v3/vexa_sparkle_label.svg", .width = 14, .height = 14},
                                    Expanded{.child = Text{.data = "VEXA AI",
                                                           .style = poppinsBold11(context).merge({.color = kHomeAccent, .letterSpacing = 0.945})}},
                                    closeButton}},
                   headline,
                   Text{.data = "Type it like you'd say it. Vexa fills in the class, date and reminder.",
                        .style = poppinsRegular12(context).merge({.color = roles.secondary, .height = 1.45})},
                   field,
                   exampleRow,
                   // As tall as the link: a centre box in the card's column would claim the
                   // column's whole height and squeeze the input under the example chips.
                   Center{.heightFactor = 1,
                          .child = Semantics{.label = "Add a task manually instead",
                                             .role = SemanticsRole::link,
                                             .child = GestureDetector{.behavior = HitTestBehavior::opaque,
                                                                      .onTap = manual,
                                                                      .child = Padding{.padding = EdgeInsets::symmetric(8, 4),
                                                                                       .child = Text{.data = "Add a task manually instead",
                                                                                                     .style = poppinsSemiBold14(context).merge(
                                                                                                         {.color = kHomeAccent})}}}}}}};
  // The fill must stay the same as cardFill above, or the fade over the examples would show as a
  // band of another colour.
  return Padding{
      .padding = EdgeInsets{u.w(16), 0, u.w(16), u.h(6)},
      .child = Container{.padding = EdgeInsets{u.w(14), u.h(12), u.w(12), u.h(10)},
                         .decoration = BoxDecoration{.color = roles.dark ? Color{0xFF1E293B} : Colors::white,
                                                     .border = Border::all(roles.dark ? Color{0xFF334155} : Color{0xFFE2E8F0}, 1),
                                                     .borderRadius = BorderRadius::circular(u.r(16)),
                                                     .boxShadow = {BoxShadow{.color = kHomeHeaderShadow.withOpacity(0.05),
                                                                             .offset = {0, 1},
                                                                             .blurRadius = 3}}},
                         .child = content}};
}

}  // namespace plannora
