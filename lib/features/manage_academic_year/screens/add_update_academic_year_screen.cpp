#include "lib/features/manage_academic_year/screens/add_update_academic_year_screen.h"

#include "lib/design/buttons/save_and_cancel_row_buttons.h"
#include "lib/design/buttons/schedule_delete_dialog.h"
#include "lib/design/fields/start_end_pickers.h"
#include "lib/design/font_utils_ex.h"
#include "lib/design/theme_ex.h"
#include "lib/design/widgets/choice_chips/choice_chip_view.h"
#include "lib/design/widgets/common/custom_ink_well.h"
#include "lib/design/widgets/other/simple_app_bar_view.h"
#include "lib/features/manage_academic_year/add_update_academic_year_cubit.h"
#include "lib/features/manage_academic_year/new_term_bottom_sheet_cubit.h"
#include "lib/features/manage_academic_year/screens/new_term_bottom_sheet.h"
#include "lib/features/manage_academic_year/widgets/academic_year_rows.h"
#include "lib/features/manage_academic_year/widgets/schedule_type_widget.h"
#include "lib/model/rules/date_formatter_util.h"
#include "lib/ui_common/custom_toast.h"
#include "platform/core/service_locator.h"
#include "platform/ui/bloc_provider.h"
#include "platform/ui/bottom_sheet.h"
#include "platform/ui/container.h"
#include "platform/ui/curves.h"
#include "platform/ui/flex.h"
#include "platform/ui/go_router.h"
#include "platform/ui/layout_boxes.h"
#include "platform/ui/media_query.h"
#include "platform/ui/scroll_views.h"
#include "platform/ui/semantics.h"
#include "platform/ui/stack.h"
#include "platform/ui/text.h"
#include "lib/design/theme_constants.h"

