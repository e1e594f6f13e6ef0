/*
 * Keeps the signed-in scopes in one function-local list that doubles as the "registered" flag:
 * register fills it and dispose empties it. The see-all use cases have no scope object, so they
 * are added and removed by separate calls beside the list.
 */
#include "lib/app/page_dependencies_after_login.h"

#include <memory>
#include <vector>

#include "lib/app/home_screen_dependencies.h"
#include "lib/features/activity_lists/services/activities_dependencies.h"
#include "lib/features/home/home_page_screen_dependencies.h"

namespace plannora {

namespace {

// The scopes of the current sign-in; empty while no tab host is shown.
std::vector<std::unique_ptr<IDependencies>>& signedInScopes() {
  static std::vector<std::unique_ptr<IDependencies>> scopes;
  return scopes;
}

}  // namespace

void registerPageDependenciesAfterLogin() {
  auto& scopes = signedInScopes();
  if (!scopes.empty()) return;
  scopes.push_back(std::make_unique<HomeScreenDependencies>());
  scopes.push_back(std::make_unique<HomePageScreenDependencies>());
  scopes.push_back(std::make_unique<ActivitiesDependencies>());
  for (auto& scope : scopes) scope->dependencies();
  registerSeeAllTaskUseCases();
}

void disposePageDependenciesAfterLogin() {
  // The list is emptied before the first dispose runs; clear() is needed because a moved-from
  // vector has unspecified contents.
  auto scopes = std::move(signedInScopes());
  signedInScopes().clear();
  if (scopes.empty()) return;
  for (auto& scope : scopes) scope->dispose();
  disposeSeeAllTaskUseCases();
}

}  // namespace plannora
