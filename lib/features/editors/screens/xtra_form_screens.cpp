/*
 * Builds the two activity forms, one for creating and one for editing, on top of cubits that hold
 * the values and do the saving. A field's callback calls the cubit, the cubit emits a new state,
 * and the builder draws the form again from it. The repeat panel has its own cubit, whose changes
 * a listener copies into the form's cubit. Changes of stateEnum drive toasts and navigation.
 * Callbacks hold weak handles, because they can outlive the page. The creation cubit may be shared
 * by two pages at once, so a process-wide page count decides when it is reset.
 */
#include "lib/features/editors/screens/xtra_form_screens.h"
#include "lib/features/editors/widgets/keyboard_done_bar.h"

#include "lib/design/buttons/primary_button_view.h"
#include "lib/design/buttons/save_and_cancel_row_buttons.h"
#include "lib/design/buttons/schedule_delete_dialog.h"
#include "lib/design/fields/custom_text_field_view_v3.h"
#include "lib/design/font_utils_ex.h"
#include "lib/design/screen_units.h"
#include "lib/design/theme_ex.h"
#include "lib/design/widgets/choice_chips/choice_chip_view.h"
#include "lib/design/widgets/common/custom_ink_well.h"
#include "lib/design/widgets/other/simple_app_bar_view.h"
#include "lib/design/widgets/photo_picker/photo_picker_view.h"
#include "lib/design/widgets/pickers/custom_time_picker_view.h"
#include "lib/features/editors/widgets/occurs_selector.h"
#include "lib/features/editors/widgets/repeat_setting_content.h"
#include "lib/model/rules/validation_utils.h"
#include "lib/shell/navigator_key.h"
#include "lib/ui_common/custom_toast.h"
#include "platform/core/service_locator.h"
#include "platform/ui/bloc_provider.h"
#include "platform/ui/container.h"
#include "platform/ui/flex.h"
#include "platform/ui/go_router.h"
#include "platform/ui/layout_boxes.h"
#include "platform/ui/navigator.h"
#include "platform/ui/scroll_views.h"
#include "platform/ui/semantics.h"
#include "platform/ui/text.h"
#include "lib/design/theme_constants.h"

