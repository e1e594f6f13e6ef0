// Form and form fields. A Form groups the FormFields below it: validate() runs every field's
// validator (each shows its message) and says whether all passed; save() calls each onSaved;
// reset() restores initial values. A validator returns the message to show, or "" when valid.
//
// When fields validate on their own:
//   disabled           only on validate()
//   always             on every build
//   onUserInteraction  after the user changed the field
//   afterFirstValidate after the form's first validate() (a submit), on every change
//
// Lifetime: fields register with the nearest Form while mounted. Threading: UI loop only.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/state.h"
#include "platform/ui/text_field.h"

namespace plannora::ui {

enum class AutovalidateMode { disabled, always, onUserInteraction, afterFirstValidate };

class FormFieldStateBase;
class FormState;

struct Form {
  Key key;
  AutovalidateMode autovalidateMode = AutovalidateMode::disabled;
  std::function<void()> onChanged;
  Widget child;
  using State = FormState;
};

class FormState : public State<Form> {
 public:
  bool validate();
  void save();
  void reset();
  bool hasValidated() const { return validated_; }
  // The form above context, or nullptr.
  static FormState* maybeOf(BuildContext& context) { return context.findAncestorStateOfType<FormState>(); }

  void registerField(FormFieldStateBase* f) { fields_.push_back(f); }
  void unregisterField(FormFieldStateBase* f) { std::erase(fields_, f); }
  void fieldDidChange();
  Widget build(BuildContext&) override { return widget().child; }

 private:
  std::vector<FormFieldStateBase*> fields_;
  bool validated_ = false;
};

class FormFieldStateBase {
 public:
  virtual ~FormFieldStateBase() = default;
  virtual bool validate() = 0;
  virtual void save() = 0;
  virtual void reset() = 0;
  virtual void formDidValidate() = 0;
};

template <class T>
class FormFieldState;

template <class T>
struct FormField {
  Key key;
  std::function<Widget(FormFieldState<T>&)> builder;
  std::function<std::string(const T&)> validator;
  std::function<void(const T&)> onSaved;
  T initialValue{};
  // When set, the field's value is read from here (a controller) instead of kept by didChange.
  std::function<T()> currentValue;
  bool enabled = true;
  AutovalidateMode autovalidateMode = AutovalidateMode::disabled;
  using State = FormFieldState<T>;
};

template <class T>
class FormFieldState : public State<FormField<T>>, public FormFieldStateBase {
 public:
  const T& value() const { return this->widget().currentValue ? (cached_ = this->widget().currentValue()) : value_; }
  const std::string& errorText() const { return error_; }
  bool hasError() const { return !error_.empty(); }
  bool hasInteractedByUser() const { return interacted_; }

  // The user changed the value.
  void didChange(T v) {
    this->setState([&] {
      value_ = std::move(v);
      interacted_ = true;
    });
    if (shouldAutovalidate()) runValidator();
    if (form_) form_->fieldDidChange();
  }
  // A programmatic change (no validation, no rebuild).
  void setValue(T v) { value_ = std::move(v); }

  bool validate() override {
    this->setState([&] { runValidator(); });
    return !hasError();
  }
  void save() override {
    if (this->widget().onSaved) this->widget().onSaved(value());
  }
  void reset() override {
    this->setState([&] {
      value_ = this->widget().initialValue;
      interacted_ = false;
      error_.clear();
    });
  }
  void formDidValidate() override {}

  void initState() override {
    value_ = this->widget().initialValue;
    form_ = FormState::maybeOf(this->context());
    if (form_) form_->registerField(this);
  }
  void dispose() override {
    if (form_) form_->unregisterField(this);
  }
  Widget build(BuildContext&) override {
    if (this->widget().enabled && mode() == AutovalidateMode::always) runValidator();
    return this->widget().builder(*this);
  }

 private:
  AutovalidateMode mode() const {
    AutovalidateMode m = this->widget().autovalidateMode;
    if (m == AutovalidateMode::disabled && form_) m = form_->widget().autovalidateMode;
    return m;
  }
  bool shouldAutovalidate() const {
    switch (mode()) {
      case AutovalidateMode::disabled: return false;
      case AutovalidateMode::always:
      case AutovalidateMode::onUserInteraction: return true;
      case AutovalidateMode::afterFirstValidate: return form_ && form_->hasValidated();
    }
    return false;
  }
  void runValidator() {
    error_ = this->widget().validator && this->widget().enabled ? this->widget().validator(value()) : std::string();
  }

  T value_{};
  mutable T cached_{};
  std::string error_;
  bool interacted_ = false;
  FormState* form_ = nullptr;
};

// A TextField that takes part in the enclosing Form; its error shows under the field.
// `field` holds every TextField parameter, passed on as given, so the two never drift apart;
// the form field adds validation and saving. Its text starts from field.controller's text,
// else from field.initialValue; field.onChanged still hears every change.
//
//   TextFormField{.key = ValueKey("title"),
//                 .field = {.controller = &title, .decoration = {.hintText = "Title"}},
//                 .validator = required}
struct TextFormField {
  Key key;
  TextField field;
  std::function<std::string(const std::string&)> validator;
  std::function<void(const std::string&)> onSaved;
  AutovalidateMode autovalidateMode = AutovalidateMode::disabled;
  Widget build(BuildContext& context) const;
};

}  // namespace plannora::ui
