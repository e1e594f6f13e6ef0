/*
 * Registers the search use case and the cubit built on it. Each factory looks up its dependency
 * only when it runs, and both methods ignore the tag they are given.
 */
#include "lib/features/search/search_screen_dependencies.h"

#include "lib/features/search/search_screen_cubit.h"

namespace plannora {

void SearchScreenDependencies::dependencies(const std::optional<std::string>&) {
  registered_.add<GlobalSearchUseCase>(
      [] { return std::make_shared<GlobalSearchUseCase>(sl().get<IGlobalRepository>()); });
  registered_.add<SearchScreenCubit>(
      [] { return std::make_shared<SearchScreenCubit>(sl().get<GlobalSearchUseCase>()); }, {},
      [](SearchScreenCubit& cubit) { cubit.close(); });
}

void SearchScreenDependencies::dispose(const std::optional<std::string>&) { registered_.undoAll(); }

}  // namespace plannora
