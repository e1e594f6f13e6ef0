/*
 * Assembles the new-entry hub's scope: the shared entry service layer, the form cubit, then the
 * scopes of the individual forms. Disposal runs the other way round, so the forms let go before
 * the layer beneath them is undone. The string argument is ignored by both methods.
 */
#include "lib/features/schedule/form_bottom_sheet_dependencies.h"

#include "lib/entries/bottom_sheet_create_repository.h"
#include "lib/features/schedule/class_form/custom_class_form_dependencies.h"
#include "lib/features/schedule/form_view_cubit.h"

namespace plannora {

// IDioWrapper is not registered here, so it must be in the locator before the data source is first
// built.
void registerEntryServiceLayer(ScopeRegistrations& registered) {
  registered.add<IBottomSheetCreateRemoteDataSource>(
      [] { return std::make_shared<BottomSheetCreateRemoteDataSourceImpl>(sl().get<IDioWrapper>()); });
  registered.add<IBottomSheetCreateRepository>(
      [] { return std::make_shared<BottomSheetCreateRepositoryImpl>(sl().get<IBottomSheetCreateRemoteDataSource>()); });
}

void FormBottomSheetDependencies::dependencies(const std::optional<std::string>&) {
  registerEntryServiceLayer(registered_);
  registered_.add<FormViewCubit>(
      [] { return std::make_shared<FormViewCubit>(sl().getIfRegistered<SettingsDataNotifier>(), sl().getIfRegistered<UsersSubjectsListNotifier>()); },
      {}, [](FormViewCubit& cubit) { cubit.close(); });
  classForm_.dependencies();
  holidayForm_.dependencies();
  tasksForm_.dependencies();
  examsForm_.dependencies();
  xtraForm_.dependencies();
}

void FormBottomSheetDependencies::dispose(const std::optional<std::string>&) {
  xtraForm_.dispose();
  examsForm_.dispose();
  tasksForm_.dispose();
  holidayForm_.dispose();
  classForm_.dispose();
  registered_.undoAll();
}

}  // namespace plannora
