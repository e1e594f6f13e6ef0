/*
 * Builds the scrolling page that the create forms share and runs the short dialogs around it. A
 * page hands its fields and callbacks to the frame, and the frame hands taps back through those
 * callbacks. The dialog and picker functions hand their answer to the caller, which decides what
 * to change, so no form state is kept here. An empty optional from a picker means "leave things as
 * they are".
 */
#include "lib/features/parent/create/screens/create_form_page.h"

#include "lib/design/font_utils_ex.h"
#include "lib/design/parent_portal_colors.h"
#include "lib/design/widgets/pickers/safe_picker_utils.h"
#include "lib/features/parent/create/widgets/child_selector_view.h"
#include "lib/features/parent/create/widgets/create_form_widgets.h"
#include "lib/ui_common/dialog_text_button.h"
#include "lib/ui_common/mounted_context.h"
#include "platform/ui/dialog.h"
#include "platform/ui/flex.h"
#include "platform/ui/layout_boxes.h"
#include "platform/ui/navigator.h"
#include "platform/ui/safe_area.h"
#include "platform/ui/scaffold.h"
#include "platform/ui/scroll_views.h"
#include "platform/ui/text.h"

namespace plannora {

using namespace ui;

// The pills, title, banner and fields scroll together, while the footer sits outside the Expanded
// scroll view and so stays in view on a long form. The subjects gate wraps the fields alone, which
// leaves the pills, the student banner and Cancel outside it during a load.
Widget createFormFrame(BuildContext& context, CreateFormFrameParts parts) {
  const ParentPortalColors& c = parentPortalColors(context);
  BuildContext* page = &context;
  // Moving the fields out empties that one member of parts; the name, flags and callbacks read
  // further down are untouched.
  Widget fields = Column{.crossAxisAlignment = CrossAxisAlignment::stretch, .spacing = 18, .children = std::move(parts.fields)};
  return Scaffold{
      .body = SafeArea{.child = Column{
                           .crossAxisAlignment = CrossAxisAlignment::stretch,
                           .children = {Expanded{.child = SingleChildScrollView{
                                                     .padding = {20, 12, 20, 28},
                                                     .child = Column{.crossAxisAlignment = CrossAxisAlignment::stretch,
                                                                     .spacing = 16,
                                                                     .children = {CreateTypeSelector{.current = parts.type,
                                                                                                     .onSelect = parts.onSwitchType},
                                                                                  CreateFormHeader{.title = std::string(createFormTitle(parts.type))},
                                                                                  ChildCalendarBanner{.studentName = parts.studentName,
                                                                                                      .grade = parts.grade,
                                                                                                      .onChange = parts.onChangeStudent},
                                                                                  SubjectsLoadingGate{.isLoading = parts.isSubjectsLoading,
                                                                                                      .child = std::move(fields)}}}}},
                                        CreateFormFooter{.onCancel = [page] { GoRouter::of(*page).pop(); },
                                                         .onSave = parts.onSave,
                                                         .isSaving = parts.isSaving}}}},
      .backgroundColor = c.background};
}

// A tap on the current form's own pill must do nothing, because replacing the page with itself
// would throw away what was typed. For another type the route is replaced rather than stacked, so
// from list > task a switch gives list > event, and closing the event form returns to the list.
void switchCreateForm(BuildContext& context, CreateEntryType from, CreateEntryType to, CreateFormArgs args) {
  if (from == to) return;
  (void)GoRouter::of(context).pushReplacement(std::string(createRouteOf(to)), std::move(args));
}

Task<std::optional<Children>> pickOtherStudent(BuildContext* page, CreateEntryType type, std::string currentStudentId) {
  // Taken before the wait, so that afterwards it can tell whether the page is still there.
  MountedContext screen(*page);
  auto picking = showChildSelectorBottomSheet(*page, type, currentStudentId);
  std::optional<Children> picked = co_await std::move(picking);
  // The empty test has to come first, since the last test dereferences picked. Choosing the same
  // student counts as no choice: with "kid-1" current, picking "kid-1" gives nullopt and the
  // caller leaves its form alone.
  if (!picked || !screen.get() || picked->childId == currentStudentId) co_return std::nullopt;
  co_return picked;
}

// Kept across waits: the context's tasks end with it (build_context.h).
// NOLINTNEXTLINE(cppcoreguidelines-avoid-reference-coroutine-parameters)
Task<bool> showSubjectsErrorDialog(BuildContext& context, std::string studentName) {
  const ParentPortalColors& c = parentPortalColors(context);
  // "Emma Stone" gives "We couldn't load Emma's subjects."; a name without a first word gives
  // "this student's subjects" instead.
  const std::string first = firstWordOf(studentName);
  const std::string text = "We couldn't load " + (first.empty() ? std::string("this student") : first) +
                           "'s subjects. Check your connection and try again.";
  // The builder captures copies of the text and the colours, so it does not depend on this
  // function's locals when it runs. A tap outside does not dismiss the dialog, which makes the
  // parent choose between the two buttons.
  DialogOptions options{
      .builder = [text, c](BuildContext& dialog) -> Widget {
        // The buttons pop through the dialog's own context, and the popped bool becomes the result
        // awaited below.
        BuildContext* self = &dialog;
        return AlertDialog{.title = Text{.data = "Couldn't load subjects", .style = poppinsSemiBold18(dialog).merge({.color = c.ink})},
                           .content = Text{.data = text, .style = poppinsRegular14(dialog).merge({.color = c.inkSecondary})},
                           .actions = {DialogTextButton{.onPressed = [self] { Navigator::pop(*self, false); }, .text = "Cancel"},
                                       DialogTextButton{.onPressed = [self] { Navigator::pop(*self, true); }, .text = "Retry"}},
                           .backgroundColor = c.surface};
      },
      .barrierDismissible = false,
      .routeSettings = {.name = "subjects-error-dialog"}};
  auto closing = showDialog<bool>(context, std::move(options));
  const std::optional<bool> retry = co_await std::move(closing);
  // A dialog that closes without a result counts as "Cancel".
  co_return retry.value_or(false);
}

namespace CreateFormHelpers {

// A given minTime moves the lower bound alone; the last date is still counted from today. With
// today 1 March and minTime 10 March, the choice starts on 10 March and the end stays where it
// was.
Task<std::optional<DateTime>> pickDate(BuildContext& context, DateTime initial, std::optional<DateTime> minTime) {
  const DateTime today = DateTime::now();
  const DateTime first = minTime.value_or(today);
  return SafePickerUtils::showSafeDatePicker(context, initial, first, SafePickerUtils::defaultLastDate(today));
}

// Kept across waits: the context's tasks end with it (build_context.h).
// NOLINTNEXTLINE(cppcoreguidelines-avoid-reference-coroutine-parameters)
Task<std::optional<TimeOfDay>> pickTime(BuildContext& context, TimeOfDay initial) {
  // The picker works on full dates, so the time is placed on today's date and the date is dropped
  // again afterwards: 15:30 goes in as today at 15:30, and only hour and minute are read back.
  const DateTime start = atTime(DateTime::now(), initial);
  auto picking = SafePickerUtils::showSafeTime12hPicker(context, start);
  const std::optional<DateTime> picked = co_await std::move(picking);
  if (!picked) co_return std::nullopt;
  // Converted first, so that the hour and minute are those of the local clock.
  const DateTime local = picked->toLocal();
  co_return TimeOfDay{local.hour(), local.minute()};
}

}  // namespace CreateFormHelpers

}  // namespace plannora
