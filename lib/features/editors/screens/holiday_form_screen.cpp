/*
 * Shows a form for a new holiday over a HolidayScreenCubit taken from the service locator, which
 * two pages may share for a moment. Name, notes and photo are bound to the cubit, while the date
 * picker keeps its own choice and only reports it. Saving and uploading the photo both report
 * through one stateEnum, which the listener turns into toasts or, on success, into afterSave. That
 * method clears the cubit, replaces the date picker and moves the router on. The cubit is reset by
 * the first page to come and the last to go.
 */
#include "lib/features/editors/screens/holiday_form_screen.h"
#include "lib/features/editors/widgets/keyboard_done_bar.h"

#include "lib/design/buttons/primary_button_view.h"
#include "lib/design/buttons/schedule_delete_dialog.h"
#include "lib/design/fields/custom_text_field_view_v3.h"
#include "lib/design/font_utils_ex.h"
#include "lib/design/theme_ex.h"
#include "lib/design/widgets/photo_picker/photo_picker_view.h"
#include "lib/features/editors/widgets/holiday_date_picker.h"
#include "lib/managers/analytics_events.h"
#include "lib/model/records/route_arguments.h"
#include "lib/shell/navigator_key.h"
#include "lib/ui_common/custom_toast.h"
#include "lib/ui_common/go_router_context_extension.h"
#include "platform/core/service_locator.h"
#include "platform/ui/bloc_provider.h"
#include "platform/ui/flex.h"
#include "platform/ui/go_router.h"
#include "platform/ui/layout_boxes.h"
#include "platform/ui/navigator.h"
#include "platform/ui/scroll_views.h"
#include "platform/ui/text.h"

