/*
 * Builds the editor's scope in three ordered steps, the shared entry layer first; teardown begins
 * with the picker, which was set up last.
 */
#include "lib/features/schedule/class_form/class_editor_dependencies.h"

#include "lib/features/schedule/form_bottom_sheet_dependencies.h"

namespace plannora {

void ClassEditorDependencies::dependencies(const std::optional<std::string>&) {
  registerEntryServiceLayer(registered_);
  registerEditor(registered_);
  picker_.dependencies();
}

void ClassEditorDependencies::dispose(const std::optional<std::string>&) {
  picker_.dispose();
  registered_.undoAll();
}

}  // namespace plannora
