#pragma once
// UpdateClassScreenDependencies: the class edit screen's scope. Besides what every class
// editor's scope registers (ClassEditorDependencies), each only when not yet registered:
// UpdateClassUseCase and DeleteScheduleUsecase over the entry repository, GetAcademicYearUseCase
// over the global repository, and UpdateClassCubit (with the change signals, the settings and
// subjects notifiers, each when registered); dispose() unregisters what it registered, closing
// the cubits.
//
// Threading: UI loop only.
#include "lib/features/schedule/class_form/class_editor_dependencies.h"

namespace plannora {

class UpdateClassScreenDependencies final : public ClassEditorDependencies {
 protected:
  void registerEditor(ScopeRegistrations& registered) override;
};

}  // namespace plannora