namespace plannora {

using namespace ui;

namespace {

constexpr const char* kXtraScreen = "/activities-screen/xtra-screen";
constexpr const char* kXtraDetails = "/activities-screen/xtra-screen/extra-details-screen";
constexpr const char* kXtraDateStyle = "E, d MMM y";
const Color kViolet{0xFF8A6FE0};

// Form pages alive at once: while the hub's pages slide, two can share the scope's one cubit.
int& liveXtraForms() {
  // Example: page A opens (1) and resets the cubit, page B slides in (2) and does not, A is
  // disposed (1) and does not, so B keeps its values. The cubit is reset again when B goes (0).
  // This relies on one dispose for each initState.
  static int count = 0;
  return count;
}

Widget xtraSectionTitle(BuildContext& context, const std::string& text) {
  return Text{.data = text, .style = poppinsSemiBold12(context).merge({.color = newDesignSystemColor(context).secondaryTextColor})};
}

Widget xtraSection(BuildContext& context, const std::string& title, Widget body) {
  return Column{.mainAxisSize = MainAxisSize::min,
                .crossAxisAlignment = CrossAxisAlignment::stretch,
                .spacing = 8,
                .children = {xtraSectionTitle(context, title), std::move(body)}};
}

// Turns "no error" from the time check into the empty string that the field validators here use
// for a valid value.
std::string orEmpty(const std::optional<std::string>& text) { return text.value_or(std::string()); }

// Common shape of the time fields in both forms. The key must differ between fields shown
// together, and a caller that leaves out the validator gets a field without a check.
Widget timeField(const std::string& key, const std::string& hint, const std::optional<DateTime>& value,
                 std::function<void(const DateTime&)> onChanged, TimeFormatEnum format,
                 std::function<std::string(const PickerValue&)> validator = {}) {
  return CustomTimePickerViewV3{.key = ValueKey<std::string>(key),
                                .placeholder = hint,
                                .value = value,
                                .onChanged = std::move(onChanged),
                                .timeFormat = format,
                                .viewType = CustomTimePickerViewTypeV3::time,
                                .validator = std::move(validator)};
}

// The validator's empty string means valid; with no type chosen it returns the message, which
// stops the form from validating.
Widget typeChips(const std::optional<XtraTypeModel>& selected, std::function<void(const XtraTypeModel&)> onChanged) {
  return ChoiceChipViewV3<XtraTypeModel>{
      .key = ValueKey<std::string>("xtra-type"),
      .options = xtraTypeList(),
      .selectedOption = selected,
      .onChanged = std::move(onChanged),
      .title = "Type",
      .viewType = ChoiceChipViewTypeV3::wrap,
      .validator = [](const std::optional<XtraTypeModel>& t) -> std::string { return t ? "" : kPleaseSelectEventType; },
      .hint = "Select"};
}

// The controller belongs to the cubit, so the text outlives a rebuild of the field. The focus node
// is optional: the creation form passes one for its keyboard bar, the edit form passes none.
Widget nameField(TextEditingController* controller, FocusNode* focus = nullptr) {
  return CustomTextFieldViewV3{.key = ValueKey<std::string>("xtra-name"),
                               .label = "NAME",
                               .hintText = "Name",
                               .controller = controller,
                               .focusNode = focus,
                               .validator = [](const std::string& t) { return t.empty() ? std::string(kPleaseEnterName) : std::string(); },
                               .maxLines = 1,
                               .textCapitalization = TextCapitalization::words,
                               .textInputAction = TextInputAction::next};
}

// Starts at three lines and grows to four, after which the text scrolls inside the field. The
// keyboard's action key adds a new line here, so it can't be used to finish typing.
Widget detailsField(TextEditingController* controller, FocusNode* focus = nullptr) {
  return CustomTextFieldViewV3{.key = ValueKey<std::string>("xtra-details"),
                               .label = "DETAILS",
                               .hintText = "Activity description",
                               .controller = controller,
                               .focusNode = focus,
                               .maxLength = 200,
                               .maxLines = 4,
                               .minLines = 3,
                               .keyboardType = TextInputType::multiline,
                               .textInputAction = TextInputAction::newline};
}

// Leaves the edit form after an update or a delete. A return path wins over the back stack;
// without one the page is popped, and if there is nothing to pop either, the form stays where it
// is.
void leaveXtraForm(BuildContext& context, const std::string& returnPath) {
  GoRouter* router = GoRouter::maybeOf(context);
  if (!router) return;
  if (!returnPath.empty())
    router->go(returnPath);
  else if (router->canPop())
    router->pop();
}

}  // namespace

// Draws a fixed note beside a violet dot. One base colour serves all parts: 8% opacity for the
// fill, 25% for the border, full strength for the dot.
Widget XtraColourInfoBanner::build(BuildContext& context) const {
  return Container{.padding = EdgeInsets::symmetric(12, 10),
                   .decoration = BoxDecoration{.color = kViolet.withOpacity(0.08),
                                               .border = Border::all(kViolet.withOpacity(0.25)),
                                               .borderRadius = BorderRadius::circular(10)},
                   .child = Row{.crossAxisAlignment = CrossAxisAlignment::center,
                                .spacing = 10,
                                .children = {Container{.decoration = BoxDecoration{.color = kViolet, .shape = BoxShape::circle},
                                                       .width = 10,
                                                       .height = 10},
                                             Expanded{.child = Text{.data = kXtraColourNote,
                                                                    .style = poppinsRegular12(context).merge(
                                                                        {.color = newDesignSystemColor(context).textColor})}}}}};
}

// ---- creation -------------------------------------------------------------------------------

void XtraFormScreenState::initState() {
  // The order matters: a possible reset comes first so it can't wipe the settings set after it,
  // and newPanel reads the cubit's state, so it has to follow both.
  cubit_ = sl().get<XtraScreenCubit>();
  // The postfix increment compares the old count, so only the first live page resets; a second
  // page joining it leaves the shared values alone.
  if (liveXtraForms()++ == 0) cubit_->reset();
  cubit_->setSettingsData(widget().settings);
  newPanel();
  cubit_->onInit();
}

void XtraFormScreenState::didUpdateWidget(const XtraFormScreen& old) {
  // This hook also runs when the parent merely rebuilds, so the settings are compared first and
  // passed on only if they differ.
  if (!(old.settings == widget().settings)) cubit_->setSettingsData(widget().settings);
}

void XtraFormScreenState::dispose() {
  // The panel's cubit is owned by this page and closed with it, while the form's cubit comes from
  // the locator and is at most reset.
  if (panel_) panel_->close();
  // The prefix decrement tests the new count, so the last page out resets. The count drops even if
  // the cubit is already closed, because it stands on the left of the &&.
  if (--liveXtraForms() == 0 && !cubit_->isClosed()) cubit_->reset();
}

// Replaces the repeat panel's cubit with one seeded from the form cubit's last panel state. The
// raised generation is part of several widget keys, so those widgets are created anew and drop
// what they held: "xtra-start-1" becomes "xtra-start-2". Called outside initState, it needs a
// setState around it for the new panel to reach the tree.
void XtraFormScreenState::newPanel() {
  if (panel_) panel_->close();
  panel_ = std::make_shared<RepeatSettingBottomSheetCubit>(cubit_->state().lastRepeatSheetState);
  ++panelGeneration_;
}

// Runs once the cubit reports success: it empties the form for the next entry, then moves to the
// saved activity. The saved item arrives as an argument taken from the emitted state, so clearing
// the cubit does not lose it.
void XtraFormScreenState::afterSave(BuildContext& context, const std::optional<ScheduleItem>& saved) {
  showCustomToast(context, "Saved");
  // Clearing must come before newPanel, which would otherwise seed the new panel from the activity
  // just saved. The settings are set again afterwards so the cleared form starts from this
  // widget's settings.
  cubit_->onClearState();
  cubit_->setSettingsData(widget().settings);
  setState([&] { newPanel(); });
  std::optional<std::string> origin;
  if (sl().isRegistered<CreateFlowOriginNotifier>()) {
    auto notifier = sl().get<CreateFlowOriginNotifier>();
    origin = notifier->value();
    // The origin is used up here: once read it is set to null, so a later save does not return to
    // an old starting page.
    notifier->setValue(std::nullopt);
  }
  if (widget().closeOnSave) {
    // Pops the root navigator before any routing, so the form's own layer is gone when the new
    // page is shown. Without a current root context the pop is skipped and the routing still runs.
    if (BuildContext* root = navigatorKey().currentContext()) Navigator::pop(*root);
  }
  GoRouter* router = GoRouter::maybeOf(context);
  if (!router) return;  // shown outside the app's router (a preview): nowhere to go
  if (origin && !origin->empty()) {
    // Builds a back stack: go puts the origin at the bottom, then the list and, if there is a
    // saved item, its details are pushed on top. Going back from the details thus leads to the
    // list and then to the origin. The push results are not waited for.
    router->go(*origin);
    auto list = router->push(kXtraScreen);
    if (saved) auto details = router->push(kXtraDetails, RouteArguments<ScheduleItem>{.data = *saved});
  } else if (saved) {
    // With no origin the details page is opened directly; go replaces the current location, so the
    // form is not left beneath it.
    router->go(kXtraDetails, RouteArguments<ScheduleItem>{.data = *saved});
  } else {
    router->go(kXtraScreen);
  }
}

// Wraps the form in two listeners. The outer one carries panel changes to the form's cubit and is
// keyed by the generation, so after a save it subscribes to the new panel. The inner one reacts to
// status changes and rebuilds the form from each state it is given.
Widget XtraFormScreenState::build(BuildContext&) {
  auto self = weakHandle(this);
  auto form = cubit_;
  return BlocListener<RepeatSettingBottomSheetCubit>{
      .key = ValueKey(panelGeneration_),
      .bloc = panel_,
      .listener = [form](BuildContext&, const RepeatSettingBottomSheetState& p) {
        // The panel can still emit after the form's cubit was closed, and a closed cubit must not
        // be asked to emit.
        if (!form->isClosed()) form->onRepeatingSettingsSaved(p);
      },
      .child = BlocConsumer<XtraScreenCubit>{
          .bloc = form,
          .listenWhen = [](const XtraScreenState& a, const XtraScreenState& b) { return a.stateEnum != b.stateEnum; },
          .listener = [self](BuildContext& ctx, const XtraScreenState& s) {
            using Kind = CreateXtraStateEnum;
            // Reached only when stateEnum changes, so typing in a field does not repeat a toast.
            // Two failures in a row show a second toast only if another status came between them.
            switch (s.stateEnum) {
              case Kind::uploadingInProgress: showCustomToast(ctx, "Image uploading.."); break;
              case Kind::uploadSuccess: showCustomToast(ctx, "Image Uploaded.."); break;
              case Kind::uploadFailed:
              case Kind::failed:
                // A failure without a message stays silent rather than showing an empty toast.
                if (!s.errorMessage.empty()) showCustomToast(ctx, s.errorMessage);
                break;
              case Kind::success:
                // afterSave calls setState, which needs a mounted state, so a page that was
                // removed while saving does nothing here.
                if (auto state = self.lock(); state && state->mounted()) state->afterSave(ctx, s.savedItem);
                break;
              default: break;
            }
          },
          .builder = [self](BuildContext& ctx, const XtraScreenState& s) -> Widget {
            // If the state object has gone by the time the builder runs, an empty widget takes the
            // form's place.
            auto state = self.lock();
            return state ? state->form(ctx, s) : Widget{};
          }}};
}

// Lays out the creation form from one state snapshot. The choice under occurs decides the middle
// part: one-off shows a date and two times, repeating shows two times and the repeat panel, and
// with neither chosen that part is missing.
Widget XtraFormScreenState::form(BuildContext& context, const XtraScreenState& s) {
  const ScreenUnits units = ScreenUnits::of(context);
  std::shared_ptr<XtraScreenCubit> form = cubit_;
  // Callbacks capture this weak pointer, so widgets do not keep the cubit alive, and a late
  // callback finds nothing to lock and does nothing.
  std::weak_ptr<XtraScreenCubit> weak = form;
  auto self = weakHandle(this);
  BuildContext* screen = &context;
  // Added to the keys of the pickers and the photo field. After a save the number changes, so
  // these fields are created again instead of keeping the previous entry's value or error.
  const std::string g = std::to_string(panelGeneration_);
  const bool once = s.selectedOccurs.value == GeneralOccurrenceListEnum::once;
  const bool repeating = s.selectedOccurs.value == GeneralOccurrenceListEnum::repeating;
  // Copied for the end time validators, which outlive this call. A new start time emits a new
  // state, and the rebuilt form gives the validators the new copy.
  const auto start = s.startTime;

  std::vector<Widget> children;
  children.push_back(typeChips(s.selectedEventType, [weak](const XtraTypeModel& t) {
    if (auto f = weak.lock()) f->onEventTypeChangeListener(t);
  }));
  children.push_back(nameField(&form->nameController, &nameFocus_));
  children.push_back(XtraColourInfoBanner{});
  children.push_back(detailsField(&form->detailsController, &detailsFocus_));
  children.push_back(OccursAndTimesViewV3{
      .selectedOption = s.selectedOccurs,
      .onChanged = [weak](const GeneralOccurrenceModel& o) {
        if (auto f = weak.lock()) f->onOccurChangeListener(o);
      },
      .validator = [weak](const std::optional<GeneralOccurrenceModel>&) -> std::string {
        // The value handed in is ignored; the cubit is asked whether a choice is still open. A
        // cubit that is gone counts as valid.
        auto f = weak.lock();
        return f && f->isOccurNotSelected() ? "Please select occurs" : "";
      }});
  if (repeating) {
    children.push_back(Row{
        .crossAxisAlignment = CrossAxisAlignment::start,
        .spacing = 12,
        .children = {Expanded{.child = xtraSection(context, "START TIME",
                                               timeField("xtra-start-" + g, "Select time", s.startTime,
                                                         [weak](const DateTime& t) {
                                                           if (auto f = weak.lock()) f->onStartTimeChangeListener(t);
                                                         },
                                                         s.timeFormat,
                                                         [](const PickerValue& v) {
                                                           // A picker value is tested for presence only;
                                                           // whether the two times fit together is left to the
                                                           // end field.
                                                           return v ? std::string() : std::string("Start time is required");
                                                         }))},
                     Expanded{.child = xtraSection(context, "END TIME",
                                               timeField("xtra-end-" + g, "Select time", s.endTime,
                                                         [weak](const DateTime& t) {
                                                           if (auto f = weak.lock()) f->onEndTimeChangeListener(t);
                                                         },
                                                         s.timeFormat,
                                                         [start](const PickerValue& v) {
                                                           // The end time is checked against the start of the
                                                           // same build. The two texts are for a missing end
                                                           // and for an end that does not follow the start, and
                                                           // an empty result lets the field pass.
                                                           return orEmpty(TimeValidationUtil::validate(
                                                               start, v, std::string("End time is required"),
                                                               std::string("End time must be after start time.")));
                                                         }))}}});
    // Edits here go to panel_ and not straight to the form's cubit; the outer listener in build
    // copies them over. Both must therefore use the same panel, which the shared generation key
    // keeps in step.
    children.push_back(RepeatSettingContent{.key = ValueKey(panelGeneration_),
                                            .cubit = panel_,
                                            .timeFormat = s.timeFormat,
                                            .firstDayOfWeek = s.settingsData.firstDay.value});
  }
  if (once) {
    // The one-off fields have key names of their own, so switching between one-off and repeating
    // does not hand a picker's state to the other layout. The times themselves live in the cubit
    // and feed both layouts.
    children.push_back(xtraSection(
        context, "WHEN",
        Column{.mainAxisSize = MainAxisSize::min,
               .crossAxisAlignment = CrossAxisAlignment::stretch,
               .spacing = 12,
               .children = {CustomTimePickerViewV3{.key = ValueKey<std::string>("xtra-date-" + g),
                                                   .placeholder = "Date",
                                                   .value = s.selectedDate,
                                                   .onChanged = [weak](const DateTime& d) {
                                                     if (auto f = weak.lock()) f->onDateChangedListener(d);
                                                   },
                                                   .timeFormatStyle = kXtraDateStyle,
                                                   .viewType = CustomTimePickerViewTypeV3::date,
                                                   .validator = [](const PickerValue& v) {
                                                     return v ? std::string() : std::string(kPleaseSelectDate);
                                                   }},
                            Row{.crossAxisAlignment = CrossAxisAlignment::start,
                                .spacing = 12,
                                .children = {Expanded{.child = xtraSection(
                                                          context, "Start Time",
                                                          timeField("xtra-once-start-" + g, "Add time", s.startTime,
                                                                    [weak](const DateTime& t) {
                                                                      if (auto f = weak.lock()) f->onStartTimeChangeListener(t);
                                                                    },
                                                                    s.timeFormat,
                                                                    [](const PickerValue& v) {
                                                                      return v ? std::string()
                                                                               : std::string(kPleaseSelectDate);
                                                                    }))},
                                             Expanded{.child = xtraSection(
                                                          context, "End Time",
                                                          timeField("xtra-once-end-" + g, "Add time", s.endTime,
                                                                    [weak](const DateTime& t) {
                                                                      if (auto f = weak.lock()) f->onEndTimeChangeListener(t);
                                                                    },
                                                                    s.timeFormat,
                                                                    [start](const PickerValue& v) {
                                                                      return orEmpty(TimeValidationUtil::validate(
                                                                          start, v, std::string("Please select time"),
                                                                          std::string("End time can't be before start time")));
                                                                    }))}}}}}));
  }
  children.push_back(PhotoPickerViewV4{.key = ValueKey<std::string>("xtra-photo-" + g),
                                       .title = "Photo",
                                       .imagePath = s.selectedPhoto,
                                       .onImagePicked = [weak](const std::string& path) {
                                         // An empty path is dropped here because
                                         // onImagePickListener is given an empty path to remove
                                         // the photo, which is meant to go through the question
                                         // below.
                                         if (auto f = weak.lock(); f && !path.empty()) f->onImagePickListener(path);
                                       },
                                       .onRemove = [weak, screen] {
                                         // Removing the photo is confirmed first. The dialog
                                         // closes through its own context, so the pop hits the
                                         // dialog and not the form, and only then is the photo
                                         // cleared.
                                         showScheduleDeleteDialog(*screen, [weak](BuildContext& dialog) {
                                           Navigator::pop(dialog);
                                           if (auto f = weak.lock()) f->onImagePickListener("");
                                         });
                                       }});
  // An image upload counts as busy too, so the button shows its loading look until the upload
  // status has passed.
  const bool busy = s.stateEnum == CreateXtraStateEnum::submitting || s.stateEnum == CreateXtraStateEnum::uploadingInProgress;
  children.push_back(PrimaryButtonView{.onPressed = [self, weak] {
                                         auto state = self.lock();
                                         auto f = weak.lock();
                                         // The form key goes along with the call, giving the cubit
                                         // access to the mounted form and its validators. Both
                                         // handles must still be alive, otherwise the press is
                                         // ignored.
                                         if (state && f) f->onSubmit(state->formKey_);
                                       },
                                       .text = "Save Activity",
                                       .isLoading = busy});
  // Space below the button: 30 units when the form closes on save, 130 when it stays open as a
  // page.
  children.push_back(SizedBox{.height = units.h(widget().closeOnSave ? 30 : 130)});

  // The bar gets the focus nodes of the two text fields, which therefore have to be the ones
  // handed to those fields above. Validation while editing is off until the first submit attempt,
  // so an untouched form does not open full of errors; after that, fields are checked again as the
  // user changes them.
  return KeyboardDoneBar{.nodes = {&nameFocus_, &detailsFocus_}, .child = SingleChildScrollView{
      .key = ValueKey<std::string>("xtra-form-scroll"),
      .padding = EdgeInsets::symmetric(units.w(16), units.h(10)),
      .child = Form{.key = formKey_,
                    .autovalidateMode = s.hasAttemptedSubmit ? AutovalidateMode::onUserInteraction : AutovalidateMode::disabled,
                    .child = Column{.crossAxisAlignment = CrossAxisAlignment::stretch,
                                    .spacing = units.h(18),
                                    .children = std::move(children)}}}};
}

// ---- editing --------------------------------------------------------------------------------

void UpdateXtraFormScreenState::initState() {
  cubit_ = sl().get<UpdateXtraScreenCubit>();
  // The arguments must be set before onInit, and both must precede the panel, whose starting state
  // is read from the cubit that was just filled.
  cubit_->setArguments(widget().arguments);
  cubit_->onInit();
  panel_ = std::make_shared<RepeatSettingBottomSheetCubit>(cubit_->initialRepeatPanelState());
}

void UpdateXtraFormScreenState::dispose() {
  if (panel_) panel_->close();
  // There is no page count here: each edit page that goes resets the cubit, unless it is closed
  // already.
  if (!cubit_->isClosed()) cubit_->reset();
}

// Same two listeners as in the creation form, but without a generation key, because this page
// keeps one panel for its whole life.
Widget UpdateXtraFormScreenState::build(BuildContext&) {
  auto self = weakHandle(this);
  std::weak_ptr<UpdateXtraScreenCubit> weak = cubit_;
  // Copied so the status listener can leave the page without reaching back into the state object.
  const std::string returnPath = widget().arguments.returnPath;
  return BlocListener<RepeatSettingBottomSheetCubit>{
      .bloc = panel_,
      .listener = [weak](BuildContext&, const RepeatSettingBottomSheetState& p) {
        // The cubit is held weakly here, so it may be gone as well as closed; both are checked
        // before the panel's values are passed on.
        if (auto f = weak.lock(); f && !f->isClosed()) f->onRepeatingSettingsSaved(p);
      },
      .child = BlocConsumer<UpdateXtraScreenCubit>{
          .bloc = cubit_,
          .listenWhen = [](const UpdateXtraScreenState& a, const UpdateXtraScreenState& b) { return a.stateEnum != b.stateEnum; },
          .listener = [returnPath](BuildContext& ctx, const UpdateXtraScreenState& s) {
            using Kind = UpdateXtraStateEnum;
            // Success and deletion show a toast and leave the page. The two failures only show a
            // toast, so the user stays on the form with the values entered and can try again.
            // Other statuses, such as a finished upload, pass without a toast.
            switch (s.stateEnum) {
              case Kind::uploadingInProgress: showCustomToast(ctx, "Image uploading.."); break;
              case Kind::success:
                showCustomToast(ctx, "Successfully updated");
                leaveXtraForm(ctx, returnPath);
                break;
              case Kind::failed: showCustomToast(ctx, "Failed"); break;
              case Kind::deleteFailed: showCustomToast(ctx, "Delete Failed"); break;
              case Kind::deleted:
                showCustomToast(ctx, "Schedule removed");
                leaveXtraForm(ctx, returnPath);
                break;
              default: break;
            }
          },
          .builder = [self](BuildContext& ctx, const UpdateXtraScreenState& s) -> Widget {
            auto state = self.lock();
            return state ? state->form(ctx, s) : Widget{};
          }}};
}

// Lays out the edit form from one state snapshot. Keys carry no generation number, since the form
// is not emptied for a second entry.
Widget UpdateXtraFormScreenState::form(BuildContext& context, const UpdateXtraScreenState& s) {
  std::shared_ptr<UpdateXtraScreenCubit> form = cubit_;
  std::weak_ptr<UpdateXtraScreenCubit> weak = form;
  auto self = weakHandle(this);
  BuildContext* screen = &context;
  const bool once = s.selectedOccurs.value == GeneralOccurrenceListEnum::once;
  const auto start = s.startTime;
  // One pair of time handlers serves both the one-off and the repeating row, as only one of the
  // rows is built at a time.
  auto onStart = [weak](const DateTime& t) {
    if (auto f = weak.lock()) f->onStartTimeChangeListener(t);
  };
  auto onEnd = [weak](const DateTime& t) {
    if (auto f = weak.lock()) f->onEndTimeChangeListener(t);
  };

  std::vector<Widget> children;
  children.push_back(typeChips(std::optional<XtraTypeModel>(s.selectedEventType), [weak](const XtraTypeModel& t) {
    if (auto f = weak.lock()) f->onEventTypeChangeListener(t);
  }));
  // No focus nodes are passed to the text fields, because this form has no keyboard bar around it.
  children.push_back(nameField(&form->nameController));
  children.push_back(XtraColourInfoBanner{});
  children.push_back(detailsField(&form->detailsController));
  // An activity cannot turn from one-off into repeating or back here: the selector only shows.
  children.push_back(OccursAndTimesViewV3{.selectedOption = s.selectedOccurs});
  // Here the choice has two outcomes: whatever is not a one-off gets the repeating row, where the
  // creation form tests for repeating by itself.
  if (once) {
    children.push_back(xtraSection(
        context, "WHEN",
        Column{.mainAxisSize = MainAxisSize::min,
               .crossAxisAlignment = CrossAxisAlignment::stretch,
               .spacing = 12,
               .children = {CustomTimePickerViewV3{.key = ValueKey<std::string>("xtra-date"),
                                                   .placeholder = "Date",
                                                   .value = s.selectedDate,
                                                   .onChanged = [weak](const DateTime& d) {
                                                     if (auto f = weak.lock()) f->onDateChangedListener(d);
                                                   },
                                                   .timeFormatStyle = kXtraDateStyle,
                                                   .viewType = CustomTimePickerViewTypeV3::date,
                                                   .validator = [](const PickerValue& v) {
                                                     return v ? std::string() : std::string(kPleaseSelectDate);
                                                   }},
                            Row{.crossAxisAlignment = CrossAxisAlignment::start,
                                .spacing = 12,
                                .children = {Expanded{.child = xtraSection(context, "Start Time",
                                                                       timeField("xtra-once-start", "Add time", s.startTime,
                                                                                 onStart, s.timeFormat))},
                                             Expanded{.child = xtraSection(
                                                          context, "End Time",
                                                          timeField("xtra-once-end", "Add time", s.endTime, onEnd, s.timeFormat,
                                                                    [start](const PickerValue& v) {
                                                                      // Uses the start copied at the top of this build, so
                                                                      // the pair is compared as the user sees it.
                                                                      return orEmpty(TimeValidationUtil::validate(
                                                                          start, v, std::string("Please select time"),
                                                                          std::string("End time can't be before start time")));
                                                                    }))}}}}}));
  } else {
    children.push_back(Row{
        .crossAxisAlignment = CrossAxisAlignment::start,
        .spacing = 12,
        .children = {Expanded{.child = xtraSection(context, "START TIME",
                                               timeField("xtra-start", "Add time", s.startTime, onStart, s.timeFormat))},
                     Expanded{.child = xtraSection(context, "END TIME",
                                               timeField("xtra-end", "Add time", s.endTime, onEnd, s.timeFormat,
                                                         [start](const PickerValue& v) {
                                                           return orEmpty(TimeValidationUtil::validate(
                                                               start, v, std::string("End time is required"),
                                                               std::string("End time must be after start time.")));
                                                         }))}}});
    // The repeat rule belongs to the whole series, so it is left out when a single occurrence is
    // edited; the times above can still be changed.
    if (!s.onlyThisOccurrence)
      children.push_back(RepeatSettingContent{.cubit = panel_, .timeFormat = s.timeFormat});
  }
  children.push_back(PhotoPickerViewV4{.title = "Photo",
                                       .imagePath = s.selectedPhoto,
                                       .onImagePicked = [weak](const std::string& path) {
                                         // As in the creation form, an empty path would mean
                                         // removal, so an empty pick is ignored and the photo
                                         // stays.
                                         if (auto f = weak.lock(); f && !path.empty()) f->onImagePickListener(path);
                                       },
                                       .onRemove = [weak, screen] {
                                         showScheduleDeleteDialog(*screen, [weak](BuildContext& dialog) {
                                           // The dialog is closed before the cubit is called, so
                                           // the state change that follows redraws the form with
                                           // no dialog above it.
                                           Navigator::pop(dialog);
                                           if (auto f = weak.lock()) f->onImagePickListener("");
                                         });
                                       }});
  // Covers saving and uploading; a running delete is shown by the text of the Delete button
  // instead.
  const bool saving = s.stateEnum == UpdateXtraStateEnum::submitting || s.stateEnum == UpdateXtraStateEnum::uploadingInProgress;
  children.push_back(SaveAndCancelRowButtons{.saveText = "Update Activity",
                                             .isLoading = saving,
                                             .onSave = [self, weak] {
                                               auto st = self.lock();
                                               auto f = weak.lock();
                                               // The cubit receives the key of the form built
                                               // below, so the key passed here and the one given to
                                               // Form must stay the same.
                                               if (st && f) f->onSubmit(st->formKey_);
                                             }});
  // The semantics label stays "Delete" while the visible text turns into "Deleting...", so a
  // lookup by label works in both states.
  children.push_back(Row{
      .mainAxisAlignment = MainAxisAlignment::center,
      .children = {Semantics{
          .label = "Delete",
          .child = CustomInkWell{
              .onTap = [weak, screen] {
                // Nothing is deleted until the dialog is confirmed. The call returns nothing here:
                // the outcome comes back as a status, and the listener in build then leaves the
                // page or shows the failure.
                showScheduleDeleteDialog(*screen, [weak](BuildContext& dialog) {
                  Navigator::pop(dialog);
                  if (auto f = weak.lock()) f->onDeleteSchedule();
                });
              },
              .padding = EdgeInsets::symmetric(16, 8),
              .child = Text{.data = s.stateEnum == UpdateXtraStateEnum::deleteInProgress ? "Deleting..." : "Delete",
                            .style = poppinsSemiBold14(context).merge({.color = kDangerColor})}}}}});
  // This page draws its own background and title bar. Expanded gives the scroll view the height
  // left below the bar; inside a column it would otherwise have no bound to scroll within.
  return Container{
      .color = newDesignSystemColor(context).backgroundColor,
      .child = Column{.crossAxisAlignment = CrossAxisAlignment::stretch,
                      .children = {SimpleAppBarView{.title = "Update Activity"},
                                   Expanded{.child = SingleChildScrollView{
                                                .key = ValueKey<std::string>("xtra-edit-scroll"),
                                                .padding = EdgeInsets{20, 8, 20, 40},
                                                .child = Form{.key = formKey_,
                                                              .child = Column{.mainAxisSize = MainAxisSize::min,
                                                                              .crossAxisAlignment = CrossAxisAlignment::stretch,
                                                                              .spacing = 20,
                                                                              .children = std::move(children)}}}}}}};
}

}  // namespace plannora
