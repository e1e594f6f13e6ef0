#pragma once
// ClassEditorDependencies: what the scopes of the class creation form and the class edit screen
// register alike. Each only when not yet registered: the entry repository, then the editor's own
// use cases and state holder (registerEditor()), then the academic-year picker's scope for the
// term sheet. dispose() unregisters what it registered, closing the state holders.
//
// Threading: UI loop only.
#include <memory>
#include <optional>
#include <string>

#include "lib/features/schedule/academic_year_picker/select_academic_year_screen_dependencies.h"
#include "lib/model/core/dependencies.h"
#include "lib/model/core/scope_registrations.h"
#include "platform/core/service_locator.h"

namespace plannora {

class ClassEditorDependencies : public IDependencies {
 public:
  using IDependencies::dependencies;
  using IDependencies::dispose;
  void dependencies(const std::optional<std::string>& tag) final;
  void dispose(const std::optional<std::string>& tag) final;

 protected:
  virtual void registerEditor(ScopeRegistrations& registered) = 0;

  // What the locator holds of T, or none: a signal nobody listens to is left out.
  template <class T>
  static std::shared_ptr<T> registeredOrNone() {
    return sl().isRegistered<T>() ? sl().get<T>() : nullptr;
  }

 private:
  ScopeRegistrations registered_;
  SelectAcademicYearScreenDependencies picker_;
};

}  // namespace plannora
