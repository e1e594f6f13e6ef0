/*
 * Lets the student check and correct a suggested task before it is created. The body state copies
 * the title and due date out of the action into editable fields, and both buttons build a fresh
 * edited action from them, leaving the widget's own action untouched. Every route to creation ends
 * in accept(), which hands the edits to the chat, awaits the acceptance and then reads the outcome
 * back. The adding_ flag is set before that work starts and cleared only on failure, so one
 * attempt runs at a time.
 */
#include "lib/features/home/widgets/vexa_parsed_result_sheet.h"

#include "lib/design/font_utils_ex.h"
#include "lib/design/screen_units.h"
#include "lib/features/common/chat/chat_adjust_actions_sheet.h"
#include "lib/features/home/widgets/home_dash_colors.h"
#include "lib/ui_common/custom_bottom_sheet.h"
#include "platform/core/date_format.h"
#include "platform/ui/container.h"
#include "platform/ui/date_picker_dialog.h"
#include "platform/ui/flex.h"
#include "platform/ui/gesture_detector.h"
#include "platform/ui/icon.h"
#include "platform/ui/layout_boxes.h"
#include "platform/ui/navigator.h"
#include "platform/ui/paint_effects.h"
#include "platform/ui/refresh_indicator.h"
#include "platform/ui/safe_area.h"
#include "platform/ui/semantics.h"
#include "platform/ui/text.h"
#include "platform/ui/text_field.h"
#include "lib/design/icon_points.h"

