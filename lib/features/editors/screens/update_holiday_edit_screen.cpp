/*
 * Lets the user change or delete one holiday and leaves once the cubit reports the outcome.
 * initState hands the route's entry, break name and child id to the cubit held by the service
 * locator, and build draws the fields from that cubit's state and text controllers. Date and photo
 * edits go back through the cubit's listeners, while saving passes the form key to onSubmit.
 * Results return as status changes, which the listener turns into toasts and, after an update or a
 * deletion, into leaving two pages. Because the locator holds the cubit and not the page, dispose
 * resets it.
 */
#include "lib/features/editors/screens/update_holiday_edit_screen.h"

#include "lib/design/buttons/save_and_cancel_row_buttons.h"
#include "lib/design/buttons/schedule_delete_dialog.h"
#include "lib/design/fields/custom_text_field_view_v3.h"
#include "lib/design/font_utils_ex.h"
#include "lib/design/theme_ex.h"
#include "lib/design/widgets/common/custom_ink_well.h"
#include "lib/design/widgets/other/simple_app_bar_view.h"
#include "lib/design/widgets/photo_picker/photo_picker_view.h"
#include "lib/features/editors/holiday_screen_cubit.h"
#include "lib/features/editors/widgets/holiday_date_picker.h"
#include "lib/ui_common/custom_toast.h"
#include "platform/core/service_locator.h"
#include "platform/ui/bloc_provider.h"
#include "platform/ui/container.h"
#include "platform/ui/flex.h"
#include "platform/ui/go_router.h"
#include "platform/ui/layout_boxes.h"
#include "platform/ui/scroll_views.h"
#include "platform/ui/semantics.h"
#include "platform/ui/text.h"
#include "lib/design/theme_constants.h"

