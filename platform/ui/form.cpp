/*
 * Runs validation, saving and resetting over a form's registered fields, and builds a text field
 * wired to its form field state. Typed text goes to the state first and then to the caller's own
 * onChanged; the state's value and error flow back into the text field when the builder runs
 * again.
 */
#include "platform/ui/form.h"

namespace plannora::ui {

bool FormState::validate() {
  validated_ = true;
  bool ok = true;
  // f->validate() stands before ok so that one failure doesn't short-circuit the rest and leave
  // their messages unshown. Looping over a copy keeps the iteration valid if fields register or
  // unregister meanwhile.
  for (FormFieldStateBase* f : std::vector<FormFieldStateBase*>(fields_)) ok = f->validate() && ok;
  return ok;
}

void FormState::save() {
  for (FormFieldStateBase* f : std::vector<FormFieldStateBase*>(fields_)) f->save();
}

void FormState::reset() {
  validated_ = false;
  for (FormFieldStateBase* f : std::vector<FormFieldStateBase*>(fields_)) f->reset();
}

void FormState::fieldDidChange() {
  if (widget().onChanged) widget().onChanged();
}

Widget TextFormField::build(BuildContext&) const {
  TextEditingController* controller = field.controller;
  return FormField<std::string>{
      .builder =
          [field = field](FormFieldState<std::string>& state) -> Widget {
            TextField shown = field;
            shown.initialValue = state.value();
            if (state.hasError()) shown.decoration.errorText = state.errorText();
            shown.onChanged = [&state, onChanged = field.onChanged](const std::string& text) {
              state.didChange(text);
              if (onChanged) onChanged(text);
            };
            return shown;
          },
      .validator = validator,
      .onSaved = onSaved,
      .initialValue = controller ? controller->text() : field.initialValue,
      .currentValue = controller ? std::function<std::string()>([controller] { return controller->text(); })
                                 : std::function<std::string()>{},
      .enabled = field.enabled,
      .autovalidateMode = autovalidateMode,
  };
}

}  // namespace plannora::ui
