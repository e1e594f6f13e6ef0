/*
 * Turns the chosen kind of entry into its create form, filled from the hub's form state. Task,
 * class and exam forms get the subjects and the general settings, while holiday and activity forms
 * get the settings only.
 */
#include "lib/features/schedule/screens/new_entry_pages.h"

#include "lib/design/font_utils_ex.h"
#include "lib/design/screen_units.h"
#include "lib/design/theme_ex.h"
#include "lib/features/editors/editor_forms.h"
#include "lib/features/schedule/class_form/custom_class_form_screen.h"
#include "platform/ui/flex.h"
#include "platform/ui/layout_boxes.h"
#include "platform/ui/text.h"

namespace plannora {

using namespace ui;

Widget newEntryPage(CreateScheduleBottomSheetViewsTypeEnum kind, const FormViewState& form, bool closeOnSave) {
  using E = CreateScheduleBottomSheetViewsTypeEnum;
  switch (kind) {
    case E::tasks:
      return taskCreateForm({.subjects = form.subjectData, .settings = form.generalSettingsData, .closeOnSave = closeOnSave});
    case E::classes:
      return CustomClassFormScreen{.subjects = form.subjectData, .settings = form.generalSettingsData, .closeOnSave = closeOnSave};
    case E::exam:
      return examCreateForm({.subjects = form.subjectData, .settings = form.generalSettingsData, .closeOnSave = closeOnSave});
    case E::holiday:
      return holidayCreateForm({.settings = form.generalSettingsData, .closeOnSave = closeOnSave});
    case E::xtra:
      return activityCreateForm({.settings = form.generalSettingsData, .closeOnSave = closeOnSave});
  }
  // Reached only when kind holds a value that no case names; the page is then a default Widget.
  // Leaving out a default label lets the compiler warn about an enumerator without a case.
  return Widget{};
}

}  // namespace plannora
