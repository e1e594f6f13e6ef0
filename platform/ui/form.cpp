#include "platform/ui/form.h"

namespace plannora::ui {

bool FormState::validate() {
  validated_ = true;
  bool ok = true;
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
  TextFormField self = *this;
  return FormField<std::string>{
      .builder =
          [self](FormFieldState<std::string>& field) -> Widget {
            InputDecoration d = self.decoration;
            if (field.hasError()) d.errorText = field.errorText();
            return TextField{
                .controller = self.controller,
                .initialValue = field.value(),
                .focusNode = self.focusNode,
                .decoration = d,
                .keyboardType = self.keyboardType,
                .textInputAction = self.textInputAction,
                .textCapitalization = self.textCapitalization,
                .style = self.style,
                .obscureText = self.obscureText,
                .obscuringCharacter = self.obscuringCharacter,
                .readOnly = self.readOnly,
                .enabled = self.enabled,
                .maxLines = self.maxLines,
                .minLines = self.minLines,
                .maxLength = self.maxLength,
                .onChanged =
                    [&field, self](const std::string& text) {
                      field.didChange(text);
                      if (self.onChanged) self.onChanged(text);
                    },
                .onSubmitted = self.onFieldSubmitted,
                .onTap = self.onTap,
            };
          },
      .validator = validator,
      .onSaved = onSaved,
      .initialValue = controller ? controller->text() : initialValue,
      .currentValue = controller ? std::function<std::string()>([c = controller] { return c->text(); })
                                 : std::function<std::string()>{},
      .enabled = enabled,
      .autovalidateMode = autovalidateMode,
  };
}

}  // namespace plannora::ui
