/*
 * Shows a form for a new exam on top of an ExamsScreenCubit that comes from the service locator
 * and may be shared by two pages. The cubit holds the choices and the text controllers; the state
 * object adds the form key and a generation number for the pickers. Values go down from the
 * cubit's state into the widgets, and the widgets' callbacks send edits back to the cubit. Saving
 * hands the form key to the cubit, and the change of stateEnum that follows brings the listener to
 * afterSave or to an error toast. A counter of live pages decides when the shared cubit is reset.
 */
#include "lib/features/editors/screens/exams_form_screen.h"

#include "lib/design/buttons/save_and_cancel_row_buttons.h"
#include "lib/design/buttons/schedule_delete_dialog.h"
#include "lib/design/fields/custom_text_field_view_v3.h"
#include "lib/design/font_utils_ex.h"
#include "lib/design/screen_units.h"
#include "lib/design/theme_ex.h"
#include "lib/design/widgets/choice_chips/choice_chip_view.h"
#include "lib/design/widgets/pickers/custom_time_picker_view.h"
#include "lib/features/editors/widgets/quantity_stepper.h"
#include "lib/features/editors/widgets/subject_picker_sheet.h"
#include "lib/managers/analytics_events.h"
#include "lib/model/records/route_arguments.h"
#include "lib/model/rules/validation_utils.h"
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

constexpr const char* kExamScreen = "/activities-screen/exam-screen";
constexpr const char* kExamDetails = "/activities-screen/exam-screen/subject-details-screen";
constexpr const char* kExamDateStyle = "E, d MMM y";

// Form pages alive at once: while the hub's pages slide, two can share the scope's one cubit.
int& liveExamForms() {
  // One counter serves all pages of this form. initState raises it and dispose lowers it, so it
  // returns to zero only while the two stay paired.
  static int count = 0;
  return count;
}

// Puts the title first and moves the body widgets in after it. The body is a list because a
// section may hold several widgets: WHERE passes its mode chips and two text fields. The column
// stretches them to the full width with a gap of 8 between them.
Widget examSection(BuildContext& context, const std::string& title, std::vector<Widget> body) {
  std::vector<Widget> children{
      Text{.data = title, .style = poppinsSemiBold12(context).merge({.color = newDesignSystemColor(context).secondaryTextColor})}};
  for (auto& w : body) children.push_back(std::move(w));
  return Column{.mainAxisSize = MainAxisSize::min,
                .crossAxisAlignment = CrossAxisAlignment::stretch,
                .spacing = 8,
                .children = std::move(children)};
}

}  // namespace

// Fills the cubit before the first build. The possible reset comes first, then settings and
// subjects, so that onInit runs with both in place.
void ExamsFormScreenState::initState() {
  cubit_ = sl().get<ExamsScreenCubit>();
  // The post-increment compares the count from before this page. The first page sees 0 and resets
  // the cubit; a second one that mounts during a slide sees 1 and leaves the shared input alone.
  if (liveExamForms()++ == 0) cubit_->reset();
  cubit_->setSettingsData(widget().settings);
  cubit_->setSubjectsList(widget().subjects);
  cubit_->onInit();
}

// Passes on only what differs from the old widget, so a parent that rebuilds with equal values
// does not touch the cubit or the user's input.
void ExamsFormScreenState::didUpdateWidget(const ExamsFormScreen& old) {
  if (!(old.settings == widget().settings)) cubit_->setSettingsData(widget().settings);
  if (old.subjects != widget().subjects) cubit_->setSubjectsList(widget().subjects);
}

void ExamsFormScreenState::dispose() {
  // The decrement stands left of the && so that it runs for each page that goes. With two pages
  // alive the first leaves 1 and keeps the cubit as it is for the other; the second reaches 0 and
  // resets it, unless the cubit was closed before.
  if (--liveExamForms() == 0 && !cubit_->isClosed()) cubit_->reset();
}

