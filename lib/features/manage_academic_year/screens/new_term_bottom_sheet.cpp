#include "lib/features/manage_academic_year/screens/new_term_bottom_sheet.h"

#include "lib/design/buttons/schedule_delete_dialog.h"
#include "lib/design/fields/custom_text_field_view.h"
#include "lib/design/fields/start_end_pickers.h"
#include "lib/design/font_utils_ex.h"
#include "lib/design/theme_ex.h"
#include "lib/design/widgets/common/custom_ink_well.h"
#include "lib/design/widgets/common/custom_loader.h"
#include "lib/features/manage_academic_year/new_term_bottom_sheet_cubit.h"
#include "lib/ui_common/custom_toast.h"
#include "platform/core/service_locator.h"
#include "platform/ui/bloc_provider.h"
#include "platform/ui/container.h"
#include "platform/ui/flex.h"
#include "platform/ui/layout_boxes.h"
#include "platform/ui/media_query.h"
#include "platform/ui/navigator.h"
#include "platform/ui/route.h"
#include "platform/ui/semantics.h"
#include "platform/ui/text.h"
#include "lib/design/theme_constants.h"

namespace plannora {

using namespace ui;

namespace {


std::shared_ptr<NewTermBottomSheetCubit> newTermBottomSheetCubit() { return sl().get<NewTermBottomSheetCubit>(); }

Widget headerButton(BuildContext& context, const std::string& text, std::function<void()> onTap, bool bold) {
  return Semantics{.label = text,
                   .child = CustomInkWell{.onTap = std::move(onTap),
                                          .padding = EdgeInsets::symmetric(8, 8),
                                          .child = Text{.data = text,
                                                        .style = (bold ? poppinsSemiBold15(context) : poppinsRegular15(context))
                                                                     .merge({.color = kLinkColor})}}};
}

}  // namespace

void NewTermBottomSheetViewState::initState() { newTermBottomSheetCubit()->setTermModelData(widget().term, widget().accId); }

Widget NewTermBottomSheetViewState::build(BuildContext& context) {
  auto sheet = newTermBottomSheetCubit();
  BuildContext* here = &context;
  const NewTermBottomSheet config = widget();
  return BlocConsumer<NewTermBottomSheetCubit>{
      .bloc = sheet,
      .listenWhen = [](const NewTermBottomSheetState& a, const NewTermBottomSheetState& b) {
        return a.stateEnum != b.stateEnum;
      },
      .listener = [](BuildContext& ctx, const NewTermBottomSheetState& s) {
        if (s.stateEnum == NewTermBottomSheetStateEnum::success || s.stateEnum == NewTermBottomSheetStateEnum::deleteSuccess) {
          // Whatever lies above the sheet (a dialog) goes first, then the sheet with the result.
          for (Route* own = Route::of(ctx); own && !own->isCurrent();)
            if (!Navigator::pop(ctx)) break;
          Navigator::pop(ctx, ManageTermActionModel{
                                  .action = s.stateEnum == NewTermBottomSheetStateEnum::success ? ManageTermActionEnum::add
                                                                         : ManageTermActionEnum::delete_,
                                  .term = s.model});
        } else if (s.stateEnum == NewTermBottomSheetStateEnum::failure || s.stateEnum == NewTermBottomSheetStateEnum::deleteFailed) {
          showCustomToast(ctx, s.errorMessage);
        }
      },
      .builder = [sheet, here, config](BuildContext& ctx, const NewTermBottomSheetState& s) -> Widget {
        const bool edit = s.editMode();
        const bool busy = s.stateEnum == NewTermBottomSheetStateEnum::inProgress || s.stateEnum == NewTermBottomSheetStateEnum::deleteInProgress;
        Widget save = busy ? Widget(SizedBox{.width = 60, .child = CustomLoader{}})
                           : headerButton(ctx, edit ? "Update" : "Save", [sheet] { sheet->onSubmit(); }, true);
        std::vector<Widget> children{
            Row{.children = {headerButton(ctx, "Cancel", [here] { Navigator::pop(*here); }, false),
                             Expanded{.child = Text{.data = edit ? "Edit Term" : "New Term",
                                                    .style = poppinsSemiBold16(ctx),
                                                    .textAlign = TextAlign::center}},
                             save}},
            CustomTextFieldView{.title = "Term Name",
                                .hintText = "Name",
                                .controller = &sheet->nameController,
                                .validator = [](const std::string& v) {
                                  return v.empty() ? std::string("Please enter term name") : std::string();
                                },
                                .textCapitalization = TextCapitalization::words,
                                .textInputAction = TextInputAction::done},
            StartEndDatesWidget{
                .startDate = s.startDate,
                .endDate = s.endDate,
                .onStartDateChanged = [sheet](const DateTime& d) { sheet->onStartTimeChangeListener(d); },
                .onEndDateChanged = [sheet](const DateTime& d) { sheet->onEndTimeChangeListener(d); },
                .firstDate = config.yearStart && config.yearEnd ? *config.yearStart : academicYearFirstDate(),
                .lastDate = config.yearStart && config.yearEnd ? *config.yearEnd : academicYearLastDate()}};
        if (edit) {
          children.push_back(Center{.child = Semantics{
              .label = "Delete",
              .child = CustomInkWell{
                  .onTap = [sheet, here] {
                    if (sheet->state().stateEnum == NewTermBottomSheetStateEnum::deleteInProgress) return;
                    showScheduleDeleteDialog(
                        *here,
                        [sheet](BuildContext& dialog) {
                          Navigator::pop(dialog);
                          sheet->onDelete();
                        },
                        "Are you sure?");
                  },
                  .padding = EdgeInsets::symmetric(16, 8),
                  .child = Text{.data = "Delete", .style = poppinsSemiBold14(ctx).merge({.color = kDangerColor})}}}});
        }
        const double keyboard = MediaQuery::of(ctx).viewInsets.bottom;
        return Padding{.padding = EdgeInsets{20, 12, 20, 32 + keyboard},
                       .child = Form{.key = sheet->formKey,
                                     .child = Column{.mainAxisSize = MainAxisSize::min,
                                                     .crossAxisAlignment = CrossAxisAlignment::stretch,
                                                     .spacing = 16,
                                                     .children = children}}};
      }};
}

}  // namespace plannora
