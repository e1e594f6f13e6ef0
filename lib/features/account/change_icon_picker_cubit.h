#pragma once
// ChangeIconPickerCubit: the launcher-icon picker. On creation it loads the icon in use (a
// failure keeps "classic"); selectIcon asks the platform to switch and, once it did, selects the
// design. A refused switch keeps the previous selection and counts a failure (the screen shows
// "Couldn't update the icon. Please try again").
//
// Lifetime: registered by ChangeIconPickerDependencies while its route is shown.
// Threading: UI loop only.
//
//   auto cubit = ChangeIconPickerCubit::create(sl().get<AppIconChanger>());
//   cubit->selectIcon(appIcons()[1]);   // "gold"
#include <memory>

#include "lib/features/account/app_icon_model.h"
#include "platform/core/cubit.h"
#include "platform/device/app_icon_changer.h"

namespace plannora {

struct ChangeIconPickerState {
  AppIconModel selectedIcon = appIcons().front();
  int failedChanges = 0;  // one more for every refused switch
  bool operator==(const ChangeIconPickerState&) const = default;
};

class ChangeIconPickerCubit final : public Cubit<ChangeIconPickerState> {
 public:
  static const std::vector<AppIconModel>& icons() { return appIcons(); }
  static std::shared_ptr<ChangeIconPickerCubit> create(std::shared_ptr<AppIconChanger> changer);
  explicit ChangeIconPickerCubit(std::shared_ptr<AppIconChanger> changer)
      : Cubit(ChangeIconPickerState{}), changer_(std::move(changer)) {}

  void selectIcon(const AppIconModel& icon);

 private:
  Task<void> loadCurrent();
  Task<void> change(AppIconModel icon);
  std::shared_ptr<AppIconChanger> changer_;
};

}  // namespace plannora