namespace plannora {

using namespace ui;

namespace {

constexpr const char* kScheduleScreen = "/activities-screen/schedule-screen";
constexpr const char* kHolidayDetails = "/activities-screen/schedule-screen/holiday-details-screen";

// Form pages alive at once: while the hub's pages slide, two can share the scope's one cubit.
int& liveHolidayForms() {
  // Shared by all pages of this form: initState adds one, dispose takes one away, and zero means
  // that no page uses the cubit.
  static int count = 0;
  return count;
}

Widget holidaySectionTitle(BuildContext& context, const std::string& text) {
  return Text{.data = text, .style = poppinsSemiBold12(context).merge({.color = newDesignSystemColor(context).secondaryTextColor})};
}

}  // namespace

void HolidayFormScreenPageState::initState() {
  cubit_ = sl().get<HolidayScreenCubit>();
  // Tests the count before this page was added: 0 for the first page, which resets the cubit, and
  // 1 for a page that slides in beside another and must keep the shared input. The settings follow
  // the reset so that it cannot undo them.
  if (liveHolidayForms()++ == 0) cubit_->reset();
  cubit_->setSettingsData(widget().settings);
}

void HolidayFormScreenPageState::didUpdateWidget(const HolidayFormScreen& old) {
  // Compares first, so a rebuild of the parent with equal settings leaves the cubit alone.
  if (!(old.settings == widget().settings)) cubit_->setSettingsData(widget().settings);
}

void HolidayFormScreenPageState::dispose() {
  // The count drops for each page, since the decrement is evaluated first. Only the page that
  // brings it to 0 resets the cubit, and only if the cubit is still open.
  if (--liveHolidayForms() == 0 && !cubit_->isClosed()) cubit_->reset();
}

// Runs once the state turns to success. Without a saved item there is no analytics event, and the
// user lands on the schedule screen instead of the details.
void HolidayFormScreenPageState::afterSave(BuildContext& context, const std::optional<ScheduleItem>& saved) {
  if (saved) {
    const AnalyticsModel added = AnalyticsEvents::holidayAdded(saved->metaData.name);
    onAnalytics(context, added.name, added.properties);
  }
  showCustomToast(context, "Saved");
  cubit_->onClearState();
  cubit_->setSettingsData(widget().settings);
  // The number is the key of the date picker. The picker takes no value from the cubit, so
  // clearing the cubit would not change the dates it shows; a new key makes the framework build a
  // new picker.
  setState([&] { ++pickerGeneration_; });
  std::optional<std::string> origin;
  if (sl().isRegistered<CreateFlowOriginNotifier>()) {
    auto notifier = sl().get<CreateFlowOriginNotifier>();
    // Read first, then emptied, so that only this save returns to the page where the create flow
    // began.
    origin = notifier->value();
    notifier->setValue(std::nullopt);
  }
  // The sheet is popped before the router moves, so that the pop meets the sheet and not a page
  // opened below.
  if (widget().closeOnSave) {
    if (BuildContext* root = navigatorKey().currentContext()) Navigator::pop(*root);
  }
  GoRouter* routerOrNull = GoRouter::maybeOf(context);
  if (!routerOrNull) return;  // shown outside the app's router (a preview): nowhere to go
  GoRouter& router = *routerOrNull;
  if (origin && !origin->empty()) {
    // go sets the origin as the current location, then the schedule and the details are pushed on
    // top. Going back from the details therefore passes the schedule first.
    router.go(*origin);
    auto schedule = router.push(kScheduleScreen);
    if (saved) auto details = router.push(kHolidayDetails, RouteArguments<ScheduleItem>{.data = *saved});
  } else if (saved) {
    router.go(kHolidayDetails, RouteArguments<ScheduleItem>{.data = *saved});
  } else {
    router.go(kScheduleScreen);
  }
}

Widget HolidayFormScreenPageState::build(BuildContext& context) {
  auto form = cubit_;
  BuildContext* screen = &context;
  auto self = weakHandle(this);
  return BlocConsumer<HolidayScreenCubit>{
      .bloc = form,
      .listenWhen = [](const HolidayScreenState& a, const HolidayScreenState& b) { return a.stateEnum != b.stateEnum; },
      .listener = [self](BuildContext& ctx, const HolidayScreenState& s) {
        // Upload and save share this enum, so an upload can bring up several toasts before
        // anything is saved. Both kinds of failure end in the same branch, which stays silent when
        // there is no message.
        switch (s.stateEnum) {
          case CreateHolidayStateEnum::uploadingInProgress: showCustomToast(ctx, "Image uploading.."); break;
          case CreateHolidayStateEnum::uploadSuccess: showCustomToast(ctx, "Image Uploaded.."); break;
          case CreateHolidayStateEnum::uploadFailed:
          case CreateHolidayStateEnum::failed:
            if (!s.errorMessage.empty()) showCustomToast(ctx, s.errorMessage);
            break;
          case CreateHolidayStateEnum::success:
            // The handle is weak and mounted is checked because afterSave calls setState and reads
            // the widget, which needs a page that is still in the tree.
            if (auto state = self.lock(); state && state->mounted()) state->afterSave(ctx, s.savedItem);
            break;
          default: break;
        }
      },
      .builder = [this, form, screen](BuildContext& ctx, const HolidayScreenState& s) -> Widget {
        // Read on each build, so label texts follow the settings together: with "Vacation" the
        // hint is "Vacation Name", the error "Please enter Vacation name" and the button "Save
        // Vacation".
        const std::string name = form->daysOffName();
        // The save button shows as loading while the photo is uploading as well as during the save
        // itself.
        const bool busy = s.stateEnum == CreateHolidayStateEnum::submitting || s.stateEnum == CreateHolidayStateEnum::uploadingInProgress;
        std::vector<Widget> children{
            CustomTextFieldViewV3{.label = "NAME",
                                  .hintText = name + " Name",
                                  .controller = &form->nameController,
                                  .focusNode = &nameFocus_,
                                  .validator = [name](const std::string& text) {
                                    return text.empty() ? "Please enter " + name + " name" : std::string();
                                  },
                                  .maxLength = 40,
                                  .textCapitalization = TextCapitalization::words},
            Column{.mainAxisSize = MainAxisSize::min,
                   .crossAxisAlignment = CrossAxisAlignment::stretch,
                   .spacing = 8,
                   .children = {holidaySectionTitle(ctx, "DATES"),
                                HolidayDatePicker{.key = ValueKey(pickerGeneration_),
                                                  .onChanged = [form](const DateTime& start, const DateTime& end) {
                                                    // Each change in the picker sends both ends of the
                                                    // range, start first, even if only one of them
                                                    // moved.
                                                    form->onStartDateChangeListener(start);
                                                    form->onEndDateChangeListener(end);
                                                  }}}},
            CustomTextFieldViewV3{.label = "NOTES",
                                  .hintText = name + " notes",
                                  .controller = &form->notesController,
                                  .focusNode = &notesFocus_,
                                  .maxLength = 200,
                                  .maxLines = 10,
                                  .minLines = 3,
                                  .keyboardType = TextInputType::multiline,
                                  .textInputAction = TextInputAction::newline},
            PhotoPickerViewV3{.imagePath = s.selectedPhoto,
                              .onImagePicked = [form](const std::string& path) {
                                // A pick that yields no path is ignored and the present photo
                                // stays. Removing it has its own way through onRemove, which asks
                                // first.
                                if (!path.empty()) form->onImagePickListener(path);
                              },
                              .onRemove = [form, screen] {
                                showScheduleDeleteDialog(*screen, [form](BuildContext& dialog) {
                                  // Runs from the dialog: it closes the dialog, then takes the
                                  // photo out of the cubit, so that closing does not wait for the
                                  // change of state.
                                  Navigator::pop(dialog);
                                  form->onImagePickListener("");
                                });
                              }},
            PrimaryButtonView{.onPressed = [this, form] { form->onSubmit(formKey_); },
                              .text = "Save " + name,
                              .isLoading = busy}};
        // The bar gets the same two focus nodes as the name and notes fields, which is how it
        // knows the fields it serves. Field errors appear by themselves only after a first attempt
        // to submit.
        return KeyboardDoneBar{.nodes = {&nameFocus_, &notesFocus_}, .child = SingleChildScrollView{
            .padding = EdgeInsets{20, 16, 20, 40},
            .child = Form{.key = formKey_,
                          .autovalidateMode = s.hasAttemptedSubmit ? AutovalidateMode::onUserInteraction
                                                                   : AutovalidateMode::disabled,
                          .child = Column{.mainAxisSize = MainAxisSize::min,
                                          .crossAxisAlignment = CrossAxisAlignment::stretch,
                                          .spacing = 20,
                                          .children = children}}}};
      }};
}

}  // namespace plannora
