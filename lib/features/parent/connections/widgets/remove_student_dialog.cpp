/*
 * Asks a parent to confirm removing a student, runs the removal and reports the outcome as a bool.
 * The opening function shows the dialog and waits for it to be popped; the dialog's state starts
 * the removal as a task and pops with true once the cubit reports success. Progress and the
 * failure message live in the cubit's state, so the button redraws through a BlocBuilder and the
 * dialog keeps no flag of its own.
 */
#include "lib/features/parent/connections/widgets/remove_student_dialog.h"

#include "lib/design/buttons/primary_button_view.h"
#include "lib/design/font_utils_ex.h"
#include "lib/design/parent_portal_colors.h"
#include "lib/ui_common/custom_toast.h"
#include "platform/ui/bloc_provider.h"
#include "platform/ui/container.h"
#include "platform/ui/dialog.h"
#include "platform/ui/flex.h"
#include "platform/ui/icon.h"
#include "platform/ui/ink_well.h"
#include "platform/ui/layout_boxes.h"
#include "platform/ui/navigator.h"
#include "platform/ui/semantics.h"
#include "platform/ui/text.h"
#include "lib/design/icon_points.h"

namespace plannora {

using namespace ui;

namespace {
}

// Launched by this state (cancelled when the dialog goes); the cubit is held by the widget.
Task<void> RemoveStudentDialogState::remove(BuildContext* context) {
  // A copy of the shared pointer in the coroutine's frame, so reading the cubit after the wait
  // does not go through the widget again.
  auto cubit = widget().cubit;
  auto removing = cubit->removeStudent(widget().student.childId);
  const bool removed = co_await std::move(removing);
  if (removed) {
    // The popped true is the value the co_await in showRemoveStudentDialog receives.
    Navigator::of(*context).pop(true);
    co_return;
  }
  // Read after the wait, because a failed removal leaves its message in the cubit's state. An
  // empty message falls back to the general text, and with no pop on this path the dialog stays
  // open for another try.
  const std::string message = cubit->state().removeErrorMessage;
  showCustomToast(*context, message.empty() ? kSomethingWentWrongPleaseTryAgain : message);
}

Widget RemoveStudentDialogState::build(BuildContext& context) {
  const ParentPortalColors& colors = parentPortalColors(context);
  // The button callbacks run after build has returned, so they capture this pointer by value. It
  // is the dialog's own context, not the inner builder's, and serves for both the pop and the
  // toast.
  BuildContext* dialog = &context;
  const std::string name = widget().student.getChildName();
  return Semantics{
      .label = "Remove student",
      .role = SemanticsRole::dialog,
      .child = Center{.child = Container{
          .padding = EdgeInsets::all(24),
          .decoration = BoxDecoration{.color = colors.surface, .borderRadius = BorderRadius::circular(20)},
          .width = 320,
          .margin = EdgeInsets::all(24),
          .child = BlocBuilder<ConnectedStudentsCubit>{
              .bloc = widget().cubit,
              .builder = [this, dialog, name](BuildContext& ctx, const ConnectedStudentsState& s) -> Widget {
                // The builder runs again on later cubit states, when build's local `colors` is
                // gone, so the colours are looked up afresh from its own context.
                const ParentPortalColors& c = parentPortalColors(ctx);
                // While isRemovingStudent is set, the remove button gets an empty callback and its
                // loading look, so a second tap has no removal to start.
                return Column{
                    .mainAxisSize = MainAxisSize::min,
                    .crossAxisAlignment = CrossAxisAlignment::stretch,
                    .spacing = 12,
                    .children = {Center{.child = Container{.decoration = BoxDecoration{.color = c.dangerSoft, .shape = BoxShape::circle}, .width = 56,
                                                           .height = 56,
                                                           .child = Center{.child = Icon{.icon = IconData{icon_points::kDelete}, .size = 28, .color = c.danger}}}},
                                 Text{.data = "Remove " + name + "?", .style = poppinsSemiBold18(ctx).merge({.color = c.ink}), .textAlign = TextAlign::center},
                                 Text{.data = "You'll stop receiving updates for this student. Their data stays in their own account.",
                                      .style = poppinsRegular14(ctx).merge({.color = c.inkSecondary}), .textAlign = TextAlign::center},
                                 PrimaryButtonView{.onPressed = s.isRemovingStudent ? std::function<void()>() : [this, dialog] { launch("remove student", remove(dialog)); },
                                                   .text = "Remove student", .isLoading = s.isRemovingStudent,
                                                   .borderColor = c.danger, .backgroundColor = c.danger},
                                 PrimaryButtonView{.onPressed = [dialog] { Navigator::of(*dialog).pop(); }, .text = "Cancel",
                                                   .borderColor = c.outline, .backgroundColor = c.surface, .textColor = c.ink}}};
              }}}}};
}

// Kept across waits: the context's tasks end with it (build_context.h).
// NOLINTNEXTLINE(cppcoreguidelines-avoid-reference-coroutine-parameters)
Task<bool> showRemoveStudentDialog(BuildContext& context, std::shared_ptr<ConnectedStudentsCubit> cubit, Children student) {
  const ParentPortalColors& colors = parentPortalColors(context);
  // The builder holds its own copies of the cubit pointer and the student, so it does not depend
  // on this function's parameters when the dialog calls it.
  DialogOptions options{.builder = [cubit, student](BuildContext&) -> Widget { return RemoveStudentDialog{.cubit = cubit, .student = student}; },
                        .barrierColor = colors.veil,
                        .barrierLabel = "Remove student"};
  auto opened = showDialog<bool>(context, std::move(options));
  // Cancel pops without a value, which arrives here as an empty optional and is answered as false,
  // meaning not removed.
  const std::optional<bool> removed = co_await std::move(opened);
  co_return removed.value_or(false);
}

}  // namespace plannora
