/*
 * Draws the sheet that adds or edits one class time, and the list that opens it. A tap on a row or
 * on the add field calls open(), which shows the sheet and waits; the sheet's fields write picks
 * to the cubit, whose new state rebuilds them, and save() pops the finished slot. The wait then
 * hands that slot to onUpdate or onSave, so the list does not change its own slots: they come in
 * through the widget. Tap callbacks that call into a state lock a weak handle and test mounted()
 * first.
 */
#include "lib/features/schedule/new_time/new_time_sheet.h"

#include "lib/design/font_utils_ex.h"
#include "lib/design/screen_units.h"
#include "lib/design/theme_ex.h"
#include "lib/design/widgets/choice_chips/choice_chip_view.h"
#include "lib/design/widgets/common/custom_ink_well.h"
#include "lib/design/widgets/pickers/custom_time_picker_view.h"
#include "lib/features/schedule/class_form/class_form_rules.h"
#include "lib/features/schedule/widgets/slot_widgets.h"
#include "lib/model/rules/date_formatter_util.h"
#include "platform/core/service_locator.h"
#include "platform/ui/bloc_provider.h"
#include "platform/ui/bottom_sheet.h"
#include "platform/ui/container.h"
#include "platform/ui/divider.h"
#include "platform/ui/flex.h"
#include "platform/ui/focus.h"
#include "platform/ui/layout_boxes.h"
#include "platform/ui/navigator.h"
#include "platform/ui/scroll_views.h"
#include "platform/ui/semantics.h"
#include "platform/ui/text.h"
#include "lib/design/theme_constants.h"

