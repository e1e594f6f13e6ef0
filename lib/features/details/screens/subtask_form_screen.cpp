/*
 * Builds the sheet in which a subtask is created, edited, completed or deleted, and the smaller
 * sheet that asks about repetition. The form itself keeps the title text and a closed flag; date,
 * time, repetition and progress live in the SubtaskScreenCubit, so a widget callback calls the
 * cubit and the builder redraws from the state it emits. Results come back the same way: the
 * listener watches for a change of enumState, then shows a toast or hands the subtask to onAction
 * and pops the sheet. The cubit must be filled in initState before the first build, and dispose
 * resets it because it outlives the sheet.
 */
#include "lib/features/details/screens/subtask_form_screen.h"

#include "lib/design/buttons/primary_button_view.h"
#include "lib/design/fields/custom_text_field_view_v3.h"
#include "lib/design/font_utils_ex.h"
#include "lib/design/theme_ex.h"
#include "lib/design/widgets/common/custom_ink_well.h"
#include "lib/design/widgets/details/details_widgets.h"
#include "lib/design/widgets/pickers/custom_time_picker_view.h"
#include "lib/ui_common/custom_toast.h"
#include "platform/core/service_locator.h"
#include "platform/ui/bloc_provider.h"
#include "platform/ui/bottom_sheet.h"
#include "platform/ui/container.h"
#include "platform/ui/flex.h"
#include "platform/ui/icon.h"
#include "platform/ui/layout_boxes.h"
#include "platform/ui/navigator.h"
#include "platform/ui/safe_area.h"
#include "platform/ui/scroll_views.h"
#include "platform/ui/semantics.h"
#include "platform/ui/text.h"
#include "platform/ui/theme.h"
#include "lib/design/theme_constants.h"

