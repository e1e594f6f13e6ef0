/*
 * Builds the widget tree for one chat message, with plain string tables keyed by action type
 * supplying icons, colours and wording. ChatMessageBubble::build chooses the layout and sorts the
 * message's suggested actions. It then hands them, with the owner's callbacks, to
 * SuggestedActionCard or GroupedActionCard, which share the small pill, icon and frame helpers.
 * Nothing here changes an action or a message: a tap calls back to the owner, and a new status
 * shows once the tree is built again from new data. Tap handlers run after build has returned, so
 * they hold copies of the callbacks and records they need.
 */
#include "lib/features/common/chat/chat_message_bubble.h"

#include <cctype>

#include "lib/design/font_utils_ex.h"
#include "lib/features/common/chat/chat_colors.h"
#include "lib/features/common/chat/inline_markdown.h"
#include "lib/model/rules/utils.h"
#include "platform/core/task_scope.h"
#include "platform/ui/container.h"
#include "platform/ui/flex.h"
#include "platform/ui/gesture_detector.h"
#include "platform/ui/icon.h"
#include "platform/ui/layout_boxes.h"
#include "platform/ui/paint_effects.h"
#include "platform/ui/refresh_indicator.h"
#include "platform/ui/semantics.h"
#include "platform/ui/text.h"
#include "lib/design/icon_points.h"
#include "platform/ui/material_icons.h"