namespace plannora {

using namespace ui;

namespace {

const Color kTipBlue{0xFF2E9DFB};

// The one check of `messages` that a field shows ("" when it passes).
std::function<std::string()> check(std::shared_ptr<RotationalScheduleBottomSheetCubit> cubit, std::string message) {
  // The closure reads the cubit's state when it runs, not when the field was built, so it judges
  // the latest picks. It matches by text: the message passed in must be word for word one that
  // newTimeSheetMessages gives, or the field would never show an error.
  return [cubit, message] {
    for (const auto& m : newTimeSheetMessages(cubit->state(), cubit->rotation()))
      if (m == message) return message;
    return std::string();
  };
}

}  // namespace

void NewTimeSheetViewState::initState() {
  // The creation form's scope registers the sheet's state holder; opened elsewhere, the sheet
  // makes its own.
  cubit_ = sl().isRegistered<RotationalScheduleBottomSheetCubit>() ? sl().get<RotationalScheduleBottomSheetCubit>()
                                                                    : std::make_shared<RotationalScheduleBottomSheetCubit>();
  const NewTimeSheetArgs& args = widget().args;
  // Replaces the whole state, so a cubit shared through the locator does not show the picks of an
  // earlier opening. Runs once per sheet: later argument changes do not reach the cubit.
  cubit_->setSelectedTimeAndGeneralSettings(args.slot, args.settings, args.lockedDayType);
}

// Closes the sheet only when a slot comes back. On a failed check onSaved gives the empty result,
// and the sheet stays open with the picks kept.
void NewTimeSheetViewState::save(BuildContext& context) {
  attempted_ = true;
  FormState* form = formKey_.currentState();
  // validate() makes the fields show their errors, while the message list also covers the start
  // and end times, which get no check() validator here. Without a form state the list alone
  // decides.
  const bool valid = (form == nullptr || form->validate()) && newTimeSheetMessages(cubit_->state(), cubit_->rotation()).empty();
  // build() copies attempted_ into its builder, so the flag set above takes effect only through a
  // rebuild, which switches the form from no automatic validation to constant validation.
  setState([] {});
  RotationalNewTimeSelectedModelWithType result = cubit_->onSaved(valid);
  if (result.isEmpty()) return;
  // The result is already a separate value, so clearing cannot empty it. The cubit may outlive the
  // sheet and is left without this slot's picks.
  cubit_->clear();
  Navigator::pop(context, result);
}

Widget NewTimeSheetViewState::build(BuildContext&) {
  // The builder can run again on a new cubit state, after this call has returned, so it holds
  // copies of the arguments and the flag, shares the cubit and keeps only a weak handle to the
  // state.
  std::shared_ptr<RotationalScheduleBottomSheetCubit> cubit = cubit_;
  auto self = weakHandle(this);
  const NewTimeSheetArgs args = widget().args;
  const bool attempted = attempted_;
  return BlocBuilder<RotationalScheduleBottomSheetCubit>{
      .bloc = cubit,
      .builder = [cubit, self, args, attempted](BuildContext& context, const RotationalScheduleBottomSheetState& s) -> Widget {
        const ScreenUnits units = ScreenUnits::of(context);
        const auto& colors = newDesignSystemColor(context);
        const auto rotation = cubit->rotation();
        const std::vector<DayOfWeekModel> weekdays = slotWeekdayChips(s.settingsData);
        std::vector<Widget> fields;
        if (args.showTip) fields.push_back(RotationalTutorialView{.onClose = [] {}});
        fields.push_back(Row{
            .mainAxisAlignment = MainAxisAlignment::spaceBetween,
            .children = {CustomInkWell{.key = ValueKey<std::string>("new-time-cancel"),
                                       .onTap = [&context] { Navigator::pop(context); },
                                       .child = Text{.data = "Cancel", .style = poppinsMedium14(context).merge({.color = kAccentColor})}},
                         Text{.data = "New Time", .style = poppinsSemiBold16(context).merge({.color = colors.textColor})},
                         CustomInkWell{.key = ValueKey<std::string>("new-time-save"),
                                       .onTap = [self, &context] {
                                         if (auto st = self.lock(); st && st->mounted()) st->save(context);
                                       },
                                       .child = Text{.data = "Save", .style = poppinsSemiBold14(context).merge({.color = kAccentColor})}}}});
        // Shared by the week rotation and by the weekday kind of a day rotation. It captures
        // locals by reference, which holds only because it is called within this same builder run.
        auto daysField = [&] {
          return ChoiceChipViewV3<DayOfWeekModel>{
              .key = ValueKey<std::string>("new-time-days"),
              .options = weekdays,
              .selectedOptions = s.selectedDays,
              .isMultiSelect = true,
              .onChanged = [cubit](const DayOfWeekModel& d) { cubit->onDaysChangedListener(d); },
              .title = "Days of Week*",
              .validator = [c = check(cubit, "Days of Week are required")](const auto&) { return c(); }};
        };
        // A week rotation takes one week and several weekdays. A rotation that is neither weekly
        // nor lettered gets just the times.
        if (rotation == RotationScheduleTypeEnum::weekly) {
          fields.push_back(ChoiceChipViewV3<LetteredDayAlphabetsModel>{
              .key = ValueKey<std::string>("new-time-week"),
              .options = getWeekLetters(s.settingsData),
              .selectedOption = s.selectedLetteredWeek,
              .onChanged = [cubit](const LetteredDayAlphabetsModel& w) { cubit->onRotationWeekChangeListener(w); },
              .title = "Rotation Week*",
              .validator = [c = check(cubit, "Rotation Week is required")](const auto&) { return c(); }});
          fields.push_back(daysField());
        } else if (rotation == RotationScheduleTypeEnum::lettered) {
          // The none kind is passed as no selection, so a new slot without a locked kind opens
          // with no chip chosen. A locked kind arrives already chosen through the cubit's seeded
          // state.
          fields.push_back(ChoiceChipViewV3<NewTimeDayTypeModel>{
              .key = ValueKey<std::string>("new-time-day-type"),
              .options = newTimeDayTypeList(),
              .selectedOption = s.selectedDayType.value == NewTimeDayTypeEnum::none ? std::nullopt
                                                                                    : std::optional(s.selectedDayType),
              .onChanged = [cubit](const NewTimeDayTypeModel& k) { cubit->onDayTypeChangeListener(k); },
              .title = "Day Type*",
              .validator = [c = check(cubit, "Day Type is required")](const auto&) { return c(); }});
          // With no kind picked neither branch adds a days field, matching newTimeSheetMessages,
          // which then asks only for the kind.
          if (s.selectedDayType.value == NewTimeDayTypeEnum::rotational) {
            fields.push_back(ChoiceChipViewV3<LetteredDayAlphabetsModel>{
                .key = ValueKey<std::string>("new-time-letters"),
                .options = getLetteredDays(s.settingsData),
                .selectedOptions = s.selectedLetteredDays,
                .isMultiSelect = true,
                .onChanged = [cubit](const LetteredDayAlphabetsModel& l) { cubit->onRotationDaysAddedListener(l); },
                .title = "Rotation Days*",
                .validator = [c = check(cubit, "Rotation Days are required")](const auto&) { return c(); }});
          } else if (s.selectedDayType.value == NewTimeDayTypeEnum::dayOfWeek) {
            fields.push_back(daysField());
          }
        }
        fields.push_back(slotTimePair(
            context, s.startDate, s.endTime, args.timeFormat, [cubit](const DateTime& t) { cubit->onStartTimeChangeListener(t); },
            [cubit](const DateTime& t) { cubit->onEndTimeChangeListener(t); }, "new-time"));
        fields.push_back(Divider{.color = colors.textColor.withOpacity(0.1)});
        // Clears the choices in the cubit and leaves the sheet open; the class's slot is
        // untouched, since nothing is popped.
        fields.push_back(Row{.mainAxisAlignment = MainAxisAlignment::center,
                             .children = {CustomInkWell{
                                 .key = ValueKey<std::string>("new-time-delete"),
                                 .onTap = [cubit] { cubit->clear(); },
                                 .padding = EdgeInsets::symmetric(16, 8),
                                 .child = Text{.data = "Delete",
                                               .style = poppinsSemiBold14(context).merge({.color = Color{0xFFE5484D}})}}}});
        // The form key lives in the state so that save() can reach the same form across rebuilds.
        // If the state is gone, a fresh key still lets the tree be built.
        auto st = self.lock();
        return SingleChildScrollView{
            .padding = EdgeInsets{units.w(20), units.h(16), units.w(20), units.h(30)},
            .child = Form{.key = st ? st->formKey_ : GlobalKey<FormState>{},
                          .autovalidateMode = attempted ? AutovalidateMode::always : AutovalidateMode::disabled,
                          .child = Column{.mainAxisSize = MainAxisSize::min,
                                          .crossAxisAlignment = CrossAxisAlignment::stretch,
                                          .spacing = units.h(16),
                                          .children = std::move(fields)}}};
      }};
}

// Save pops with a result and Cancel without one, so the caller tells them apart by the optional.
// The result type here must stay the one save() pops.
Task<std::optional<RotationalNewTimeSelectedModelWithType>> showNewTimeDialog(BuildContext& context, NewTimeSheetArgs args) {
  unfocusAll();
  return showModalBottomSheet<RotationalNewTimeSelectedModelWithType>(
      context, BottomSheetOptions{.builder = [args](BuildContext&) -> Widget { return NewTimeSheetView{.args = args}; },
                                  .isScrollControlled = true,
                                  .backgroundColor = scaffoldBackgroundColor(context),
                                  .borderRadius = BorderRadius::onlyTop(20),
                                  .clipBehavior = Clip::antiAlias});
}

Widget RotationalTutorialView::build(BuildContext& context) const {
  const ScreenUnits units = ScreenUnits::of(context);
  std::function<void()> close = onClose;
  // The height is fixed and scales with the screen, not with the text, so longer wording has to be
  // checked against it.
  return Container{
      .padding = EdgeInsets::all(units.w(14)),
      .decoration = BoxDecoration{.color = kTipBlue, .borderRadius = BorderRadius::circular(16)},
      .height = units.h(170),
      .child = Column{
          .crossAxisAlignment = CrossAxisAlignment::stretch,
          .spacing = 8,
          .children = {Row{.children = {Expanded{.child = Text{.data = "Day Rotation Class Timings",
                                                               .style = poppinsBold12(context).merge(
                                                                   {.fontSize = 13, .color = Colors::white})}},
                                        CustomInkWell{.onTap = close,
                                                      .width = 30,
                                                      .height = 30,
                                                      .alignment = Alignment::center(),
                                                      .color = Colors::white.withOpacity(0.3),
                                                      .child = Text{.data = "✕", .style = poppinsMedium12(context).merge(
                                                                                         {.color = Colors::white})}}}},
                       Text{.data = "Select relevant rotation days where the class meets at the same time. You can add more "
                                    "times later.\nExample shown below: I have Chemistry every Mon and Weds from 9:00 am to "
                                    "10:30 am.",
                            .style = poppinsRegular12(context).merge({.fontSize = 11, .color = Colors::white})}}}};
}

// No slot means add, a slot means edit. The coroutine is a lambda without captures because
// captures would live in the temporary lambda, which is gone once this call returns, whereas
// parameters are kept in the coroutine frame. That is why this, the slot and the pending task go
// in as arguments.
void RotationalScheduleWidgetState::open(BuildContext& context, std::optional<RotationalDate> slot) {
  const RotationalScheduleWidget& w = widget();
  auto closed = showNewTimeDialog(context, NewTimeSheetArgs{.settings = w.settings,
                                                            .lockedDayType = lockedDayTypeOf(w.slots),
                                                            .slot = slot,
                                                            .timeFormat = w.timeFormat,
                                                            .showTip = w.isCreateTutorialShow});
  // The state's task scope cancels the wait when the list goes; `this` is alive on resume.
  launch("new time sheet", [](RotationalScheduleWidgetState* self, std::optional<RotationalDate> slot,
                              Task<std::optional<RotationalNewTimeSelectedModelWithType>> closed) -> Task<void> {
    const std::optional<RotationalNewTimeSelectedModelWithType> result = co_await std::move(closed);
    if (!result || result->isEmpty() || !self->mounted()) co_return;
    // Read again after the wait: the list may have been rebuilt with other callbacks while the
    // sheet was open, so the widget seen before the wait is not used.
    const RotationalScheduleWidget& w = self->widget();
    if (slot) {
      if (w.onUpdate) w.onUpdate(*slot, *result);
    } else if (w.onSave) {
      w.onSave(*result);
    }
  }(this, std::move(slot), std::move(closed)));
}

Widget RotationalScheduleWidgetState::build(BuildContext& context) {
  const ScreenUnits units = ScreenUnits::of(context);
  const auto& colors = newDesignSystemColor(context);
  const RotationalScheduleWidget& w = widget();
  auto self = weakHandle(this);
  // Both the rows and the add field open the sheet from the list's own context. The pointer is
  // used only once the weak handle locks and mounted() holds.
  BuildContext* list = &context;
  std::vector<Widget> children{slotHeader(context, "Times*")};
  for (std::size_t i = 0; i < w.slots.size(); ++i) {
    // A copy, because the tap and Remove callbacks keep it past this call; a reference into
    // w.slots could dangle after a rebuild.
    const RotationalDate slot = w.slots[i];
    std::string days;
    // Days A and C read as "A, C": the separator is skipped only while the text is still empty.
    for (const auto& d : slot.days) days += (days.empty() ? "" : ", ") + d;
    auto onRemove = w.onRemove;
    // Keys count from 1 by position, so the first row is new-time-row-1; once that slot is
    // removed, the next one takes over its key.
    children.push_back(CustomInkWell{
        .key = ValueKey<std::string>("new-time-row-" + std::to_string(i + 1)),
        .onTap = [self, list, slot] {
          if (auto s = self.lock(); s && s->mounted()) s->open(*list, slot);
        },
        .padding = EdgeInsets::all(units.w(12)),
        .color = colors.cardColor,
        .child = Row{.children = {Expanded{.child = Column{
                                               .crossAxisAlignment = CrossAxisAlignment::start,
                                               .spacing = 4,
                                               .children = {Text{.data = DateFormatterUtil::userPreferHmFromAndTo(
                                                                     slot.startTime, slot.endTime),
                                                                 .style = poppinsMedium14(context).merge({.color = colors.textColor})},
                                                            Text{.data = days,
                                                                 .style = poppinsRegular12(context).merge(
                                                                     {.color = colors.textColor.withOpacity(0.7)})}}}},
                                  slotLinkButton(context, "Remove", [onRemove, slot] { if (onRemove) onRemove(slot); },
                                                 ValueKey<std::string>("new-time-remove-" + std::to_string(i + 1)))}}});
  }
  // Whether a slot exists decides the check, not the field's bool value. It is taken at build
  // time, so a changed slot list reaches the validator through a rebuild.
  const bool none = w.slots.empty();
  children.push_back(FormField<bool>{
      .key = ValueKey<std::string>("new-time-field"),
      .builder = [self, list, units, none](FormFieldState<bool>& field) -> Widget {
        BuildContext& c = field.context();
        const auto& colors = newDesignSystemColor(c);
        std::vector<Widget> rows{CustomInkWell{
            .key = ValueKey<std::string>("new-time-add"),
            .onTap = [self, list] {
              unfocusAll();
              if (auto s = self.lock(); s && s->mounted()) s->open(*list, std::nullopt);
            },
            .padding = EdgeInsets::all(units.w(12)),
            .color = colors.cardColor,
            .child = Row{.children = {Expanded{.child = Text{.data = "New Time",
                                                             .style = poppinsRegular14(c).merge(
                                                                 {.color = colors.textColor.withOpacity(0.6)})}},
                                      Text{.data = "+", .style = poppinsSemiBold16(c).merge({.color = kAccentColor})}}}}};
        // An error left from an earlier check is hidden as soon as a slot exists, without waiting
        // for the form to be validated again.
        if (field.hasError() && none)
          rows.push_back(Text{.data = field.errorText(), .style = poppinsRegular12(c).merge({.color = Color{0xFFE5484D}})});
        return Column{.mainAxisSize = MainAxisSize::min, .crossAxisAlignment = CrossAxisAlignment::stretch, .spacing = 4, .children = std::move(rows)};
      },
      .validator = [none](const bool&) { return none ? std::string("New Time is required") : std::string(); }});
  return Column{.mainAxisSize = MainAxisSize::min, .crossAxisAlignment = CrossAxisAlignment::stretch, .spacing = units.h(10), .children = std::move(children)};
}

}  // namespace plannora