namespace plannora {

using namespace ui;

namespace {


// Looks the cubit up on each call, so it has to be registered while the page is used; dispose is
// the one caller here that checks first.
std::shared_ptr<UpdateHolidayEditScreenCubit> updateHolidayEditScreenCubit() { return sl().get<UpdateHolidayEditScreenCubit>(); }

// The break's name: the one the details screen passed, else the user's setting.
std::string breakName(const UpdateScheduleScreenRouteArguments& args) {
  // A passed name wins over the setting: with the text "Vacation" the page is titled "Update
  // Vacation" whatever the settings hold.
  if (!args.text.empty()) return args.text;
  // The word "Holiday" below is reached only when no settings notifier is registered, not when the
  // setting has some unusual value.
  if (sl().isRegistered<SettingsDataNotifier>()) return getDaysOffName(sl().get<SettingsDataNotifier>()->value());
  return "Holiday";
}

// Leaves the edit screen and the details screen under it.
void leaveTwice(BuildContext& context) {
  // The router is fetched before the first pop, so the second pop does not need the context of a
  // page that is already leaving.
  GoRouter& router = GoRouter::of(context);
  router.pop();
  // Guards the case with too little underneath: from home, details, edit the two pops end on home,
  // and from home, edit the second pop is skipped.
  if (router.canPop()) router.pop();
}

Widget holidayEditSectionTitle(BuildContext& context, const std::string& text) {
  return Text{.data = text, .style = poppinsSemiBold12(context).merge({.color = newDesignSystemColor(context).secondaryTextColor})};
}

}  // namespace

// Runs once per page, before the first build, so the builder starts from a cubit that was already
// given this holiday. There is no didUpdateWidget, so new arguments on a live page would not reach
// the cubit.
void UpdateHolidayEditScreenPageState::initState() {
  const auto& args = widget().arguments;
  updateHolidayEditScreenCubit()->onSetData({.item = args.scheduleItem, .dayOffName = breakName(args), .childId = args.childId});
}

// Clears the edited holiday from the cubit so that it does not linger after the page. The
// registration check covers a teardown in which the locator dropped the cubit before the page
// went.
void UpdateHolidayEditScreenPageState::dispose() {
  if (sl().isRegistered<UpdateHolidayEditScreenCubit>()) updateHolidayEditScreenCubit()->reset();
}

Widget UpdateHolidayEditScreenPageState::build(BuildContext& context) {
  auto form = updateHolidayEditScreenCubit();
  // The page's own context, which the dialogs and Cancel use instead of the builder's inner one.
  BuildContext* screen = &context;
  return BlocConsumer<UpdateHolidayEditScreenCubit>{
      .bloc = form,
      .listenWhen = [](const UpdateHolidayEditScreenState& a, const UpdateHolidayEditScreenState& b) {
        // Compares the status alone, so typing a name or moving a date does not repeat a toast.
        // Two equal outcomes count as one unless another status comes between them.
        return a.stateEnum != b.stateEnum;
      },
      .listener = [](BuildContext& ctx, const UpdateHolidayEditScreenState& s) {
        switch (s.stateEnum) {
          case UpdateHolidayEditScreenEnum::uploadingInProgress: showCustomToast(ctx, "Processing..."); break;
          case UpdateHolidayEditScreenEnum::uploadSuccess: showCustomToast(ctx, "Uploaded..."); break;
          // Both failures keep the user on the page with the input intact; the text comes from the
          // cubit, and an empty one shows nothing.
          case UpdateHolidayEditScreenEnum::failed:
          case UpdateHolidayEditScreenEnum::uploadFailed:
            if (!s.message.empty()) showCustomToast(ctx, s.message);
            break;
          case UpdateHolidayEditScreenEnum::deleteFailed: showCustomToast(ctx, "Delete Failed"); break;
          case UpdateHolidayEditScreenEnum::success:
            // The toast is shown before leaving because it needs the context of the page that
            // leaveTwice removes.
            showCustomToast(ctx, "Successfully updated");
            leaveTwice(ctx);
            break;
          case UpdateHolidayEditScreenEnum::deleted:
            showCustomToast(ctx, "Holiday removed");
            leaveTwice(ctx);
            break;
          default: break;
        }
      },
      .builder = [this, form, screen](BuildContext& ctx, const UpdateHolidayEditScreenState& s) -> Widget {
        const auto& colors = newDesignSystemColor(ctx);
        // A copy of its own, since the validator below keeps the name beyond this builder call.
        const std::string name = s.dayOffName;
        // The save button shows its loading look both while the holiday is sent and while a photo
        // is uploading.
        const bool busy = s.stateEnum == UpdateHolidayEditScreenEnum::submitting || s.stateEnum == UpdateHolidayEditScreenEnum::uploadingInProgress;
        // The date picker in this list is keyed by the holiday's id: its start and end are only
        // initial values, so a different id makes a fresh picker that reads them again, while a
        // rebuild for the same holiday keeps the user's range.
        std::vector<Widget> children{
            CustomTextFieldViewV3{.label = "NAME",
                                  .hintText = name + " Name",
                                  .controller = &form->nameController,
                                  .validator = [name](const std::string& text) {
                                    // An empty result means the field is valid. With the break
                                    // name "Vacation", a blank field gives "Please enter Vacation
                                    // name".
                                    return text.empty() ? "Please enter " + name + " name" : std::string();
                                  },
                                  .maxLength = 40,
                                  .textCapitalization = TextCapitalization::words},
            Column{.mainAxisSize = MainAxisSize::min,
                   .crossAxisAlignment = CrossAxisAlignment::stretch,
                   .spacing = 8,
                   .children = {holidayEditSectionTitle(ctx, "DATES"),
                                HolidayDatePicker{.key = ValueKey(s.item.id),
                                                  .initialStart = s.startDate,
                                                  .initialEnd = s.endDate,
                                                  .onChanged = [form](const DateTime& start, const DateTime& end) {
                                                    // Both ends are passed on for each change, start
                                                    // first, even if only one of them moved.
                                                    form->onStartDateChangeListener(start);
                                                    form->onEndDateChangeListener(end);
                                                  }}}},
            CustomTextFieldViewV3{.label = "NOTES",
                                  .hintText = name + " notes",
                                  .controller = &form->notesController,
                                  .maxLength = 200,
                                  .maxLines = 10,
                                  .minLines = 3,
                                  .keyboardType = TextInputType::multiline,
                                  .textInputAction = TextInputAction::newline},
            Column{.mainAxisSize = MainAxisSize::min,
                   .crossAxisAlignment = CrossAxisAlignment::stretch,
                   .spacing = 8,
                   .children = {PhotoPickerViewV3{.imagePath = s.selectedPhoto,
                                                  .onImagePicked = [form](const std::string& path) {
                                                    // An empty path is dropped here because the cubit
                                                    // takes it as "no photo", which is what the removal
                                                    // below sends on purpose.
                                                    if (!path.empty()) form->onImagePickListener(path);
                                                  },
                                                  .onRemove = [form, screen] {
                                                    showScheduleDeleteDialog(*screen, [form](BuildContext& dialog) {
                                                      // The dialog is closed through its own context, and
                                                      // only then is the photo cleared.
                                                      Navigator::pop(dialog);
                                                      form->onImagePickListener("");
                                                    });
                                                  }}}},
            SaveAndCancelRowButtons{.saveText = "Update " + name,
                                    .isLoading = busy,
                                    .onSave = [this, form] { form->onSubmit(formKey_); },
                                    .onCancel = [screen] { GoRouter::of(*screen).pop(); }},
            Row{.mainAxisAlignment = MainAxisAlignment::center,
                .children = {Semantics{
                       .label = "Delete",
                       .child = CustomInkWell{
                           .onTap = [form, screen] {
                             showScheduleDeleteDialog(*screen, [form](BuildContext& dialog) {
                               // Closing the dialog first means it is gone before a "deleted"
                               // status makes the listener pop the pages beneath it.
                               Navigator::pop(dialog);
                               form->onDeleteSchedule();
                             });
                           },
                           .padding = EdgeInsets::symmetric(16, 8),
                           .child = Text{.data = "Delete", .style = poppinsSemiBold14(ctx).merge({.color = kDangerColor})}}}}}};
        // The app bar stays outside the scroll view, so it remains in place while the fields move.
        // The Form carries the same formKey_ that onSave hands to onSubmit, which is how the cubit
        // can reach the validators.
        return Container{
            .color = colors.backgroundColor,
            .child = Column{.crossAxisAlignment = CrossAxisAlignment::stretch,
                            .children = {SimpleAppBarView{.title = "Update " + name},
                                         Expanded{.child = SingleChildScrollView{
                                                      .padding = EdgeInsets{20, 8, 20, 40},
                                                      .child = Form{.key = formKey_,
                                                                    .child = Column{.mainAxisSize = MainAxisSize::min,
                                                                                    .crossAxisAlignment =
                                                                                        CrossAxisAlignment::stretch,
                                                                                    .spacing = 20,
                                                                                    .children = children}}}}}}};
      }};
}

}  // namespace plannora