namespace plannora {

using namespace ui;

namespace {

constexpr int kHeart = ui::material_icons::kFavorite;
constexpr int kWarning = ui::material_icons::kWarning;

// The glyph and tint for one action type. The tint colours the icon and, made mostly transparent,
// the tile behind it.
struct TypeLook {
  int icon;
  ui::Color color;
};

// Matches the type by exact, case-sensitive text. An unknown or empty type reaches the last
// return, so a type added elsewhere still gets a neutral icon. The same strings are keys in
// chatAcceptedLabel and chatGroupNoun, which have fallbacks of their own, so look at those two as
// well when adding a type.
TypeLook lookOf(const std::string& type) {
  if (type == "create_study_task") return {ui::material_icons::kMenuBook, ui::Color{0xFF6C5CE7}};  // menu_book
  if (type == "create_class") return {ui::material_icons::kSchool, ui::Color{0xFF2196F3}};       // school
  if (type == "create_exam") return {ui::material_icons::kAssignment, ui::Color{0xFFF44336}};        // assignment
  if (type == "move_task") return {ui::material_icons::kSchedule, ui::Color{0xFFFF9800}};          // schedule
  if (type == "mark_task_done") return {ui::material_icons::kCheckCircle, ui::Color{0xFF4CAF50}};     // check_circle
  if (type == "create_subject") return {ui::material_icons::kCategory, ui::Color{0xFF9C27B0}};     // category
  if (type == "create_holiday") return {ui::material_icons::kBeachAccess, ui::Color{0xFF009688}};     // beach_access
  if (type == "create_xtra") return {ui::material_icons::kFitnessCenter, ui::Color{0xFFFF5722}};        // pool
  return {ui::material_icons::kAutoAwesome, ui::Color{0xFF64748B}};
}

// Works on its own copy of the text, one byte at a time, so it suits the ASCII labels built here:
// "3 classes" becomes "3 CLASSES". The cast to unsigned char matters because std::toupper has
// undefined behaviour for negative values, which a plain char can hold.
std::string upperCased(std::string text) {
  for (auto& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

// Gives one of three looks. A filled pill has the accent colour with white text; otherwise
// outlined picks the danger colour for text and border, and neither flag gives muted text with the
// ordinary card border. When filled is true, outlined has no effect. The handler is stored as
// passed, so callers check for an empty callback inside their own lambda.
Widget pillButton(BuildContext& context, const std::string& label, bool filled, std::function<void()> onTap,
                  bool outlined = false) {
  const ChatColors c = ChatColors::of(context);
  // Zero alpha makes an unfilled pill show the card behind it, and its shape then comes from the
  // border alone.
  const ui::Color fill = filled ? c.accent : ui::Color{0x00000000};
  const ui::Color text = filled ? Colors::white : (outlined ? c.danger : c.muted);
  return Semantics{.label = label,
                   .role = SemanticsRole::button,
                   .child = GestureDetector{.behavior = HitTestBehavior::opaque,
                                            .onTap = std::move(onTap),
                                            .child = Container{.padding = EdgeInsets::symmetric(14, 8),
                                                               .decoration = BoxDecoration{
                                                                   .color = fill,
                                                                   .border = Border::all(filled ? fill : (outlined ? c.danger : c.cardBorder), 1),
                                                                   .borderRadius = BorderRadius::circular(18)},
                                                               .child = Text{.data = label,
                                                                             .style = poppinsSemiBold12(context).merge({.color = text})}}}};
}

// One colour drives the icon, the text and, at 12% opacity, the background, so the caller picks a
// single status colour. The text sits in a Flexible because the failed card passes its error
// message here, and that has no fixed length.
Widget statusPill(BuildContext& context, const std::string& label, ui::Color color, std::optional<int> icon) {
  std::vector<Widget> row;
  // Without an icon the row holds just the text, so the spacing of 6 has nothing to separate and
  // leaves no gap in front of the label.
  if (icon) row.push_back(Icon{.icon = IconData{*icon}, .size = 14, .color = color});
  row.push_back(Flexible{.child = Text{.data = label, .style = poppinsMedium12(context).merge({.color = color})}});
  return Container{.padding = EdgeInsets::symmetric(10, 6),
                   .decoration = BoxDecoration{.color = color.withOpacity(0.12), .borderRadius = BorderRadius::circular(14)},
                   .child = Row{.mainAxisSize = MainAxisSize::min, .spacing = 6, .children = std::move(row)}};
}

// Shared by the single card and the group's header. An empty type is allowed: it gets the fallback
// look from lookOf.
Widget typeIcon(const std::string& type) {
  const TypeLook look = lookOf(type);
  return Container{.decoration = BoxDecoration{.color = look.color.withOpacity(0.14), .borderRadius = BorderRadius::circular(10)},
                   .width = 34,
                   .height = 34,
                   .child = Center{.child = Icon{.icon = IconData{look.icon}, .size = 18, .color = look.color}}};
}

// The common frame of the setup, single and grouped cards, so a change to its padding or border
// shows in those three. The support card draws its own box.
Widget cardFrame(BuildContext& context, Widget child) {
  const ChatColors c = ChatColors::of(context);
  return Container{.padding = EdgeInsets::all(12),
                   .decoration = BoxDecoration{.color = c.card,
                                               .border = Border::all(c.cardBorder, 1),
                                               .borderRadius = BorderRadius::circular(14)},
                   .child = std::move(child)};
}

// The whole card acts as one button. The callback is copied into the handler and checked at the
// time of the tap, so an owner that sets none gets a card that does nothing when tapped.
Widget setupCard(BuildContext& context, const SuggestedAction& action, std::function<void()> onTap) {
  const ChatColors c = ChatColors::of(context);
  // Reads a display text from the action's payload. A missing key, a value that is not a string
  // and an empty string lead to the fallback, so {"title":""} still shows "Set up your subjects".
  // It captures by reference, which holds because it is called only while this function runs, and
  // it returns a new string rather than a pointer into the payload.
  auto text = [&](const char* key, const char* fallback) {
    const auto* v = action.payload.if_contains(key);
    return v && v->is_string() && !v->as_string().empty() ? std::string(v->as_string()) : std::string(fallback);
  };
  // Kept in a variable because the semantics label and the visible text have to be the same words.
  const std::string title = text("title", "Set up your subjects");
  return Semantics{.label = title,
                   .role = SemanticsRole::button,
                   .child = GestureDetector{.behavior = HitTestBehavior::opaque,
                                            .onTap = [onTap] { if (onTap) onTap(); },
                                            .child = cardFrame(context,
                   Row{.spacing = 10,
                       .children = {Container{.decoration = BoxDecoration{.color = c.accent.withOpacity(0.14),
                                                                          .borderRadius = BorderRadius::circular(10)},
                                              .width = 34,
                                              .height = 34,
                                              .child = Center{.child = Text{.data = text("icon", "📚"),
                                                                            .style = poppinsRegular16(context)}}},
                                    Expanded{.child = Text{.data = title,
                                                           .style = poppinsSemiBold14(context).merge({.color = c.title})}},
                                    Icon{.icon = IconData{icon_points::kChevronRight}, .size = 20, .color = c.muted}}})}};
}

// Shows the message's content as plain text, without the inline formatting of the assistant's
// bubble. The title and the two contact buttons are fixed here and do not depend on the message.
Widget supportCard(BuildContext& context, const ChatMessage& message) {
  const ChatColors c = ChatColors::of(context);
  // Captures nothing, so each button's handler can keep its own copy of it after this function has
  // returned.
  auto open = [](std::string uri) {
    // Nobody waits for the link: it opens (or is ignored when the system cannot open it) on its own.
    spawn(clock().executor(), Utils::openUrl(std::move(uri)), "chat: support link");
  };
  // The dark flag selects between two fixed pairs of background and border colours, while the
  // heart keeps one colour in both. Title and body text still come from ChatColors, so they must
  // stay readable on these backgrounds.
  return Container{
      .padding = EdgeInsets::all(16),
      .decoration = BoxDecoration{.color = c.dark ? ui::Color{0xFF2A1E3B} : ui::Color{0xFFFFF4F6},
                                  .border = Border::all(c.dark ? ui::Color{0xFF5B3A6E} : ui::Color{0xFFF9C6D0}, 1),
                                  .borderRadius = BorderRadius::circular(16)},
      .child = Column{.crossAxisAlignment = CrossAxisAlignment::start,
                      .spacing = 10,
                      .children = {Row{.spacing = 8,
                                       .children = {Icon{.icon = IconData{kHeart}, .size = 20, .color = ui::Color{0xFFE11D48}},
                                                    Text{.data = "You’re not alone",
                                                         .style = poppinsBold16(context).merge({.color = c.title})}}},
                                   Text{.data = message.content, .style = poppinsRegular14(context).merge({.color = c.body})},
                                   Row{.spacing = 8,
                                       .children = {pillButton(context, "Text SHOUT", true,
                                                               [open] { open("sms:85258?body=SHOUT"); }),
                                                    pillButton(context, "Call 116 123", false,
                                                               [open] { open("tel:116123"); })}}}}};
}

Widget avatar(BuildContext& context) {
  const ChatColors c = ChatColors::of(context);
  return Container{.decoration = BoxDecoration{.color = c.accent, .shape = BoxShape::circle},
                   .width = 28,
                   .height = 28,
                   .child = Center{.child = Icon{.icon = IconData{icon_points::kAutoAwesome}, .size = 16, .color = Colors::white}}};
}

}  // namespace

// Used for one accepted action and, with the shared type, for a group once all of its actions are
// accepted. A group with no actions does not get here, because it never counts as accepted.
std::string chatAcceptedLabel(const std::string& type) {
  if (type == "create_study_task") return "Added to your schedule";
  if (type == "create_class") return "Added to your timetable";
  if (type == "create_exam") return "Added to your exams";
  if (type == "create_subject") return "Added to your subjects";
  if (type == "create_holiday") return "Added to your holidays";
  if (type == "create_xtra") return "Added to your activities";
  if (type == "move_task") return "Rescheduled";
  if (type == "mark_task_done") return "Marked done";
  return "Done";
}

// Holds both forms as whole words, since adding an "s" would not do for "class" and "classes" or
// "activity" and "activities". The caller decides which form fits its count.
std::string chatGroupNoun(const std::string& type, bool plural) {
  if (type == "create_study_task") return plural ? "study sessions" : "study session";
  if (type == "create_class") return plural ? "classes" : "class";
  if (type == "create_exam") return plural ? "exams" : "exam";
  if (type == "move_task") return plural ? "rescheduled tasks" : "rescheduled task";
  if (type == "mark_task_done") return plural ? "completed tasks" : "completed task";
  if (type == "create_holiday") return plural ? "holidays" : "holiday";
  if (type == "create_xtra") return plural ? "activities" : "activity";
  return plural ? "actions" : "action";
}

// Takes the noun from the first action alone, so the list is expected to hold one type;
// ChatMessageBubble::build checks that before it makes a group. Three "create_class" actions give
// "3 " plus "classes", then "3 CLASSES". An empty list has no first action to read: its type stays
// empty and its size is not 1, which gives "0 ACTIONS".
std::string chatGroupHeader(const std::vector<SuggestedAction>& actions) {
  const std::string type = actions.empty() ? std::string() : actions.front().type;
  return upperCased(std::to_string(actions.size()) + " " + chatGroupNoun(type, actions.size() != 1));
}

// Builds the text lines first, then exactly one status part chosen by the action's status, and
// puts both in the shared frame. The final else takes whatever the four checks before it did not
// match, so a card always ends with some status.
Widget SuggestedActionCard::build(BuildContext& context) const {
  const ChatColors c = ChatColors::of(context);
  // The title is the one line that is always there. Time and reasoning are added only when they
  // have text, so a missing one leaves no empty line or extra spacing.
  std::vector<Widget> lines{Text{.data = action.title(), .style = poppinsSemiBold14(context).merge({.color = c.title})}};
  if (const std::string time = action.displayTime(); !time.empty())
    lines.push_back(Text{.data = time, .style = poppinsMedium12(context).merge({.color = c.accent})});
  // The reasoning may be absent or present but empty, and both cases are skipped.
  if (const auto reasoning = action.reasoning(); reasoning && !reasoning->empty())
    lines.push_back(Text{.data = *reasoning, .style = poppinsRegular12(context).merge({.color = c.muted})});

  // The handlers below receive this copy, because the card itself may no longer exist when the tap
  // comes.
  const SuggestedAction a = action;
  Widget status;
  if (action.isPending()) {
    // Naming the members inside the lambdas would capture this instead of the callbacks, so they
    // are copied into locals first. An empty callback turns the tap into a no-op, where calling it
    // would throw std::bad_function_call.
    auto accept = onAccept, dismiss = onDismiss;
    status = Row{.spacing = 8,
                 .children = {pillButton(context, "Accept", true, [accept, a] { if (accept) accept(a); }),
                              pillButton(context, "Dismiss", false, [dismiss, a] { if (dismiss) dismiss(a); })}};
  } else if (action.isAccepting()) {
    // This state has no buttons, so the same action cannot be accepted a second time from this
    // card while the first attempt is running.
    status = Row{.spacing = 8,
                 .children = {CircularProgressIndicator{.strokeWidth = 2, .color = c.accent, .size = 14},
                              Text{.data = "Working on it…", .style = poppinsMedium12(context).merge({.color = c.muted})}}};
  } else if (action.isAccepted()) {
    status = statusPill(context, chatAcceptedLabel(action.type), c.success, icon_points::kCheck);
  } else if (action.isDismissed()) {
    status = statusPill(context, "Dismissed", c.muted, std::nullopt);
  } else {
    // Retry goes through the same onAccept as the first attempt and passes the action as it
    // stands, with its failed status and error. The owner therefore has to accept an action that
    // is not pending.
    auto accept = onAccept;
    // An absent or empty error falls back to a general sentence, so the pill is not left blank.
    // Other errors are shown word for word.
    const std::string error = action.error && !action.error->empty() ? *action.error : "Couldn’t apply — tap to retry";
    status = Column{.crossAxisAlignment = CrossAxisAlignment::start,
                    .spacing = 8,
                    .children = {statusPill(context, error, c.danger, kWarning),
                                 pillButton(context, "Retry", false, [accept, a] { if (accept) accept(a); }, true)}};
  }
  return cardFrame(context,
                   Column{.crossAxisAlignment = CrossAxisAlignment::start,
                          .spacing = 10,
                          .children = {Row{.crossAxisAlignment = CrossAxisAlignment::start,
                                           .spacing = 10,
                                           .children = {typeIcon(action.type),
                                                        Expanded{.child = Column{.crossAxisAlignment = CrossAxisAlignment::start,
                                                                                 .spacing = 2,
                                                                                 .children = std::move(lines)}}}},
                                       std::move(status)}});
}

// Lists the actions in their given order under one header, and works out in the same pass what
// belongs at the bottom. The rows have no buttons of their own: in a group, the choices apply to
// the whole list.
Widget GroupedActionCard::build(BuildContext& context) const {
  const ChatColors c = ChatColors::of(context);
  const std::string type = actions.empty() ? std::string() : actions.front().type;
  std::vector<Widget> rows{Row{.spacing = 10,
                               .children = {typeIcon(type),
                                            Text{.data = chatGroupHeader(actions),
                                                 .style = poppinsBold12(context).merge({.color = c.muted, .letterSpacing = 0.8})}}}};
  // Starts false for an empty list, which would otherwise pass as fully accepted. The loop can
  // only turn it off: accepted, accepted, failed runs true, true, false, and the buttons stay.
  bool allAccepted = !actions.empty();
  bool anyAccepting = false;
  for (const auto& a : actions) {
    allAccepted = allAccepted && a.isAccepted();
    anyAccepting = anyAccepting || a.isAccepting();
    std::vector<Widget> line{Expanded{.child = Text{.data = a.title(), .style = poppinsMedium13(context).merge({.color = c.title})}}};
    // The time is put in front of the title already in the line. Without a time the row simply
    // starts with the title.
    if (const std::string time = a.displayTime(); !time.empty())
      line.insert(line.begin(), Text{.data = time, .style = poppinsMedium12(context).merge({.color = c.accent})});
    // Only accepted and failed actions get a mark at the end of their row; with another status the
    // row ends with its title.
    if (a.isAccepted()) line.push_back(Icon{.icon = IconData{icon_points::kCheck}, .size = 16, .color = c.success});
    if (a.isFailed()) line.push_back(Icon{.icon = IconData{kWarning}, .size = 16, .color = c.danger});
    rows.push_back(Row{.spacing = 8, .children = std::move(line)});
  }
  // One action that is not accepted, a dismissed one included, is enough to keep the buttons
  // instead of this pill.
  if (allAccepted) {
    rows.push_back(statusPill(context, chatAcceptedLabel(type), c.success, icon_points::kCheck));
  } else {
    // A copy for the handler, which loops over the list after this build has ended.
    const std::vector<SuggestedAction> all = actions;
    auto acceptAll = onAcceptAll;
    // While one of the actions is being accepted, a spinner takes the button's place, so "add all"
    // cannot be started again from this card. It uses the same 14 by 8 padding as a pill. The
    // explicit Widget gives both arms of the conditional the same type.
    Widget addAll = anyAccepting ? Widget(Container{.padding = EdgeInsets::symmetric(14, 8),
                                                    .child = CircularProgressIndicator{.strokeWidth = 2, .color = c.accent, .size = 16}})
                                 : pillButton(context, "add all " + std::to_string(actions.size()), true, [acceptAll, all] {
                                     // Started one after another without waiting: each settles its own card.
                                     if (acceptAll)
                                       for (const auto& a : all) acceptAll(a);
                                   });
    // This callback takes no arguments: ChatMessageBubble::build has already bound the group's
    // actions into it.
    auto adjust = onAdjust;
    rows.push_back(Row{.spacing = 8,
                       .children = {std::move(addAll), pillButton(context, "adjust", false, [adjust] { if (adjust) adjust(); })}});
  }
  return cardFrame(context, Column{.crossAxisAlignment = CrossAxisAlignment::stretch, .spacing = 10, .children = std::move(rows)});
}

// Each special case returns early, so the order of the checks decides when a message fits several.
// A user message is taken first whatever its outcome, and self-harm is tested before a send error
// so that the support card wins.
Widget ChatMessageBubble::build(BuildContext& context) const {
  const ChatColors c = ChatColors::of(context);
  if (message.isUser()) {
    // The student's text is shown as plain Text, so formatting characters appear as they were
    // typed. The width is capped at 300 so that long text wraps.
    std::vector<Widget> column{Container{
        .padding = EdgeInsets::symmetric(14, 10),
        .decoration = BoxDecoration{.color = c.userBubble, .borderRadius = BorderRadius::circular(18)},
        .constraints = BoxConstraints{.maxWidth = 300},
        .child = Text{.data = message.content, .style = poppinsRegular14(context).merge({.color = c.userText})}}};
    if (message.sendStatus == ChatSendStatus::queued)
      column.push_back(Text{.data = "not sent · will retry when you're back online",
                            .style = poppinsRegular11(context).merge({.color = c.muted})});
    Widget bubble = Column{.crossAxisAlignment = CrossAxisAlignment::end, .spacing = 4, .children = std::move(column)};
    // The retry wraps the finished bubble and its note together, so a tap on the message text
    // retries as well as one on the note. The handler keeps a copy of the message and passes it to
    // onRetry.
    if (message.sendStatus == ChatSendStatus::failed) {
      auto retry = onRetry;
      const ChatMessage m = message;
      // The right-hand side is built completely before the assignment, so the bubble named inside
      // it is still the earlier one and ends up nested in the new widget.
      bubble = Semantics{
          .label = "couldn't send · tap to retry",
          .role = SemanticsRole::button,
          .child = GestureDetector{
              .behavior = HitTestBehavior::opaque,
              .onTap = [retry, m] { if (retry) retry(m); },
              .child = Column{.crossAxisAlignment = CrossAxisAlignment::end,
                              .spacing = 4,
                              .children = {bubble, Text{.data = "couldn't send · tap to retry",
                                                        .style = poppinsMedium11(context).merge({.color = c.danger})}}}}};
    }
    return Align{.alignment = Alignment::centerRight(), .child = bubble};
  }
  // Returns before the suggested actions are looked at, so no action cards appear with the support
  // card.
  if (message.isSelfHarm()) return supportCard(context, message);
  if (message.isSendError()) {
    return Align{.alignment = Alignment::centerLeft(),
                 .child = Container{.padding = EdgeInsets::symmetric(14, 10),
                                    .decoration = BoxDecoration{.color = c.danger.withOpacity(0.10),
                                                                .border = Border::all(c.danger.withOpacity(0.4), 1),
                                                                .borderRadius = BorderRadius::circular(18)},
                                    .child = Text{.data = message.content,
                                                  .style = poppinsRegular14(context).merge({.color = c.danger})}}};
  }

  // The avatar and text bubble come first, and the cards chosen below are added under them in the
  // same column.
  std::vector<Widget> column{Row{
      .crossAxisAlignment = CrossAxisAlignment::start,
      .spacing = 8,
      .children = {avatar(context),
                   Flexible{.child = Container{.padding = EdgeInsets::symmetric(14, 10),
                                               .decoration = BoxDecoration{.color = c.assistantBubble,
                                                                           .borderRadius = BorderRadius::circular(18)},
                                               .child = InlineMarkdown{.text = message.content,
                                                                       .style = poppinsRegular14(context).merge({.color = c.body})}}}}}};
  // Setup prompts go into the column during the loop, while the rest wait in this list. So exam A,
  // setup, exam B shows the setup card first, then A and B together; the order within each kind is
  // kept.
  std::vector<SuggestedAction> others;
  for (const auto& a : message.suggestedActions) {
    if (a.isSetupSubjectsPrompt()) column.push_back(setupCard(context, a, onSetupSubjects));
    else others.push_back(a);
  }
  // Grouping needs at least two actions with the same type as the first. Two "create_class"
  // actions share a card, but a "create_class" and a "create_exam" get one each, and so does a
  // single action. Setup prompts are already out of the list and do not count.
  const bool grouped = others.size() >= 2 && std::ranges::all_of(others, [&](const SuggestedAction& a) {
                         return a.type == others.front().type;
                       });
  if (grouped) {
    auto adjust = onAdjust;
    // Bound into the handler so that "adjust" passes on exactly the actions this card shows,
    // although the card's own callback has no parameters.
    const std::vector<SuggestedAction> group = others;
    // The group receives the same onAccept as a single card and calls it per action, so the owner
    // needs no separate path for groups. onDismiss is not passed on, as a group offers no dismiss
    // button.
    column.push_back(GroupedActionCard{.actions = others, .onAcceptAll = onAccept, .onAdjust = [adjust, group] {
                                         if (adjust) adjust(group);
                                       }});
  } else {
    for (const auto& a : others)
      column.push_back(SuggestedActionCard{.action = a, .onAccept = onAccept, .onDismiss = onDismiss});
  }
  return Padding{.padding = EdgeInsets{0, 0, 36, 0},
                 .child = Column{.crossAxisAlignment = CrossAxisAlignment::stretch, .spacing = 8, .children = std::move(column)}};
}

}  // namespace plannora