namespace plannora {

using namespace ui;

namespace {

// The hour given to a picked day when no due time was known before, so the task falls at 17:00
// local time.
constexpr int kDefaultDueHour = 17;

Widget labelRow(BuildContext& context, const HomeDashColors& roles, const std::string& label, bool defaulted) {
  std::vector<Widget> row{Text{.data = label, .style = poppinsSemiBold12(context).merge({.color = roles.secondary})}};
  if (defaulted) row.push_back(Text{.data = "(default)", .style = poppinsRegular11(context).merge({.color = roles.muted})});
  return Row{.spacing = 6, .children = std::move(row)};
}

// enabled and busy are separate because both buttons are disabled during an add, but only the one
// at work shows a spinner. That one keeps full opacity while the other fades to 0.5.
Widget button(BuildContext& context, const std::string& text, bool primary, bool enabled, bool busy,
              std::function<void()> onTap) {
  const HomeDashColors roles = HomeDashColors::of(context);
  const Color fill = primary ? kHomeAccent : Color{0x00000000};
  const Color label = primary ? Colors::white : kHomeAccent;
  Widget inner = busy ? Widget(CircularProgressIndicator{.strokeWidth = 2, .color = label, .size = 18})
                      : Widget(Text{.data = text, .style = poppinsSemiBold14(context).merge({.color = label})});
  // The label stays the button's text even while a spinner replaces it on screen.
  return Semantics{.label = text,
                   .role = SemanticsRole::button,
                   .enabled = enabled,
                   .child = GestureDetector{.behavior = HitTestBehavior::opaque,
                                            .onTap = enabled ? std::move(onTap) : std::function<void()>{},
                                            .child = Opacity{.opacity = enabled || busy ? 1.0 : 0.5,
                                                             .child = Container{.decoration = BoxDecoration{
                                                                                    .color = fill,
                                                                                    .border = Border::all(primary ? fill : roles.cardBorder.withOpacity(1), 1),
                                                                                    .borderRadius = BorderRadius::circular(12)},
                                                                                .height = 46,
                                                                                .child = Center{.child = inner}}}}};
}

}  // namespace

Task<std::optional<bool>> VexaParsedResultSheet::show(BuildContext& context, std::shared_ptr<ChatCubit> chat,
                                                      SuggestedAction action) {
  // On the root navigator: the tab bar floats over the tab's own navigator and would hide the
  // sheet's lower half (the due date and both buttons).
  NavigatorState* root = Navigator::maybeOf(context, true);
  // Falls back to the caller's context when there is no root navigator.
  BuildContext& host = root ? root->context() : context;
  return showCustomBottomSheet<bool>(host, VexaParsedResultSheetBody{.chat = std::move(chat), .action = std::move(action)},
                                     {.isScrollControlled = true});
}

// The action's own reasoning wins even when the date was defaulted, and an empty reasoning counts
// as none. The sheet passes in the original action, so picking another date does not change this
// line.
std::string vexaDueExplanation(const SuggestedAction& action, bool dueDefaulted) {
  if (auto reasoning = action.reasoning(); reasoning && !reasoning->empty()) return *reasoning;
  if (dueDefaulted) return "Didn't catch a due date — defaulted to today.";
  return "Read as " + action.displayTime() + ".";
}

// Works on a copy of the payload, so keys other than the title and start time pass through
// unchanged.
SuggestedAction vexaEditedAction(const SuggestedAction& action, const std::string& title, const std::optional<DateTime>& due) {
  boost::json::object payload = action.payload;
  const auto first = title.find_first_not_of(" \t\r\n");
  // An all-blank title becomes empty; the npos check is needed because substr would throw on it.
  // For "  Buy milk " the first kept index is 2 and the last is 9, so 9 - 2 + 1 = 8 characters
  // remain.
  payload["title"] = first == std::string::npos ? std::string() : title.substr(first, title.find_last_not_of(" \t\r\n") - first + 1);
  // Without a due date the payload keeps whatever start_time it had, or none.
  if (due) payload["start_time"] = due->toLocal().toIso8601String();
  return action.copyWith(std::move(payload));
}

void VexaParsedResultSheetBodyState::initState() {
  const SuggestedAction& action = widget().action;
  title_.setText(action.title());
  // A missing, non-string or unparsable start_time leaves due_ empty, and the field then shows
  // "Pick a date". The value is turned into local time because the picker and the labels work with
  // local days.
  if (const auto* start = action.payload.if_contains("start_time"); start && start->is_string()) {
    if (auto parsed = DateTime::tryParse(std::string(start->as_string()))) due_ = parsed->toLocal();
  }
  // Defaulting is judged by whether the key is present, not by its value. Either "title" or "name"
  // counts as a given title. Both flags are set once here, so the "(default)" marks stay after the
  // student edits a field.
  titleDefaulted_ = !action.payload.contains("title") && !action.payload.contains("name");
  dueDefaulted_ = !action.payload.contains("start_time");
}

void VexaParsedResultSheetBodyState::onAddTask() {
  if (adding_) return;
  // Taken at the moment of the tap, so typing during the add cannot change what is sent.
  const SuggestedAction edited = vexaEditedAction(widget().action, title_.text(), due_);
  setState([this] {
    adding_ = true;
    failure_.clear();
  });
  // The same edited action is both the whole list to apply and the one to accept.
  launch("quick capture: add task", accept({edited}, edited));
}

void VexaParsedResultSheetBodyState::onChangeDetails() {
  if (adding_) return;
  // The current edits go along, so the details sheet starts from what the student sees here and
  // not from the first suggestion.
  const SuggestedAction edited = vexaEditedAction(widget().action, title_.text(), due_);
  // The state is passed as a parameter, not captured: parameters are copied into the coroutine's
  // frame, whereas captures belong to the temporary lambda, which is gone once this statement
  // ends.
  launch("quick capture: change details", [](VexaParsedResultSheetBodyState* self, SuggestedAction action) -> Task<void> {
    auto adjust = showChatAdjustActionsSheet(self->context(), {action});
    std::optional<std::vector<SuggestedAction>> adjusted = co_await std::move(adjust);
    // Closing the details sheet without a result, or with an empty list, leaves this one as it
    // was. adding_ is tested again because it is not set while the details sheet is open, so an
    // add could have begun in between.
    if (!adjusted || adjusted->empty() || self->adding_) co_return;
    self->setState([self] {
      self->adding_ = true;
      self->failure_.clear();
    });
    // All adjusted actions are applied to the chat, but only the first is accepted.
    auto accepting = self->accept(*adjusted, adjusted->front());
    co_await std::move(accepting);
  }(this, edited));
}

// Launched by this state's scope, which cancels it on dispose: `this` is alive on every resume.
Task<void> VexaParsedResultSheetBodyState::accept(std::vector<SuggestedAction> adjusted, SuggestedAction accepted) {
  // A shared pointer of its own keeps the chat alive across the await.
  std::shared_ptr<ChatCubit> chat = widget().chat;
  // The edits go into the chat before acceptance, so that its stored action already matches what
  // is being accepted.
  chat->applyAdjustedActions(adjusted);
  auto acceptance = chat->acceptAction(accepted);
  co_await std::move(acceptance);
  // Success is judged by the action's status in the chat after the await, looked up by id. An
  // action no longer found there counts as a failure.
  const std::optional<SuggestedAction> outcome = chat->action(accepted.id);
  if (outcome && outcome->status == "accepted") {
    // Gives true to whoever awaits show(). adding_ stays set, so the buttons remain disabled while
    // the sheet closes.
    Navigator::pop(context(), true);
    co_return;
  }
  // Not created: say so and let the student try again, rather than report a task that is not there.
  setState([&] {
    // Enables both buttons again; the title and due date keep the student's edits for the next
    // try.
    adding_ = false;
    failure_ = outcome && outcome->error && !outcome->error->empty() ? *outcome->error : "The task could not be added.";
  });
}

void VexaParsedResultSheetBodyState::pickDue() {
  if (adding_) return;
  launch("quick capture: pick due date", [](VexaParsedResultSheetBodyState* self) -> Task<void> {
    const DateTime today = DateTime::now().toLocal().dateOnly();
    // The picker works in whole days, so the time of day is stripped here and put back after the
    // choice.
    const DateTime initial = self->due_ ? self->due_->dateOnly() : today;
    // Days from 365 before today to 730 after it can be chosen.
    auto picking = showDatePicker(self->context(), DatePickerOptions{.initialDate = initial,
                                                                      .firstDate = today.addDays(-365),
                                                                      .lastDate = today.addDays(365 * 2)});
    std::optional<DateTime> day = co_await std::move(picking);
    if (!day) co_return;
    // Changing the day keeps the time: a task due at 09:30 moved to Friday is still due at 09:30.
    // Without an earlier due date, the picked day gets 17:00.
    const int hour = self->due_ ? self->due_->hour() : kDefaultDueHour;
    const int minute = self->due_ ? self->due_->minute() : 0;
    self->setState([self, &day, hour, minute] {
      self->due_ = DateTime::local(day->year(), day->month(), day->day(), hour, minute);
    });
  }(this));
}

Widget VexaParsedResultSheetBodyState::build(BuildContext& context) {
  const ScreenUnits u = ScreenUnits::of(context);
  const HomeDashColors roles = HomeDashColors::of(context);
  auto self = weakHandle(this);
  // Wraps a member function in a callback that holds only a weak handle, so a tap delivered after
  // the sheet has gone does nothing instead of touching a dead state.
  auto call = [self](void (VexaParsedResultSheetBodyState::*method)()) {
    return [self, method] {
      if (auto s = self.lock(); s && s->mounted()) (s.get()->*method)();
    };
  };
  const Color fieldBorder = roles.dark ? Color{0xFF334155} : Color{0xFFE2E8F0};
  // The controller belongs to the state, so the text survives rebuilds and the button handlers can
  // read it without a change callback.
  Widget titleField = TextField{
      .controller = &title_,
      .decoration = InputDecoration{.hintText = "Task title",
                                    .contentPadding = EdgeInsets::symmetric(12, 12),
                                    .border = InputBorder::outline(BorderSide{fieldBorder, 1}, BorderRadius::circular(10))},
      .textInputAction = TextInputAction::next,
      .textCapitalization = TextCapitalization::words,
      .style = poppinsRegular14(context).merge({.color = roles.title})};
  // With no due date, the value given to assistive technology is empty, while the visible text
  // prompts for a choice.
  Widget dueField = Semantics{
      .label = "Due date",
      .value = due_ ? DateFormat("EEE, MMM d").format(*due_) : std::string(),
      .role = SemanticsRole::button,
      .child = GestureDetector{
          .behavior = HitTestBehavior::opaque,
          .onTap = call(&VexaParsedResultSheetBodyState::pickDue),
          .child = Container{.padding = EdgeInsets::symmetric(12, 12),
                             .decoration = BoxDecoration{.border = Border::all(fieldBorder, 1), .borderRadius = BorderRadius::circular(10)},
                             .child = Row{.spacing = 8,
                                          .children = {Icon{.icon = IconData{icon_points::kCalendarMonth}, .size = 18, .color = roles.secondary},
                                                       Expanded{.child = Text{.data = due_ ? DateFormat("EEE, MMM d").format(*due_) : "Pick a date",
                                                                              .style = poppinsRegular14(context).merge(
                                                                                  {.color = due_ ? roles.title : roles.muted})}}}}}}};
  // The label-and-field columns size to their content: in the page a full-height column would
  // push the due date and the buttons out of the sheet.
  std::vector<Widget> rows{
      Text{.data = "Here's what Vexa got", .style = poppinsBold16(context).merge({.color = roles.title})},
      Column{.mainAxisSize = MainAxisSize::min, .crossAxisAlignment = CrossAxisAlignment::stretch, .spacing = 6,
             .children = {labelRow(context, roles, "Title", titleDefaulted_), titleField}},
      Column{.mainAxisSize = MainAxisSize::min, .crossAxisAlignment = CrossAxisAlignment::stretch, .spacing = 6,
             .children = {labelRow(context, roles, "Due", dueDefaulted_), dueField}},
      Text{.data = vexaDueExplanation(widget().action, dueDefaulted_),
           .style = poppinsRegular11(context).merge({.color = roles.muted})}};
  // Appears between the explanation and the buttons after a failed add, and goes away when the
  // next attempt clears failure_.
  if (!failure_.empty())
    rows.push_back(Text{.data = failure_, .style = poppinsMedium12(context).merge({.color = kHomeOverdue})});
  // During an add both buttons are disabled, and the spinner shows only on "Add task", even when
  // the add came from the details sheet.
  rows.push_back(Row{.spacing = u.w(10),
                     .children = {Expanded{.child = button(context, "Change details", false, !adding_, false,
                                                           call(&VexaParsedResultSheetBodyState::onChangeDetails))},
                                  Expanded{.child = button(context, "Add task", true, !adding_, adding_,
                                                           call(&VexaParsedResultSheetBodyState::onAddTask))}}});
  return SafeArea{.top = false,
                  .child = Padding{.padding = EdgeInsets{u.w(20), u.h(20), u.w(20), u.h(16)},
                                   .child = Column{.mainAxisSize = MainAxisSize::min,
                                                   .crossAxisAlignment = CrossAxisAlignment::stretch,
                                                   .spacing = u.h(14),
                                                   .children = std::move(rows)}}};
}

}  // namespace plannora