// Called by the listener in build when stateEnum turns to success. A missing saved item is
// allowed: the analytics event is then skipped and the exam list is opened in place of the
// details.
void ExamsFormScreenState::afterSave(BuildContext& context, const std::optional<ScheduleItem>& saved) {
  if (saved) {
    // Takes its values from the saved item and not from the form, which is cleared a few steps
    // below.
    const AnalyticsModel added = AnalyticsEvents::examAdded(saved->metaData.name, saved->subject.name, saved->startTime);
    onAnalytics(context, added.name, added.properties);
  }
  showCustomToast(context, "Saved");
  // Clearing comes before settings and subjects are put back. In the other order the clear could
  // take away what the next exam needs.
  cubit_->onClearState();
  cubit_->setSettingsData(widget().settings);
  cubit_->setSubjectsList(widget().subjects);
  // The generation is part of the keys of the date picker, the time picker and the duration
  // stepper. When "exam-date-0" becomes "exam-date-1", the framework builds a new picker instead
  // of updating the old one, so the value picked for the last exam does not stay on screen.
  setState([&] { ++generation_; });
  std::optional<std::string> origin;
  // The notifier need not be registered. Its value is read before it is set to nullopt, so the
  // origin serves this one save and a later save does not lead back to an old page.
  if (sl().isRegistered<CreateFlowOriginNotifier>()) {
    auto notifier = sl().get<CreateFlowOriginNotifier>();
    origin = notifier->value();
    notifier->setValue(std::nullopt);
  }
  if (GoRouter* router = GoRouter::maybeOf(context)) {
    // An empty origin counts as none. With a real one, go makes it the current location and the
    // pushes stack the exam list and then the details on it, so going back passes the list before
    // it reaches the origin.
    if (origin && !origin->empty()) {
      router->go(*origin);
      auto list = router->push(kExamScreen);
      if (saved) auto details = router->push(kExamDetails, RouteArguments<ScheduleItem>{.data = *saved});
    } else if (saved) {
      router->go(kExamDetails, RouteArguments<ScheduleItem>{.data = *saved});
    } else {
      router->go(kExamScreen);
    }
  }
  // The routing above may already have taken this page down, hence the mounted check. The sheet is
  // popped through the root navigator's context, which does not depend on this form's place in the
  // tree.
  if (widget().closeOnSave && mounted()) {
    if (BuildContext* root = navigatorKey().currentContext()) Navigator::pop(*root);
  }
}

Widget ExamsFormScreenState::build(BuildContext&) {
  // The closures below get a weak handle, so they do not rely on this state object being alive. If
  // it is gone, the listener does nothing and the builder returns an empty widget.
  auto self = weakHandle(this);
  // The listener runs only when stateEnum changes, so typing or picking a subject does not repeat
  // a toast. A second failure is announced only if another value, such as inProgress, came between
  // the two.
  return BlocConsumer<ExamsScreenCubit>{
      .bloc = cubit_,
      .listenWhen = [](const ExamsScreenState& a, const ExamsScreenState& b) { return a.stateEnum != b.stateEnum; },
      .listener = [self](BuildContext& ctx, const ExamsScreenState& s) {
        auto state = self.lock();
        if (!state || !state->mounted()) return;
        if (s.stateEnum == ExamsScreenStateEnum::success) state->afterSave(ctx, s.savedItem);
        // A failure without a message shows nothing. The fields are not touched here, so the user
        // can correct them and save again.
        if (s.stateEnum == ExamsScreenStateEnum::failed && !s.message.empty()) showCustomToast(ctx, s.message);
      },
      .builder = [self](BuildContext& ctx, const ExamsScreenState& s) -> Widget {
        auto state = self.lock();
        return state ? state->form(ctx, s) : Widget{};
      }};
}

