#pragma once
// CustomClassFormScreenDependencies: the class creation form's scope. Besides what every class
// editor's scope registers (ClassEditorDependencies), each only when not yet registered and as a
// lazily created singleton: AddCustomClassUseCase over the entry repository, and
// CustomClassScreenCubit (with the preferred-time use case and the change signals, each when
// registered); dispose() unregisters what it registered, closing the cubits.
//
// Threading: UI loop only.
#include "lib/features/schedule/class_form/class_editor_dependencies.h"

namespace plannora {

class CustomClassFormScreenDependencies final : public ClassEditorDependencies {
 protected:
  void registerEditor(ScopeRegistrations& registered) override;
};

}  // namespace plannora
