#pragma once
// The form frame's procedures that the task, event and class pages share:
//   createFormFrame           the page: type pills, title, student banner, the fields (behind
//                             the subjects gate), and the Cancel / Save footer
//   switchCreateForm          another type's pill: that form replaces this one with the same
//                             student, parent and preferred date (typed values do not carry)
//   pickOtherStudent          "Change": the selector sheet; a different student, or nothing
//   showSubjectsErrorDialog   "Couldn't load subjects" with "Cancel" and "Retry"
//   runCreateSave             validate (a toast, nothing sent), submit, then the outcome: the
//                             "<Kind> added to <first name>’s calendar" toast and the page closes,
//                             or the failure's message (or the generic one) and the form stays
//   CreateFormHelpers::pickDate / pickTime   the safe pickers of the forms
//
// Threading: UI loop only. The tasks are launched by the page's state, so they end with it.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "lib/features/parent/create/create_form_args.h"
#include "lib/model/core/json_fields.h"
#include "lib/ui_common/custom_toast.h"
#include "platform/core/task.h"
#include "platform/ui/go_router.h"
#include "platform/ui/widget.h"

namespace plannora {

inline constexpr const char* kCreateGenericError = kSomethingWentWrongPleaseTryAgain;

struct CreateFormFrameParts {
  CreateEntryType type = CreateEntryType::task;
  std::string studentName;
  std::string grade;
  std::function<void(CreateEntryType)> onSwitchType;
  std::function<void()> onChangeStudent;
  bool isSubjectsLoading = false;
  std::vector<ui::Widget> fields;
  std::function<void()> onSave;
  bool isSaving = false;
};
ui::Widget createFormFrame(ui::BuildContext& context, CreateFormFrameParts parts);

void switchCreateForm(ui::BuildContext& context, CreateEntryType from, CreateEntryType to, CreateFormArgs args);
Task<std::optional<Children>> pickOtherStudent(ui::BuildContext* page, CreateEntryType type, std::string currentStudentId);
// Answers true for "Retry", false for "Cancel".
Task<bool> showSubjectsErrorDialog(ui::BuildContext& context, std::string studentName);

// kind: "Task", "Event" or "Class"; calendarSuffix: "’s calendar" (the class form's is
// "'s calendar").
template <class CubitT>
Task<void> runCreateSave(ui::BuildContext* page, std::shared_ptr<CubitT> cubit, std::string kind, std::string calendarSuffix) {
  if (cubit->state().isSaving) co_return;
  if (auto problem = cubit->validate()) {
    showCustomToast(*page, *problem);
    co_return;
  }
  auto saving = cubit->submit();
  const bool created = co_await std::move(saving);
  if (created) {
    showCustomToast(*page, kind + " added to " + firstWordOf(cubit->state().studentName) + calendarSuffix);
    ui::GoRouter::of(*page).pop();
    co_return;
  }
  const std::string message = cubit->state().errorMessage;
  showCustomToast(*page, message.empty() ? std::string(kCreateGenericError) : message);
}

namespace CreateFormHelpers {
// The date picker from minTime (default: now) to 18 months after today; the picked day or none.
Task<std::optional<DateTime>> pickDate(ui::BuildContext& context, DateTime initial, std::optional<DateTime> minTime = {});
// The 12-hour time picker opened on today at the initial time; the picked time or none.
Task<std::optional<TimeOfDay>> pickTime(ui::BuildContext& context, TimeOfDay initial);
}  // namespace CreateFormHelpers

}  // namespace plannora