// Builds the page from one cubit state. Choices are read from s, while the text fields are bound
// to controllers in form->fields, so typed text lives in the cubit and not in the widgets that
// each rebuild replaces.
Widget ExamsFormScreenState::form(BuildContext& context, const ExamsScreenState& s) {
  const ScreenUnits units = ScreenUnits::of(context);
  std::shared_ptr<ExamsScreenCubit> form = cubit_;
  // For the field callbacks: they lock this pointer on each call and do nothing once the cubit is
  // gone, so the widgets do not keep it alive.
  std::weak_ptr<ExamsScreenCubit> weak = form;
  auto self = weakHandle(this);
  const bool closeOnSave = widget().closeOnSave;
  BuildContext* screen = &context;
  const std::string gen = std::to_string(generation_);

  std::vector<Widget> where{ChoiceChipViewV2<ModeTypeModel>{
      .options = modeTypeList(),
      .selectedOption = s.selectedModeType,
      .onChanged = [weak](const ModeTypeModel& m) {
        if (auto f = weak.lock()) f->onModeTypeChangeListener(m);
      }}};
  // The mode swaps the fields themselves: link and platform when online, room and seat otherwise.
  // The four controllers belong to the cubit, so taking a field out of the tree does not by itself
  // drop its text.
  if (form->isOnlineModeSelect()) {
    where.push_back(CustomTextFieldViewV3{.hintText = "Meeting link",
                                          .controller = &form->fields.meetingLink,
                                          .validator = [](const std::string& link) -> std::string {
                                            // The link is optional: an empty one passes, and only
                                            // a filled one is checked as a URL.
                                            if (link.empty() || URLValidationUtil::validate(link)) return "";
                                            return kPleaseEnterValidUrl;
                                          },
                                          .keyboardType = TextInputType::url});
    where.push_back(CustomTextFieldViewV3{.hintText = "Platform (e.g. Zoom)", .controller = &form->fields.platformName});
  } else {
    where.push_back(CustomTextFieldViewV3{.hintText = "Room", .controller = &form->fields.room});
    where.push_back(CustomTextFieldViewV3{.hintText = "Seat #", .controller = &form->fields.seat});
  }
  // The sections in their order on screen. The name field has a fixed key, unlike the pickers,
  // because its text sits in a controller and needs no new widget after a save.
  std::vector<Widget> children{
      examSection(context, "EXAM NAME",
              {CustomTextFieldViewV3{.key = ValueKey<std::string>("exam-name"),
                                     .hintText = "Exam Name",
                                     .controller = &form->fields.module,
                                     .textCapitalization = TextCapitalization::words}}),
      examSection(context, "SUBJECT",
              {ChoiceChipViewV3<CustomSubjectModel>{
                  .options = s.allSubjects,
                  .selectedOption = s.selectedSubject == CustomSubjectModel::empty ? std::nullopt
                                                                                   : std::optional<CustomSubjectModel>(s.selectedSubject),
                  .onChanged = [weak](const CustomSubjectModel& c) {
                    if (auto f = weak.lock()) f->onSubjectChangeListener(c);
                  },
                  .viewType = ChoiceChipViewTypeV3::bottomSheet,
                  .validator = [](const std::optional<CustomSubjectModel>& c) -> std::string {
                    // CustomSubjectModel::empty is the state's mark for "nothing chosen". The chip
                    // view gets nullopt in its place, and the validator refuses both forms.
                    return c && !(*c == CustomSubjectModel::empty) ? "" : "Please select subject";
                  },
                  .onAddNew = [this, form] { launch("exam form: add subject", openSubjectSheetInto(this->context(), form, std::nullopt)); },
                  .onEdit =
                      [this, form] {
                        // Reads the selected subject from the cubit at the moment of the tap, not
                        // from the state this build was given. Adding a subject uses the same
                        // sheet with nullopt.
                        launch("exam form: edit subject",
                               openSubjectSheetInto(this->context(), form, subjectToEdit(form->state().selectedSubject)));
                      },
                  .hint = "Select subject",
                  .optionColour = [](const CustomSubjectModel& c) { return c.color; },
                  .optionKey = [](const CustomSubjectModel& c) { return c.id; }}}),
      examSection(context, "TYPE",
              {ChoiceChipViewV2<ExamTypeModel>{
                  .options = examTypeList(),
                  .selectedOption = s.selectedExamType,
                  .onChanged = [weak](const ExamTypeModel& t) {
                    if (auto f = weak.lock()) f->onExamTypeChangeListener(t);
                  }}}),
      examSection(context, "WHEN",
              {Row{.crossAxisAlignment = CrossAxisAlignment::start,
                   .spacing = 12,
                   .children = {Expanded{.child = CustomTimePickerViewV3{
                                             .key = ValueKey<std::string>("exam-date-" + gen),
                                             .label = "Date",
                                             .placeholder = "Select date",
                                             .value = s.selectedDate,
                                             .onChanged = [weak](const DateTime& d) {
                                               if (auto f = weak.lock()) f->onDateChangeListener(d);
                                             },
                                             .timeFormatStyle = kExamDateStyle,
                                             .viewType = CustomTimePickerViewTypeV3::date,
                                             .validator = [](const PickerValue& v) {
                                               // Date and time are both required: a picker without
                                               // a value returns its message and the form does not
                                               // validate.
                                               return v ? std::string() : std::string("Please select date");
                                             }}},
                                Expanded{.child = CustomTimePickerViewV3{
                                             .key = ValueKey<std::string>("exam-time-" + gen),
                                             .label = "Time",
                                             .placeholder = "Select time",
                                             .value = s.endTime,
                                             .onChanged = [weak](const DateTime& t) {
                                               // The picker labelled "Time" fills the state's
                                               // endTime, and its validator speaks of an end time
                                               // too. The exam's length is kept apart from it, in
                                               // examDuration.
                                               if (auto f = weak.lock()) f->onEndTimeChangeListener(t);
                                             },
                                             .timeFormat = s.timeFormat,
                                             .viewType = CustomTimePickerViewTypeV3::time,
                                             .validator = [](const PickerValue& v) {
                                               return v ? std::string() : std::string(kPleaseSelectEndTime);
                                             }}}}}}),
      examSection(context, "DURATION",
              {QuantityStepper{.key = ValueKey<std::string>("exam-duration-" + gen),
                               .value = s.examDuration,
                               .step = kExamDurationStep,
                               .lower = kExamDurationMin,
                               .upper = kExamDurationMax,
                               .onChanged = [weak](int minutes) {
                                 // The new length goes to the cubit and comes back as
                                 // s.examDuration on the next build, so the cubit's value is the
                                 // one shown.
                                 if (auto f = weak.lock()) f->onExamDurationChange(minutes);
                               }}}),
      examSection(context, "WHERE", std::move(where)),
      examSection(context, "NOTES",
              {CustomTextFieldViewV3{.hintText = "Add notes...",
                                     .controller = &form->fields.note,
                                     .maxLines = 10,
                                     .minLines = 3,
                                     .keyboardType = TextInputType::multiline,
                                     .textInputAction = TextInputAction::newline}}),
      SaveAndCancelRowButtons{.saveText = "Save Exam",
                              .isLoading = s.stateEnum == ExamsScreenStateEnum::inProgress,
                              .onSave = [self, weak] {
                                // Both must still be there: the state object owns the form key,
                                // and the cubit does the submitting with it.
                                auto state = self.lock();
                                auto f = weak.lock();
                                if (state && f) f->onSubmit(state->formKey_);
                              },
                              .onCancel = [screen, closeOnSave] {
                                showScheduleDeleteDialog(*screen, [closeOnSave](BuildContext& dialog) {
                                  // The dialog is closed first, so that the pop or the route
                                  // change after it acts on the page below.
                                  Navigator::pop(dialog);
                                  // closeOnSave steers cancelling too: it pops the page on the
                                  // root navigator, and without it the router goes to the home
                                  // screen. The input is not cleared here; that happens in dispose
                                  // when the last page goes.
                                  if (closeOnSave) {
                                    if (BuildContext* root = navigatorKey().currentContext()) Navigator::pop(*root);
                                  } else if (BuildContext* root = navigatorKey().currentContext()) {
                                    if (GoRouter* router = GoRouter::maybeOf(*root)) router->go("/home-screen");
                                  }
                                });
                              }},
      // On the new-entry page the room for the floating tab bar comes from the tab host.
      SizedBox{.height = units.h(30)}};
  // Errors stay hidden until the first attempt to submit; after that each field is checked again
  // as the user edits it. The scroll view's key leaves out the generation, so a save does not
  // replace it.
  return SingleChildScrollView{
      .key = ValueKey<std::string>("exam-form-scroll"),
      .padding = EdgeInsets::symmetric(units.w(16), units.h(10)),
      .child = Form{.key = formKey_,
                    .autovalidateMode = s.hasAttemptedSubmit ? AutovalidateMode::onUserInteraction : AutovalidateMode::disabled,
                    .child = Column{.crossAxisAlignment = CrossAxisAlignment::stretch,
                                    .spacing = units.h(18),
                                    .children = std::move(children)}}};
}

}  // namespace plannora