namespace plannora {

using namespace ui;

namespace {


std::shared_ptr<AddUpdateAcademicYearCubit> addUpdateAcademicYearCubit() { return sl().get<AddUpdateAcademicYearCubit>(); }

CustomToastOptions longToast() { return {.duration = std::chrono::seconds(4)}; }

std::string termRowText(const AcademicYearModel& term) {
  return term.title + " : " + DateFormatterUtil::userPreferDateFormat(term.parsedStartYear()) + " - " +
         DateFormatterUtil::userPreferDateFormat(term.parsedEndYear());
}

}  // namespace

// The year form's selectable dates: 1 January of last year to 1 January six years ahead.
DateTime academicYearFirstDate() { return DateTime::local(DateTime::now().year() - 1, 1, 1); }
DateTime academicYearLastDate() { return DateTime::local(DateTime::now().year() + 5, 13); }

void AddUpdateAcademicYearScreenState::initState() { addUpdateAcademicYearCubit()->setAcademicYearModel(widget().year); }

void AddUpdateAcademicYearScreenState::chooseScheduleType(BuildContext& context, const RotationScheduleModel& choice) {
  auto form = addUpdateAcademicYearCubit();
  if (choice == form->state().selectedScheduleType) return;
  if (choice.value == RotationScheduleTypeEnum::lettered && scroll_.hasClients()) {
    const double offset = MediaQuery::of(context).size.height / 8;
    scroll_.animateTo(offset, std::chrono::milliseconds(500), Curves::linear,
                      [form, choice] { if (!form->isClosed()) form->onRotationChangeListener(choice); });
    return;
  }
  form->onRotationChangeListener(choice);
}

void AddUpdateAcademicYearScreenState::openTermSheet(BuildContext& context, std::optional<AcademicYearModel> term) {
  auto form = addUpdateAcademicYearCubit();
  NewTermBottomSheet sheet{.term = term,
                           .accId = form->state().model.id,
                           .yearStart = form->state().startYear,
                           .yearEnd = form->state().endYear};
  auto result = showModalBottomSheet<ManageTermActionModel>(
      context, BottomSheetOptions{.builder = [sheet](BuildContext&) -> Widget { return sheet; },
                                  .isScrollControlled = true,
                                  .backgroundColor = scaffoldBackgroundColor(context),
                                  .borderRadius = BorderRadius::onlyTop(20),
                                  .clipBehavior = Clip::antiAlias});
  // The state's task scope cancels the wait when the form goes; `this` is alive on resume.
  launch("academic year: term sheet", [](std::shared_ptr<AddUpdateAcademicYearCubit> form,
                                         Task<std::optional<ManageTermActionModel>> closed) -> Task<void> {
    const std::optional<ManageTermActionModel> action = co_await std::move(closed);
    if (sl().isRegistered<NewTermBottomSheetCubit>()) sl().get<NewTermBottomSheetCubit>()->reset();
    if (action && !form->isClosed()) form->setNewTerm(*action);
  }(form, std::move(result)));
}

Widget AddUpdateAcademicYearScreenState::build(BuildContext& context) {
  auto form = addUpdateAcademicYearCubit();
  BuildContext* screen = &context;
  return BlocConsumer<AddUpdateAcademicYearCubit>{
      .bloc = form,
      .listenWhen = [](const AddUpdateAcademicYearState& a, const AddUpdateAcademicYearState& b) {
        return a.stateEnum != b.stateEnum;
      },
      .listener = [form](BuildContext& ctx, const AddUpdateAcademicYearState& s) {
        switch (s.stateEnum) {
          case AddUpdateAcademicYearStateEnum::success:
            showCustomToast(ctx, form->lastSaveWasUpdate() ? "Updated." : "Created");
            break;
          case AddUpdateAcademicYearStateEnum::failure:
          case AddUpdateAcademicYearStateEnum::deleteFailed:
            showCustomToast(ctx, s.errorMessage, longToast());
            break;
          case AddUpdateAcademicYearStateEnum::deleteSuccess:
            GoRouter::of(ctx).pop();
            showCustomToast(ctx, "Deleted.");
            break;
          default:
            break;
        }
      },
      .builder = [this, form, screen](BuildContext& ctx, const AddUpdateAcademicYearState& s) -> Widget {
        const auto& colors = newDesignSystemColor(ctx);
        const bool edit = s.editMode();
        std::vector<Widget> children;
        children.push_back(StartEndDatesWidget{
            .startDate = s.startYear,
            .endDate = s.endYear,
            .onStartDateChanged = [form](const DateTime& d) { form->onStartTimeChangeListener(d); },
            .onEndDateChanged = [form](const DateTime& d) { form->onEndTimeChangeListener(d); },
            .firstDate = academicYearFirstDate(),
            .lastDate = academicYearLastDate()});
        children.push_back(ChoiceChipViewV2<RotationScheduleModel>{
            .options = rotationScheduleList(),
            .selectedOption = s.selectedScheduleType,
            .onChanged = [this, screen](const RotationScheduleModel& r) { chooseScheduleType(*screen, r); },
            .title = "Schedule type",
            .subtitle = "Classes rotate according to the schedule day."});
        children.push_back(ScheduleTypeWidget{
            .scheduleType = s.selectedScheduleType,
            .week = {.numberOfWeeks = s.selectedNumberOfWeek,
                     .startWeek = s.selectedStartWeek,
                     .onNumberOfWeekChanged = [form](const NumberOfDaysModel& n) { form->onNumberOfWeekChanged(n); },
                     .onStartWeekChanged = [form](const LetteredDayAlphabetsModel& w) { form->onStartWeekChanged(w); }},
            .day = {.numberOfDays = s.selectedNoOfDay,
                    .startDay = s.selectedStartDay,
                    .days = s.selectedDays,
                    .onNumberOfDaysChanged = [form](const NumberOfDaysModel& n) { form->onNumberOfDaysValueChanged(n); },
                    .onStartDayChanged = [form](const LetteredDayAlphabetsModel& d) { form->onStartDayChanged(d); },
                    .onDaysSelected = [form](const DayOfWeekModel& d) { form->onDaysSelected(d); }}});

        std::vector<Widget> terms{Text{.data = "Terms", .style = poppinsSemiBold16(ctx)}};
        for (const AcademicYearModel& term : s.model.terms)
          terms.push_back(AcademicYearBoxRow{.text = termRowText(term),
                                             .onTap = [this, screen, term] { openTermSheet(*screen, term); }});
        terms.push_back(AcademicYearAddRow{.text = "Add New Term", .onTap = [this, screen, edit] {
          if (!edit) {
            showCustomToast(*screen, "please save academic year first.");
            return;
          }
          openTermSheet(*screen, std::nullopt);
        }});
        children.push_back(Column{.mainAxisSize = MainAxisSize::min,
                                  .crossAxisAlignment = CrossAxisAlignment::stretch,
                                  .spacing = 10,
                                  .children = terms});
        children.push_back(RichText{.text = TextSpan{
            .style = poppinsRegular12(ctx).merge({.color = colors.textColor}),
            .children = {TextSpan{.text = "What are academic years? ", .style = poppinsSemiBold12(ctx)},
                         TextSpan{.text = "An academic year is used to represent your school year and any terms (e.g. "
                                          "semesters, trimesters, winter) that you may have. ",
                                  .style = poppinsRegular12(ctx).merge({.color = colors.secondaryTextColor})}}}});
        children.push_back(SaveAndCancelRowButtons{.saveText = edit ? "Update" : "Save",
                                                   .isLoading = s.stateEnum == AddUpdateAcademicYearStateEnum::inProgress,
                                                   .onSave = [form] { form->submit(); },
                                                   .onCancel = [screen] { GoRouter::of(*screen).pop(); }});
        if (edit) {
          children.push_back(Center{.child = Semantics{
              .label = "Delete",
              .child = CustomInkWell{
                  .onTap = [form, screen] {
                    if (form->state().stateEnum == AddUpdateAcademicYearStateEnum::inProgress) return;
                    showScheduleDeleteDialog(
                        *screen,
                        [form](BuildContext& dialog) {
                          Navigator::pop(dialog);
                          form->deleteAcademicYear();
                        },
                        "Are you sure?");
                  },
                  .padding = EdgeInsets::symmetric(16, 8),
                  .child = Text{.data = "Delete", .style = poppinsSemiBold14(ctx).merge({.color = kDangerColor})}}}});
        }
        Widget page = Container{
            .color = colors.backgroundColor,
            .child = Column{.crossAxisAlignment = CrossAxisAlignment::stretch,
                            .children = {SimpleAppBarView{.title = edit ? "Edit Academic Year" : "New Academic Year"},
                                         Expanded{.child = SingleChildScrollView{
                                                      .controller = &scroll_,
                                                      .padding = EdgeInsets{20, 8, 20, 40},
                                                      .child = Form{.key = form->formKey,
                                                                    .child = Column{.mainAxisSize = MainAxisSize::min,
                                                                                    .crossAxisAlignment =
                                                                                        CrossAxisAlignment::stretch,
                                                                                    .spacing = 20,
                                                                                    .children = children}}}}}}};
        if (s.stateEnum != AddUpdateAcademicYearStateEnum::deleteInProgress) return page;
        return Stack{.children = {page, Positioned::fill(Container{.color = Color{0x66000000}})}};
      }};
}

}  // namespace plannora