namespace plannora {

using namespace ui;

namespace {


// One choice of the repeating sheet. Selection shows in the border, the leading icon and the check
// mark; the check is drawn transparent on the other card instead of being left out, so the text
// column is equally wide on both. The title doubles as the semantics label, and the selected flag
// is passed on there too, so the choice does not depend on colour alone.
Widget optionCard(BuildContext& context, bool selected, IconData icon, const std::string& title, const std::string& text,
                  std::function<void()> onTap) {
  const auto& look = taskRepeatingBottomSheetThemeDataV3(context);
  return Semantics{
      .label = title,
      .role = SemanticsRole::button,
      .selected = selected,
      .child = CustomInkWell{
          .onTap = std::move(onTap),
          .padding = EdgeInsets::all(14),
          .borderColor = selected ? kAccentColor : look.borderColor,
          .borderWidth = selected ? 2.0 : 1.0,
          .borderRadius = BorderRadius::circular(14),
          .child = Row{.spacing = 12,
                       .children = {Icon{.icon = icon, .size = 24, .color = selected ? kAccentColor : look.secondaryTextColor},
                                    Expanded{.child = Column{.mainAxisSize = MainAxisSize::min,
                                                             .crossAxisAlignment = CrossAxisAlignment::start,
                                                             .spacing = 4,
                                                             .children = {Text{.data = title,
                                                                               .style = poppinsSemiBold14(context).merge(
                                                                                   {.color = look.textColor})},
                                                                          Text{.data = text,
                                                                               .style = poppinsRegular12(context).merge(
                                                                                   {.color = look.secondaryTextColor})}}}},
                                    Icon{.icon = detail_icons::kCheck, .size = 20,
                                         .color = selected ? kAccentColor : Colors::transparent}}}}};
}

}  // namespace

void openSubtaskForm(BuildContext& context, SubtaskFormScreen form) {
  // The builder may run more than once, so it returns a copy of the captured form each time and
  // leaves the original in place. Moving it out would leave a later run with an empty
  // configuration.
  openModalBottomSheet(context, {.builder = [form = std::move(form)](BuildContext&) -> Widget { return form; },
                                 .isScrollControlled = true,
                                 .backgroundColor = Theme::of(context).scaffoldBackgroundColor,
                                 .borderRadius = BorderRadius::onlyTop(24),
                                 .clipBehavior = Clip::antiAlias});
}

// The everyOccurrence flag only decides which card starts out highlighted. A tap does not move the
// highlight, because the sheet closes at once. "Cancel" pops without calling onChoice, so the
// caller keeps the choice it had.
void openRepeatingSubtaskSheet(BuildContext& context, bool everyOccurrence, std::function<void(bool)> onChoice) {
  openModalBottomSheet(
      context,
      {.builder = [everyOccurrence, onChoice = std::move(onChoice)](BuildContext& sheet) -> Widget {
         const auto& look = taskRepeatingBottomSheetThemeDataV3(sheet);
         // Makes the tap handler for one card: choose(true) returns a handler that closes the
         // sheet and then calls onChoice(true). The value is captured by copy, so the two cards
         // get independent handlers from the same code. Tapping the card that is already
         // highlighted is reported like any other choice, and an empty onChoice just closes the
         // sheet.
         auto choose = [&sheet, onChoice](bool every) {
           return [&sheet, onChoice, every] {
             Navigator::pop(sheet);
             if (onChoice) onChoice(every);
           };
         };
         return SafeArea{
             .child = Padding{
                 .padding = EdgeInsets{20, 20, 20, 16},
                 .child = Column{
                     .mainAxisSize = MainAxisSize::min,
                     .crossAxisAlignment = CrossAxisAlignment::stretch,
                     .spacing = 12,
                     .children = {Text{.data = "Repeating subtask", .style = poppinsSemiBold16(sheet).merge({.color = look.textColor})},
                                  Text{.data = "Should this subtask apply to this occurrence only, or every occurrence of this task?",
                                       .style = poppinsRegular13(sheet).merge({.color = look.secondaryTextColor})},
                                  optionCard(sheet, !everyOccurrence, detail_icons::kOneEntry, "This occurrence only",
                                             "The subtask only applies to the current occurrence of this task.", choose(false)),
                                  optionCard(sheet, everyOccurrence, detail_icons::kRepeat, "Every occurrence",
                                             "The subtask appears on every occurrence of this repeating task.", choose(true)),
                                  Row{.mainAxisAlignment = MainAxisAlignment::center,
                                      .children = {CustomInkWell{.onTap = [&sheet] { Navigator::pop(sheet); },
                                                                 .padding = EdgeInsets::symmetric(16, 8),
                                                                 .child = Text{.data = "Cancel",
                                                                               .style = poppinsMedium14(sheet).merge(
                                                                                   {.color = look.secondaryTextColor})}}}}}}}};
       },
       .isScrollControlled = true,
       .backgroundColor = Theme::of(context).scaffoldBackgroundColor,
       .borderRadius = BorderRadius::onlyTop(20),
       .clipBehavior = Clip::antiAlias});
}

// Fills the cubit first and reads the title afterwards. In the other order the field would start
// with whatever title the cubit held before. The copy goes one way: what the user types later
// stays in title_ until withTitle in form() passes it on.
void SubtaskFormScreenState::initState() {
  // From here on cubit_ is used without a null test, so a cubit has to be registered under
  // cubitName before the form opens. The details page checks isRegistered before it calls
  // openSubtaskForm.
  cubit_ = sl().get<SubtaskScreenCubit>(widget().cubitName);
  cubit_->populateInitialData(widget().everyOccurrence, widget().subtask);
  title_.setText(cubit_->state().title);
}

// The cubit stays registered after the sheet has gone, so it is reset to keep this draft out of
// the next form. If its owner has closed it already, there is nothing left to reset.
void SubtaskFormScreenState::dispose() {
  if (!cubit_->isClosed()) cubit_->reset();
}

// Ends the form after a successful save, update or delete. The closed_ flag lets the body run
// once: a second success state arriving before the sheet has gone would otherwise report the
// action twice and pop the route underneath as well.
void SubtaskFormScreenState::done(BuildContext& context, SubtaskActionModel action) {
  if (closed_) return;
  closed_ = true;
  // The caller gets the result before the pop, so its list can already be up to date when the
  // sheet uncovers it.
  if (widget().onAction) widget().onAction(action);
  Navigator::pop(context);
}

// Splits each state in two: the listener handles outcomes that happen once, the builder redraws
// the form. Both capture a weak handle instead of this, so a state that arrives after the form has
// gone finds nothing to lock and is dropped.
Widget SubtaskFormScreenState::build(BuildContext&) {
  auto self = weakHandle(this);
  return BlocConsumer<SubtaskScreenCubit>{
      .bloc = cubit_,
      .listenWhen = [](const SubtaskScreenState& a, const SubtaskScreenState& b) { return a.enumState != b.enumState; },
      .listener = [self](BuildContext& ctx, const SubtaskScreenState& s) {
        // The handle can still lock while the form is no longer in the tree, so mounted() is
        // tested too before a toast or a pop uses the context.
        auto state = self.lock();
        if (!state || !state->mounted()) return;
        // Because listenWhen compares enumState alone, a state that differs only in its date or
        // time does not repeat an outcome. The sequence error, loading, error shows two toasts;
        // error followed by another error state shows one.
        switch (s.enumState) {
          case CreateSubtaskStateEnum::error:
            // The cubit's own message is preferred; a missing or empty one falls back to
            // kSomethingWentWrong. Nothing is popped here, so the user can correct the entries and
            // send them again.
            showCustomToast(ctx, s.error && !s.error->empty() ? *s.error : std::string(kSomethingWentWrong));
            break;
          case CreateSubtaskStateEnum::success:
            // The enum value of the state picks the action: success gives add, editSuccess gives
            // update, deleteSuccess gives delete_. The subtask comes from the state and not from
            // the fields, so a new one carries the id from the create answer, such as "st-9" in
            // the test. A state without a subtask reports nothing and leaves the sheet open.
            if (s.subtaskItemModel) state->done(ctx, {.subtask = *s.subtaskItemModel, .action = SubtaskActionEnum::add});
            break;
          case CreateSubtaskStateEnum::editSuccess:
            if (s.subtaskItemModel) state->done(ctx, {.subtask = *s.subtaskItemModel, .action = SubtaskActionEnum::update});
            break;
          case CreateSubtaskStateEnum::deleteSuccess:
            if (s.subtaskItemModel) state->done(ctx, {.subtask = *s.subtaskItemModel, .action = SubtaskActionEnum::delete_});
            break;
          // The loading values end up here and need no action, since form() turns them into the
          // isLoading flags of its buttons.
          default: break;
        }
      },
      .builder = [self](BuildContext& ctx, const SubtaskScreenState& s) -> Widget {
        // The builder has to return some widget, so an empty one is used when the form has already
        // gone.
        auto state = self.lock();
        return state ? state->form(ctx, s) : Widget{};
      }};
}

// Draws the whole sheet from one cubit state. The mode comes from that state and not from the
// widget: a subtaskItemModel in s means editing, none means a new subtask. Handlers copy the flags
// they need, so each one acts on the state that was on screen when it was built.
Widget SubtaskFormScreenState::form(BuildContext& context, const SubtaskScreenState& s) {
  const auto& colors = newDesignSystemColor(context);
  // Handlers hold the cubit weakly, so a widget that lingers does not extend the cubit's life.
  // Each handler locks it first and does nothing if it has gone.
  std::weak_ptr<SubtaskScreenCubit> weak = cubit_;
  TextEditingController* title = &title_;
  const bool editing = s.subtaskItemModel.has_value();
  // The order of the test matters: the model is read only after editing has shown that there is
  // one. A new subtask therefore counts as not completed.
  const bool completed = editing && s.subtaskItemModel->completed;
  const std::string taskId = widget().entry.id;
  PickerValue taskEnd;
  // The end is turned into local time so that the limit falls on the user's own calendar day:
  // 2025-03-14T23:30Z is already 15 March at UTC+1. When endTime is empty or does not parse,
  // taskEnd stays empty and the date picker gets no limit from the task.
  if (auto end = DateTime::tryParse(widget().entry.endTime)) taskEnd = end->toLocal();
  BuildContext* screen = &context;
  // The title lives in its field; the state holder takes it just before a save.
  auto withTitle = [weak, title] {
    // Copies the field's text into the cubit and returns the locked cubit, or null if it has gone,
    // so the caller can continue with the very object that received the title. Saving, updating
    // and the completion button go through this; deleting does not need the title.
    auto f = weak.lock();
    if (f) f->onTitleChange(title->text());
    return f;
  };

  Widget header = Row{
      .crossAxisAlignment = CrossAxisAlignment::center,
      .children = {Expanded{.child = Text{.data = editing ? "Update Subtask" : "New Subtask",
                                          .style = poppinsSemiBold18(context).merge({.color = colors.textColor})}},
                   PrimaryButtonView{.onPressed = [withTitle, editing, completed, taskId] {
                                       if (completed) return;  // a completed subtask is reopened first
                                       auto f = withTitle();
                                       if (!f) return;
                                       // A new subtask has to be told which task it belongs to, so
                                       // onSubmit gets the task's id. An update needs no argument,
                                       // because the subtask being edited is already in the
                                       // cubit's state.
                                       if (editing)
                                         f->onUpdateSubtask();
                                       else
                                         f->onSubmit(taskId);
                                     },
                                     .text = editing ? "Update" : "Save",
                                     .height = 38,
                                     .width = 96,
                                     .isLoading = s.enumState == CreateSubtaskStateEnum::loading || s.enumState == CreateSubtaskStateEnum::editLoading}}};

  // The rows are collected in a vector and not written straight into the Column, because edit mode
  // appends two more buttons below.
  std::vector<Widget> children{
      header,
      CustomTextFieldViewV3{.key = ValueKey<std::string>("subtask-title"),
                            .label = "Title",
                            .hintText = "Subtask title",
                            .controller = title,
                            .validator = [](const std::string& t) {
                              // The validators share one convention: an empty string accepts the
                              // value, any other string is the message to show under the field.
                              return t.empty() ? std::string(kSubtaskTitleRequired) : std::string();
                            },
                            .textCapitalization = TextCapitalization::sentences},
      Row{.crossAxisAlignment = CrossAxisAlignment::start,
          .spacing = 12,
          .children = {Expanded{.child = Column{.mainAxisSize = MainAxisSize::min,
                                                .crossAxisAlignment = CrossAxisAlignment::stretch,
                                                .spacing = 8,
                                                .children = {Text{.data = "Date*",
                                                                  .style = poppinsSemiBold12(context).merge(
                                                                      {.color = colors.secondaryTextColor})},
                                                             CustomTimePickerViewV3{
                                                                 .key = ValueKey<std::string>("subtask-date"),
                                                                 .placeholder = "Select date",
                                                                 .value = s.date,
                                                                 .onChanged = [weak](const DateTime& d) {
                                                                   // The picked date goes to the cubit and returns as
                                                                   // s.date on the next build; the picker is not
                                                                   // changed here. The state keeps date and time as two
                                                                   // values, which subtaskDueDate joins into one due
                                                                   // date.
                                                                   if (auto f = weak.lock()) f->onDateChange(d);
                                                                 },
                                                                 .timeFormatStyle = "E, d MMM y",
                                                                 .viewType = CustomTimePickerViewTypeV3::date,
                                                                 .validator = [](const PickerValue& v) {
                                                                   // A PickerValue tests false until something has been
                                                                   // picked, so an untouched date is reported as
                                                                   // missing.
                                                                   return v ? std::string() : std::string(kSubtaskDateRequired);
                                                                 },
                                                                 // A subtask is due no later than its task.
                                                                 .lastDate = taskEnd}}}},
                       Expanded{.child = Column{.mainAxisSize = MainAxisSize::min,
                                                .crossAxisAlignment = CrossAxisAlignment::stretch,
                                                .spacing = 8,
                                                .children = {Text{.data = "Time*",
                                                                  .style = poppinsSemiBold12(context).merge(
                                                                      {.color = colors.secondaryTextColor})},
                                                             CustomTimePickerViewV3{
                                                                 .key = ValueKey<std::string>("subtask-time"),
                                                                 .placeholder = "Select time",
                                                                 .value = s.time,
                                                                 .onChanged = [weak](const DateTime& t) {
                                                                   // The time also arrives as a DateTime, but it has
                                                                   // its own handler and its own place in the state, so
                                                                   // the two pickers can be used in either order.
                                                                   if (auto f = weak.lock()) f->onTimeChange(t);
                                                                 },
                                                                 .viewType = CustomTimePickerViewTypeV3::time,
                                                                 .validator = [](const PickerValue& v) {
                                                                   return v ? std::string() : std::string(kSubtaskTimeRequired);
                                                                 }}}}}}},
      Row{.children = {Semantics{
          .label = "Repeating?",
          .role = SemanticsRole::button,
          .selected = s.isRepeating,
          .child = CustomInkWell{
              .onTap = [weak, screen, editing, repeating = s.isRepeating] {
                if (editing) return;  // an existing subtask keeps its type
                // Opens on top of the form with the present choice highlighted. The answer goes to
                // the cubit, and the chip changes its look only when the new isRepeating comes
                // back in a state; after "Cancel" nothing is called and the chip stays as it was.
                openRepeatingSubtaskSheet(*screen, repeating, [weak](bool every) {
                  if (auto f = weak.lock()) f->onRepeatingChange(every);
                });
              },
              .padding = EdgeInsets::symmetric(14, 8),
              .color = s.isRepeating ? kAccentColor.withOpacity(0.12) : Colors::transparent,
              .borderColor = s.isRepeating ? kAccentColor : colors.secondaryTextColor.withOpacity(0.4),
              .borderRadius = BorderRadius::circular(20),
              .child = Row{.mainAxisSize = MainAxisSize::min,
                           .spacing = 6,
                           .children = {Icon{.icon = detail_icons::kRepeat, .size = 16,
                                             .color = s.isRepeating ? kAccentColor : colors.secondaryTextColor},
                                        Text{.data = "Repeating?",
                                             .style = poppinsMedium13(context).merge(
                                                 {.color = s.isRepeating ? kAccentColor : colors.secondaryTextColor})}}}}}}}};
  // Completing and deleting need a subtask that already exists, so these buttons are added in edit
  // mode only.
  if (editing) {
    children.push_back(PrimaryButtonView{.onPressed = [withTitle] {
                                           // One handler serves both labels: the call carries no
                                           // target value, and completed only chooses the text.
                                           // The title typed so far is handed over first, as it is
                                           // for a save.
                                           if (auto f = withTitle()) f->markSubtaskAsComplete();
                                         },
                                         .text = completed ? "Mark as Incomplete" : "Mark as Completed",
                                         .isLoading = s.enumState == CreateSubtaskStateEnum::completeLoading});
    children.push_back(PrimaryButtonView{.onPressed = [weak] {
                                           // The sheet is not closed here. It stays open with the
                                           // button loading until deleteSuccess reaches the
                                           // listener, so a failed delete leaves the form as it
                                           // was.
                                           if (auto f = weak.lock()) f->onDeletedSubtask();
                                         },
                                         .text = "Delete Subtask",
                                         .isLoading = s.enumState == CreateSubtaskStateEnum::deleteLoading,
                                         .borderColor = kDangerColor,
                                         .backgroundColor = Colors::transparent,
                                         .textColor = kDangerColor});
  }
  // The handlers above do no checking of their own. The Form carries the cubit's formKey, which
  // gives the cubit access to the three validators; in the test, "Save" on empty fields shows all
  // three messages and sends nothing.
  return SafeArea{.child = SingleChildScrollView{
                      .padding = EdgeInsets{20, 20, 20, 24},
                      .child = Form{.key = cubit_->formKey,
                                    .child = Column{.mainAxisSize = MainAxisSize::min,
                                                    .crossAxisAlignment = CrossAxisAlignment::stretch,
                                                    .spacing = 18,
                                                    .children = std::move(children)}}}};
}

}  // namespace plannora
