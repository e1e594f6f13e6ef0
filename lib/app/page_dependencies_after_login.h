#pragma once
// The scopes registered while a student is signed in: the student tab host's start hook
// registers them when the tab host's page is created and its end hook disposes them when the
// page goes (sign-out, account deletion, or any navigation that leaves the shell).
//
// Registered, in order: HomeScreenDependencies (the tab host's profile loader),
// HomePageScreenDependencies (the dashboard), ActivitiesDependencies, then the see-all page's
// two named tick use cases. The profile page keeps its own scope: it is also opened in place
// of the tab host (a link, a "go"), and a holder owned by the tab host would be removed under
// the profile page when the tab host goes. Disposal runs the same scopes in the same
// order and removes the two named use cases. Each scope registers a type only when it is not
// registered yet and removes only what it registered, so a page whose own scope found a type
// already registered leaves it to these hooks.
//
//   registerPageDependenciesAfterLogin();   // the tab host's page is created
//   disposePageDependenciesAfterLogin();    // it is disposed (after the tab host closed its cubit)
//
// A second register before a dispose does nothing; a dispose without a register does nothing.
// Threading: UI loop only.

namespace plannora {

void registerPageDependenciesAfterLogin();
void disposePageDependenciesAfterLogin();

}  // namespace plannora
